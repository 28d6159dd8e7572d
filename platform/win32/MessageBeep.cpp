// MessageBeep on the backend's beep. The count lets tests see a beep whichever backend runs.

#include "Forms.h"
#include "Win32.h"
#include "backend/Backend.h"

namespace kv {

namespace {
unsigned BeepCount = 0;
}

BOOL MessageBeep(UINT) {
  ++BeepCount;
  Application->Backend().Beep();
  return TRUE;
}

unsigned MessageBeepCount() {
  return BeepCount;
}

} // namespace kv
