#pragma once
// Looking at painted pixels as a whole: where a colour lies in part of a surface, and which
// pixels have it.

#include "Colors.h"
#include "Win32Types.h"
#include "raster/Surface.h"

#include <vector>

using namespace kv;

// The classic scheme's button face and 3D dark shadow as drawn, for comparing pixels.
inline const TColor BtnFace = ColorToRGB(clBtnFace);
inline const TColor DkShadow = ColorToRGB(cl3DDkShadow);

// The smallest rectangle around the pixels of Color inside Area (an empty rectangle at Area's
// bottom-right when there are none). Color goes through ColorToRGB.
TRect ColorBounds(const kv::raster::Surface& S, const TRect& Area, TColor Color);

// Every pixel of Color inside Area, row by row.
std::vector<POINT> PixelsOfColor(const kv::raster::Surface& S, const TRect& Area, TColor Color);
