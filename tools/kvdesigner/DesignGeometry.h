#pragma once
// The designer's geometry: the grid, the eight grab handles of a selected control and what
// dragging one of them does. Pure functions, so that tests can call them directly.

#include "Win32Types.h"

#include <algorithm>
#include <array>

namespace kv::designer {

// The grab handles, clockwise from the top-left corner.
enum class THandle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// The classic handles are small squares centred on the corners and on the middles of the edges.
inline constexpr int HandleSize = 5;

// The nearest multiple of Grid (a grid of 1 or less leaves V as it is).
inline int Snap(int V, int Grid) {
  if (Grid <= 1) return V;
  const int Half = Grid / 2;
  return V >= 0 ? (V + Half) / Grid * Grid : -((-V + Half) / Grid * Grid);
}

// The rectangle two corners span, whatever their order.
inline TRect SpanRect(const TPoint& A, const TPoint& B) {
  return Rect(std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y));
}

// The eight handles of R, in the order of THandle (TopLeft first).
inline std::array<TRect, 8> GrabHandles(const TRect& R) {
  const int MidX = (R.left + R.right) / 2, MidY = (R.top + R.bottom) / 2;
  const TPoint Centres[8] = {Point(R.left, R.top),     Point(MidX, R.top),
                             Point(R.right, R.top),    Point(R.right, MidY),
                             Point(R.right, R.bottom), Point(MidX, R.bottom),
                             Point(R.left, R.bottom),  Point(R.left, MidY)};
  std::array<TRect, 8> Handles{};
  for (int I = 0; I < 8; ++I) {
    const int L = Centres[I].x - HandleSize / 2, T = Centres[I].y - HandleSize / 2;
    Handles[I] = Rect(L, T, L + HandleSize, T + HandleSize);
  }
  return Handles;
}

// The handle of R under P, or None.
inline THandle HandleAt(const TRect& R, const TPoint& P) {
  const auto Handles = GrabHandles(R);
  for (int I = 0; I < 8; ++I) {
    const TRect& H = Handles[I];
    if (P.x >= H.left && P.x < H.right && P.y >= H.top && P.y < H.bottom)
      return static_cast<THandle>(I + 1);
  }
  return THandle::None;
}

// R after its handle H moved by DX, DY: the edges the handle holds follow, the others stay. An
// edge dragged over the opposite one stops a pixel before it, so the control never vanishes.
inline TRect Resized(const TRect& R, THandle H, int DX, int DY) {
  TRect N = R;
  const bool MovesLeft = H == THandle::TopLeft || H == THandle::Left || H == THandle::BottomLeft;
  const bool MovesRight =
      H == THandle::TopRight || H == THandle::Right || H == THandle::BottomRight;
  const bool MovesTop = H == THandle::TopLeft || H == THandle::Top || H == THandle::TopRight;
  const bool MovesBottom =
      H == THandle::BottomLeft || H == THandle::Bottom || H == THandle::BottomRight;
  if (MovesLeft) N.left = std::min(R.left + DX, R.right - 1);
  if (MovesRight) N.right = std::max(R.right + DX, R.left + 1);
  if (MovesTop) N.top = std::min(R.top + DY, R.bottom - 1);
  if (MovesBottom) N.bottom = std::max(R.bottom + DY, R.top + 1);
  return N;
}

} // namespace kv::designer
