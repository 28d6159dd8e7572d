#pragma once
// The software rasterizer: the classic pixel rules on a Surface. Every routine takes its
// coordinates in surface pixels as 64-bit values, so a logical coordinate plus a context origin
// can never overflow, and touches only pixels inside both the surface and Clip. Work is bounded
// by the clipped area, never by the size of the figure, so far-away coordinates cost nothing.

#include "Win32Types.h"
#include "raster/Surface.h"

#include <cstdint>
#include <span>

namespace kv::raster {

struct Point64 {
  std::int64_t X = 0;
  std::int64_t Y = 0;
};

// A half-open box: Left and Top inside, Right and Bottom outside.
struct Box {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Right = 0;
  std::int64_t Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

// The box of a classic extent: a negative width or height counts back from the given corner,
// which then lies one pixel inside the far edge (X - 1 and X cover X + W + 1 .. X).
Box BoxFromExtent(std::int64_t X, std::int64_t Y, std::int64_t W, std::int64_t H);
// The same box with each pair of edges in ascending order.
Box Ordered(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom);

// How a new pixel value combines with the one already there.
enum class Rop : std::uint8_t { Copy, Xor, And, Or, Invert, NotCopy, Black, White, Nop };

Pixel Apply(Rop Op, Pixel Dst, Pixel Src);

// A pen as the rasterizer sees it. Dashes alternate on and off lengths in pixels (empty: solid).
struct LinePen {
  Pixel Color = 0;
  Rop Op = Rop::Copy;
  std::span<const std::uint8_t> Dashes;
  int Width = 1;
};

// The dash patterns of the classic pens, in pixels.
std::span<const std::uint8_t> DotPattern();
std::span<const std::uint8_t> DashPattern();
std::span<const std::uint8_t> DashDotPattern();
std::span<const std::uint8_t> DashDotDotPattern();

// Fills the box (empty or inverted: nothing).
void FillBox(Surface& Target, const RECT& Clip, const Box& Area, Pixel Color, Rop Op = Rop::Copy);

// A line from A towards B, leaving out B; where the line passes midway between two pixels the
// one with the smaller coordinate is drawn, whichever way the line runs. Phase counts pixels along
// a path so that a dash pattern runs on across the segments of a polyline; it advances by the
// segment's length.
void DrawLine(Surface& Target, const RECT& Clip, Point64 A, Point64 B, const LinePen& Pen,
              std::int64_t& Phase);
// Segments through the points in order, each leaving out its end point.
void DrawPolyline(Surface& Target, const RECT& Clip, std::span<const Point64> Points,
                  const LinePen& Pen);
// The interior of a closed polygon by the alternate (even-odd) rule. A pixel is inside when
// its top-left corner is, with left and top edges inside and right and bottom edges outside,
// which is what makes the pen outline close the figure without gaps.
void FillPolygon(Surface& Target, const RECT& Clip, std::span<const Point64> Points, Pixel Color);
// The ellipse inscribed in Area (right and bottom outside) as the classic platform draws it: an
// outline traced through the pixels nearest the curve whose extremes touch the box's edges, its
// rim taking the pen when Pen is given and the inside the brush when Fill is given. Without a
// pen the brush fills the same figure; a one-pixel box draws nothing, and without a pen a box
// one or two pixels wide or high fills the rectangle one pixel smaller.
void DrawEllipse(Surface& Target, const RECT& Clip, const Box& Area, const Pixel* Fill,
                 const LinePen* Pen);
// The one-pixel outline of a box, each pixel once, as a closed path that starts at the top-left
// corner and runs clockwise.
void DrawFrame(Surface& Target, const RECT& Clip, const Box& Area, const LinePen& Pen);
// Combines Color into every other pixel of the box, in a checkerboard whose pixel at Anchor is
// one of them: the halftone pattern of drag feedback.
void FillBoxCheckered(Surface& Target, const RECT& Clip, const Box& Area, Pixel Color, Rop Op,
                      Point64 Anchor);
// Inverts every other pixel of the box's one-pixel ring, in a checkerboard anchored at
// Anchor, so a second call restores the picture.
void InvertFocusRing(Surface& Target, const RECT& Clip, const Box& Area, Point64 Anchor);
// The same ring with any colour and combination (a figure's mask marks it this way).
void CheckeredRing(Surface& Target, const RECT& Clip, const Box& Area, Pixel Color, Rop Op,
                   Point64 Anchor);

// Combines the W x H block of Source at (SX, SY) into Target at (X, Y). Parts outside either
// surface or Clip are left out; Source may be Target, overlapping or not.
void Blit(Surface& Target, const RECT& Clip, std::int64_t X, std::int64_t Y, std::int64_t W,
          std::int64_t H, const Surface& Source, std::int64_t SX, std::int64_t SY, Rop Op);
// Scales the SW x SH block of Source at (SX, SY) onto the W x H block at (X, Y) by taking the
// nearest source pixel. When Transparent is given, source pixels of that colour are skipped.
void StretchBlit(Surface& Target, const RECT& Clip, const Box& To, const Surface& Source,
                 const Box& From, const Pixel* Transparent = nullptr);

} // namespace kv::raster
