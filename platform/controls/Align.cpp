// The alignment pass, kept free of controls so that its geometry can be tested on its own.

#include "Controls.h"

#include <algorithm>
#include <numeric>

namespace kv {

namespace {

// How near a control lies to the edge its alignment packs it against: smaller is nearer.
int DistanceFromEdge(const TAlignItem& Item) {
  const TRect& B = Item.Bounds;
  switch (Item.Align) {
  case alTop:
    return B.top;
  case alBottom:
    return -B.bottom;
  case alLeft:
    return B.left;
  case alRight:
    return -B.right;
  default:
    return 0;
  }
}

// Places one control against the remaining space and takes its share of it.
TRect PlaceAgainstEdge(TAlign Align, const TRect& Bounds, TRect& Space) {
  const int Width = std::max(0, static_cast<int>(Bounds.right - Bounds.left));
  const int Height = std::max(0, static_cast<int>(Bounds.bottom - Bounds.top));
  const int SpaceWidth = std::max(0, static_cast<int>(Space.right - Space.left));
  const int SpaceHeight = std::max(0, static_cast<int>(Space.bottom - Space.top));
  TRect R{};
  switch (Align) {
  case alTop:
    R = Rect(Space.left, Space.top, Space.left + SpaceWidth, Space.top + Height);
    Space.top += Height;
    break;
  case alBottom:
    R = Rect(Space.left, Space.bottom - Height, Space.left + SpaceWidth, Space.bottom);
    Space.bottom -= Height;
    break;
  case alLeft:
    R = Rect(Space.left, Space.top, Space.left + Width, Space.top + SpaceHeight);
    Space.left += Width;
    break;
  case alRight:
    R = Rect(Space.right - Width, Space.top, Space.right, Space.top + SpaceHeight);
    Space.right -= Width;
    break;
  default:
    R = Rect(Space.left, Space.top, Space.left + SpaceWidth, Space.top + SpaceHeight);
    break;
  }
  return R;
}

} // namespace

std::vector<TRect> AlignBounds(const TRect& Client, const std::vector<TAlignItem>& Items,
                               int Changed) {
  std::vector<TRect> Result;
  Result.reserve(Items.size());
  for (const TAlignItem& Item : Items)
    Result.push_back(Item.Bounds);

  TRect Space = Client;
  for (TAlign Group : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<int> Order;
    for (int I = 0; I < static_cast<int>(Items.size()); ++I)
      if (Items[I].Align == Group) Order.push_back(I);
    std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) {
      const int DA = DistanceFromEdge(Items[A]);
      const int DB = DistanceFromEdge(Items[B]);
      if (DA != DB) return DA < DB;
      return A == Changed && B != Changed;
    });
    for (int I : Order)
      Result[I] = PlaceAgainstEdge(Group, Items[I].Bounds, Space);
  }
  return Result;
}

} // namespace kv
