#pragma once
// A device context: a target surface with an origin, a clip rectangle and the selected drawing
// objects. Coordinates given to drawing calls are logical; adding Origin gives the surface's
// logical pixels, and multiplying those by Scale its device pixels. Clip is in the surface's
// logical pixels and always lies inside it. At Scale 1 (every context below 192 dpi) logical
// and device pixels are one; at Scale N the surface is N times as wide and high, and every
// logical pixel a figure covers is drawn as N x N device pixels, while text is rendered at N
// times its height.

#include "FontSpec.h"
#include "Win32Types.h"
#include "raster/Surface.h"

namespace kv {

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class PenMode : std::uint8_t { Copy, Xor, Not, NotCopy, Black, White, Nop };
// A halftone brush is a pattern: its colour on every other pixel, in a checkerboard anchored at
// the surface's top-left corner, and black on the others, as a monochrome pattern brush of
// alternating bits is. PATINVERT with a white halftone inverts every other pixel, which is how
// drag feedback lets the picture beneath show through.
enum class BrushStyle : std::uint8_t { Solid, Clear, Halftone };
enum class BkMode : std::uint8_t { Transparent = 1, Opaque = 2 };

struct DeviceContext {
  raster::Surface* Target = nullptr;
  POINT Origin{};
  RECT Clip{};
  int Scale = 1;

  struct PenState {
    COLORREF Color = 0x000000;
    PenStyle Style = PenStyle::Solid;
    PenMode Mode = PenMode::Copy;
    int Width = 1;
  } Pen;

  struct BrushState {
    COLORREF Color = 0xFFFFFF;
    BrushStyle Style = BrushStyle::Solid;
  } Brush;

  text::FontSpec Font;
  COLORREF TextColor = 0x000000;
  COLORREF BkColor = 0xFFFFFF;
  BkMode Background = BkMode::Opaque;

  POINT CurrentPos{};

  // A context on the whole of Surface, with the defaults of a new Windows context; Surface holds
  // Scale x Scale device pixels for each logical one.
  static DeviceContext On(raster::Surface& Surface, int Scale = 1) {
    DeviceContext DC;
    DC.Target = &Surface;
    DC.Scale = Scale;
    DC.Clip = RECT{0, 0, Surface.Width / Scale, Surface.Height / Scale};
    return DC;
  }
};

} // namespace kv
