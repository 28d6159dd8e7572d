// Placeholder until the text layout arrives.
#include "DrawText.h"

int DrawTextA(HDC, const char*, int, RECT*, UINT) {
  return 0;
}
