// The text engine's entry points: measuring, drawing and the caret geometry of one line. Plain
// text goes glyph after glyph as it always did; anything else goes through the shaped line
// (Shaping.h), which drawing, measuring and the caret all read, so they agree.
#include "text/TextEngine.h"

#include "raster/Raster.h"
#include "text/Clusters.h"
#include "text/FontCache.h"
#include "text/Shaping.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdlib>

namespace kv::text {
namespace {

void Blit(raster::Surface& Target, const RECT& Clip, int Left, int Top, const Glyph& G,
          std::uint32_t Color) {
  const int X0 = std::max<int>(Left, Clip.left), X1 = std::min<int>(Left + G.Width, Clip.right);
  const int Y0 = std::max<int>(Top, Clip.top), Y1 = std::min<int>(Top + G.Rows, Clip.bottom);
  for (int Y = Y0; Y < Y1; ++Y) {
    const std::uint8_t* Ink = G.Ink.data() + static_cast<std::size_t>(Y - Top) * G.Width;
    raster::Pixel* Row = Target.Row(Y);
    for (int X = X0; X < X1; ++X)
      if (Ink[X - Left]) Row[X] = Color;
  }
}

// The cluster that holds byte Pos, or the last one when Pos is at the end.
const ClusterBox* ClusterAt(const ShapedLine& Line, std::size_t Pos) {
  if (Line.Clusters.empty()) return nullptr;
  const auto It =
      std::upper_bound(Line.Clusters.begin(), Line.Clusters.end(), Pos,
                       [](std::size_t P, const ClusterBox& Box) { return P < Box.Begin; });
  return It == Line.Clusters.begin() ? &Line.Clusters.front() : &*(It - 1);
}

} // namespace

FontMetrics GetMetrics(const FontSpec& Font) {
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  return E.Font(Font).Metrics();
}

int TextWidth(const FontSpec& Font, std::string_view Utf8) {
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  SizedFont& F = E.Font(Font);
  int Width = 0;
  for (std::size_t Pos = 0; Pos < Utf8.size();) {
    const char32_t C = NextCodePoint(Utf8, Pos);
    const Glyph& G = F.GlyphFor(C);
    if (!IsPlainCharacter(C) || G.Missing) return ShapeLine(E, F, Utf8).Width;
    Width += G.Advance;
  }
  return Width;
}

void DrawLine(raster::Surface& Target, const RECT& Clip, int X, int Y, const FontSpec& Font,
              std::string_view Utf8, std::uint32_t Color) {
  const RECT Visible{std::max<LONG>(Clip.left, 0), std::max<LONG>(Clip.top, 0),
                     std::min<LONG>(Clip.right, Target.Width),
                     std::min<LONG>(Clip.bottom, Target.Height)};
  if (Visible.left >= Visible.right || Visible.top >= Visible.bottom) return;
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  SizedFont& F = E.Font(Font);
  const int Baseline = Y + F.Metrics().Ascent;
  int PenX = X;
  if (IsPlain(F, Utf8)) {
    for (std::size_t Pos = 0; Pos < Utf8.size();) {
      const Glyph& G = F.GlyphFor(NextCodePoint(Utf8, Pos));
      Blit(Target, Visible, PenX + G.Left, Baseline - G.Top, G, Color);
      PenX += G.Advance;
    }
  } else {
    const ShapedLine& Line = ShapeLine(E, F, Utf8);
    for (const PlacedGlyph& P : Line.Glyphs) {
      const Glyph& G = *P.Image;
      Blit(Target, Visible, X + ((P.X + 32) >> 6) + G.Left, Baseline + ((P.Y + 32) >> 6) - G.Top, G,
           Color);
    }
    PenX = X + Line.Width;
  }
  if (Font.Underline)
    raster::FillBox(
        Target, Visible,
        raster::Box{X, Y + F.UnderlineRow, PenX, Y + F.UnderlineRow + F.UnderlineThickness}, Color);
  if (Font.StrikeOut)
    raster::FillBox(
        Target, Visible,
        raster::Box{X, Y + F.StrikeOutRow, PenX, Y + F.StrikeOutRow + F.StrikeOutThickness}, Color);
}

int CaretX(const FontSpec& Font, std::string_view Utf8, std::size_t Pos) {
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  const ShapedLine& Line = ShapeLine(E, E.Font(Font), Utf8);
  const ClusterBox* Box = ClusterAt(Line, Pos);
  if (!Box) return 0;
  // Before a cluster the caret stands at its leading edge; after the last one, at its
  // trailing edge. Right to left, the leading edge is the right one.
  if (Pos < Box->End) return Box->Rtl ? Box->Right : Box->Left;
  return Box->Rtl ? Box->Left : Box->Right;
}

std::size_t NearestBoundary(const FontSpec& Font, std::string_view Utf8, int X) {
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  const ShapedLine& Line = ShapeLine(E, E.Font(Font), Utf8);
  // Each edge of a cluster is one of its two boundaries; the nearest edge wins, the earlier
  // boundary on a tie.
  std::size_t Best = 0;
  int BestDistance = Line.Clusters.empty() ? 0 : -1;
  const auto Consider = [&](std::size_t Boundary, int EdgeX) {
    const int Distance = std::abs(X - EdgeX);
    if (BestDistance < 0 || Distance < BestDistance ||
        (Distance == BestDistance && Boundary < Best)) {
      Best = Boundary;
      BestDistance = Distance;
    }
  };
  for (const ClusterBox& Box : Line.Clusters) {
    Consider(Box.Begin, Box.Rtl ? Box.Right : Box.Left);
    Consider(Box.End, Box.Rtl ? Box.Left : Box.Right);
  }
  return Best;
}

std::pair<int, int> ClusterExtent(const FontSpec& Font, std::string_view Utf8, std::size_t Pos) {
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  SizedFont& F = E.Font(Font);
  // Plain text, as every accelerator underline of a classic caption asks on every paint: the
  // advances before the cluster and of it, without a shaped line.
  if (IsPlain(F, Utf8)) {
    int Left = 0;
    for (std::size_t Begin = 0; Begin < Utf8.size();) {
      const std::size_t End = NextClusterBoundary(Utf8, Begin);
      int Right = Left;
      for (std::size_t At = Begin; At < End;)
        Right += F.GlyphFor(NextCodePoint(Utf8, At)).Advance;
      if (Pos < End || End == Utf8.size()) return {Left, Right};
      Left = Right;
      Begin = End;
    }
    return {0, 0};
  }
  const ShapedLine& Line = ShapeLine(E, F, Utf8);
  const ClusterBox* Box = ClusterAt(Line, Pos);
  if (!Box) return {0, 0};
  return {Box->Left, Box->Right};
}

} // namespace kv::text
