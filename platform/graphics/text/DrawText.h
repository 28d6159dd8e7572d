#pragma once
// DrawTextA: formatted text in a rectangle, with the flags the library passes.

#include "Win32Types.h"

#include <string_view>

namespace kv {

enum : UINT {
  DT_TOP = 0x0000,
  DT_LEFT = 0x0000,
  DT_CENTER = 0x0001,
  DT_RIGHT = 0x0002,
  DT_VCENTER = 0x0004,
  DT_BOTTOM = 0x0008,
  DT_WORDBREAK = 0x0010,
  DT_SINGLELINE = 0x0020,
  DT_EXPANDTABS = 0x0040,
  DT_NOCLIP = 0x0100,
  DT_CALCRECT = 0x0400,
  DT_NOPREFIX = 0x0800,
  DT_PATH_ELLIPSIS = 0x4000,
  DT_END_ELLIPSIS = 0x8000,
};

// Draws (or with DT_CALCRECT measures) Text in Rect on the context, in logical coordinates.
// Count -1 means Text is null-terminated. Returns the height of the text (see the flags), or 0
// on failure.
int DrawTextA(HDC DC, const char* Text, int Count, RECT* Rect, UINT Format);

// One line of text in the context's font and Color with its cell's top-left corner at X, Y, in
// the surface's logical pixels, within Clip (logical). At a device scale the glyphs are rendered
// at that many times the font's height, never magnified.
void DrawTextLine(const DeviceContext& DC, const RECT& Clip, int X, int Y, std::string_view Utf8,
                  COLORREF Color);

} // namespace kv
