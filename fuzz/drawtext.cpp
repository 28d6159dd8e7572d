// DrawTextA with arbitrary text, flags, rectangle and font height: captions come from form
// descriptions, so any bytes may reach it. The first 12 bytes choose the settings; the rest
// is the text. Text in any script goes through fallback, shaping and bidirectional ordering;
// the caret geometry an edit asks of the same text is checked against the cluster boundaries.
#include "text/DrawText.h"
#include "raster/DeviceContext.h"
#include "text/Clusters.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 12) return 0;
  const auto Byte = [Data](int I) { return static_cast<int>(Data[I]); };
  const UINT Format =
      (Byte(0) | Byte(1) << 8) &
      (DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK | DT_SINGLELINE |
       DT_EXPANDTABS | DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS);
  RECT R{Byte(2) - 128, Byte(3) - 128, Byte(4) - 64, Byte(5) - 64};
  static kv::raster::Surface Pixels(96, 64);
  kv::DeviceContext DC = kv::DeviceContext::On(Pixels);
  DC.Origin = POINT{Byte(6) - 128, Byte(7) - 128};
  DC.Font.Height = static_cast<signed char>(Data[8]) / 2; // -64 .. 63: sizes and cells
  static const char* const Faces[] = {"MS Sans Serif", "Times New Roman", "Courier New",
                                      "Verdana",       "No Such Face",    "",
                                      "DejaVu Sans"};
  DC.Font.Name = Faces[Byte(11) % std::size(Faces)];
  DC.Font.Bold = Byte(9) & 1;
  DC.Font.Italic = Byte(9) & 2;
  DC.Font.Underline = Byte(9) & 4;
  DC.Font.StrikeOut = Byte(9) & 8;
  DC.Background = Byte(9) & 16 ? kv::BkMode::Opaque : kv::BkMode::Transparent;
  const std::string Text(reinterpret_cast<const char*>(Data) + 12, Size - 12);
  const int Count = Byte(10) & 1 ? -1 : static_cast<int>(Text.size());
  DrawTextA(&DC, Text.c_str(), Count, &R, Format);

  // An edit's line: every boundary walked forwards is found walking backwards, and a click
  // lands on one of them.
  std::vector<std::size_t> Boundaries{0};
  for (std::size_t Pos = 0; Pos < Text.size();) {
    const std::size_t Next = kv::text::NextClusterBoundary(Text, Pos);
    if (Next <= Pos || kv::text::PreviousClusterBoundary(Text, Next) != Pos) __builtin_trap();
    Boundaries.push_back(Pos = Next);
  }
  const std::size_t Clicked = kv::text::NearestBoundary(DC.Font, Text, Byte(4) - 16);
  if (!std::binary_search(Boundaries.begin(), Boundaries.end(), Clicked)) __builtin_trap();
  const std::size_t At = Boundaries[Byte(5) % Boundaries.size()];
  kv::text::CaretX(DC.Font, Text, At);
  kv::text::ClusterExtent(DC.Font, Text, At);
  return 0;
}
