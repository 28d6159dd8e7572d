#pragma once
// The designer's geometry: the grid, the eight grab handles of a selected control, what
// dragging one of them does, and what an aligned control lets the designer change. Pure
// functions, so that tests can call them directly.

#include "Controls.h"
#include "Win32Types.h"

#include <algorithm>
#include <array>
#include <vector>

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

// ---- Aligned controls ---------------------------------------------------------------------------
// A control aligned against an edge of its parent has its place across that edge decided by the
// parent: an alTop or alBottom control keeps the parent's width and moves and sizes only up and
// down, an alLeft or alRight one only sideways, and an alClient one not at all. Along its free
// direction it is one of a stack, which the alignment pass orders by position: the nearer its
// edge, the earlier; on a tie the control that just changed goes first.

// The part of a move or size change (DX, DY) that a control aligned by Align can make.
inline TPoint AlongFreeAxis(TAlign Align, int DX, int DY) {
  switch (Align) {
  case alNone:
    return Point(DX, DY);
  case alTop:
  case alBottom:
    return Point(0, DY);
  case alLeft:
  case alRight:
    return Point(DX, 0);
  default:
    return Point(0, 0);
  }
}

// Whether handle H sizes a control aligned by Align. Only the handle in the middle of the edge
// the parent leaves free does (the bottom one of an alTop control, the top one of an alBottom
// control); corner handles would also drag an edge the parent holds, so they do nothing.
inline bool HandleWorks(TAlign Align, THandle H) {
  switch (Align) {
  case alNone:
    return H != THandle::None;
  case alTop:
    return H == THandle::Bottom;
  case alBottom:
    return H == THandle::Top;
  case alLeft:
    return H == THandle::Right;
  case alRight:
    return H == THandle::Left;
  default:
    return false;
  }
}

// The coordinate the alignment pass orders a control of Align by: the edge it packs against.
inline int StackEdge(TAlign Align, const TRect& R) {
  switch (Align) {
  case alTop:
    return R.top;
  case alBottom:
    return R.bottom;
  case alLeft:
    return R.left;
  case alRight:
    return R.right;
  default:
    return 0;
  }
}

// Where to ask a control of Align with bounds R to go so that the alignment pass puts it one
// place further in its stack, down or right (Dir > 0) or up or left (Dir < 0): past its
// neighbour that way among Others (the bounds of the controls with the same alignment and
// parent). Its edge goes a pixel beyond the neighbour's, which orders it after the neighbour
// whatever the pass does with ties. R itself when no neighbour lies that way.
inline TRect StackedPast(TAlign Align, const TRect& R, const std::vector<TRect>& Others, int Dir) {
  const int Own = StackEdge(Align, R);
  const TRect* Next = nullptr;
  for (const TRect& O : Others) {
    const int Edge = StackEdge(Align, O);
    if ((Dir > 0 ? Edge > Own : Edge < Own) &&
        (Next == nullptr ||
         (Dir > 0 ? Edge < StackEdge(Align, *Next) : Edge > StackEdge(Align, *Next))))
      Next = &O;
  }
  if (Next == nullptr) return R;
  const int Shift = StackEdge(Align, *Next) + (Dir > 0 ? 1 : -1) - Own;
  const TPoint D = AlongFreeAxis(Align, Shift, Shift);
  return Rect(R.left + D.x, R.top + D.y, R.right + D.x, R.bottom + D.y);
}

} // namespace kv::designer
