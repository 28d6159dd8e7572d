/*
 * Scans a surface for pixels equal to a colour's RGB value inside a rectangle clipped to the
 * surface, and derives their bounding box from that scan.
 */
#include "support/SurfaceProbe.h"

#include <algorithm>

std::vector<POINT> PixelsOfColor(const kv::raster::Surface& S, const TRect& Area, TColor Color) {
  const auto Wanted = ColorToRGB(Color);
  std::vector<POINT> Found;
  for (int Y = std::max<LONG>(Area.top, 0); Y < std::min<LONG>(Area.bottom, S.Height); ++Y)
    for (int X = std::max<LONG>(Area.left, 0); X < std::min<LONG>(Area.right, S.Width); ++X)
      if (S.At(X, Y) == Wanted) Found.push_back(POINT{X, Y});
  return Found;
}

TRect ColorBounds(const kv::raster::Surface& S, const TRect& Area, TColor Color) {
  // Starts as an empty box at Area's bottom-right; the first pixel found replaces it, so the
  // corner never widens the result. Pixels at (3,4) and (5,4) give {3,4,6,5}.
  TRect Box{Area.right, Area.bottom, Area.right, Area.bottom};
  bool Any = false;
  for (const POINT& P : PixelsOfColor(S, Area, Color)) {
    if (!Any) Box = TRect{P.x, P.y, P.x + 1, P.y + 1};
    Any = true;
    Box.left = std::min(Box.left, P.x);
    Box.top = std::min(Box.top, P.y);
    Box.right = std::max(Box.right, P.x + 1);
    Box.bottom = std::max(Box.bottom, P.y + 1);
  }
  return Box;
}
