// DrawTextA: lays the text out with the context's font, then draws line by line. Layout is in
// TextLayout; this file only checks the arguments and puts pixels where the layout says.
#include "text/DrawText.h"

#include "raster/DeviceContext.h"
#include "raster/DeviceDrawing.h"
#include "raster/Raster.h"
#include "text/TextEngine.h"
#include "text/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kv {

namespace {

using namespace kv::text;

// Coordinates beyond this are no real drawing and would overflow the position arithmetic.
constexpr LONG CoordinateLimit = 1 << 28;

bool Reasonable(LONG V) {
  return V > -CoordinateLimit && V < CoordinateLimit;
}

void DrawLaidOutLine(kv::DeviceContext& DC, const LaidOutLine& Line, const TextLayout& Layout,
                     const TextMeasurer& Measure, const FontMetrics& Metrics, const RECT& Clip) {
  const int X = Line.X + DC.Origin.x;
  const int Y = Line.Y + DC.Origin.y;
  if (DC.Background == kv::BkMode::Opaque)
    raster::FillLogical(DC, Clip, raster::Box{X, Y, X + Line.Width, Y + Metrics.Height},
                        DC.BkColor);
  ForEachTabRun(Line.Text, Layout.TabWidth, Measure, [&](std::string_view Run, int RunX) {
    DrawTextLine(DC, Clip, X + RunX, Y, Run, DC.TextColor);
  });
  if (Line.UnderlinedByte < 0) return;
  // The accelerator's underline spans the cluster of its character, where the shaped line
  // draws it, but the last column, leaving the gap before the next one.
  const std::string_view Text = Line.Text;
  const auto Start = static_cast<std::size_t>(Line.UnderlinedByte);
  ForEachTabRun(Text, Layout.TabWidth, Measure, [&](std::string_view Run, int RunX) {
    const auto RunStart = static_cast<std::size_t>(Run.data() - Text.data());
    if (Start < RunStart || Start >= RunStart + Run.size()) return;
    const auto [From, To] = ClusterExtent(DC.Font, Run, Start - RunStart);
    const int Row = Y + Metrics.Ascent + 1;
    raster::FillLogical(DC, Clip, raster::Box{X + RunX + From, Row, X + RunX + To - 1, Row + 1},
                        DC.TextColor);
  });
}

} // namespace

// Layout stays in logical pixels with the font's own metrics, so text wraps and clips as at 96
// dpi; only the glyphs come from the larger font. Hinting makes a larger font a little wider or
// narrower than the scaled logical width, so the run is centred on its logical box, and a run
// that comes out wider may reach that far beyond the clip on either side (never beyond the
// context's own clip): a caption keeps its last letter.
void DrawTextLine(const DeviceContext& DC, const RECT& Clip, int X, int Y, std::string_view Utf8,
                  COLORREF Color) {
  if (DC.Scale == 1) {
    DrawLine(*DC.Target, Clip, X, Y, DC.Font, Utf8, Color);
    return;
  }
  // Text this far out would reach no surface; the device position must not overflow.
  const int Limit = INT32_MAX / 4 / DC.Scale;
  if (X < -Limit || X > Limit || Y < -Limit || Y > Limit) return;
  FontSpec Font = DC.Font;
  // The engine caps the size anyway; the product only has to stay an int.
  Font.Height = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(Font.Height) * DC.Scale, -(1 << 24), 1 << 24));
  const int Logical = TextWidth(DC.Font, Utf8) * DC.Scale;
  const int Excess = std::clamp(TextWidth(Font, Utf8) - Logical, -Logical, Logical);
  RECT Device = raster::DeviceClip(DC, Clip);
  if (Excess > 0) {
    const RECT Outer = raster::DeviceClip(DC, DC.Clip);
    Device.left = std::max(Device.left - Excess, Outer.left);
    Device.right = std::min(Device.right + Excess, Outer.right);
  }
  DrawLine(*DC.Target, Device, X * DC.Scale - Excess / 2, Y * DC.Scale, Font, Utf8, Color);
}

int DrawTextA(HDC DC, const char* Text, int Count, RECT* Rect, UINT Format) {
  if (!DC || !Rect || Count < -1 || (!Text && Count != 0)) return 0;
  if (!Reasonable(Rect->left) || !Reasonable(Rect->top) || !Reasonable(Rect->right) ||
      !Reasonable(Rect->bottom) || !Reasonable(DC->Origin.x) || !Reasonable(DC->Origin.y)) {
    return 0;
  }
  const bool Measuring = Format & DT_CALCRECT;
  if (!Measuring && !DC->Target) return 0;

  const std::string_view Content =
      Count == -1 ? std::string_view(Text) : std::string_view(Text, Text ? Count : 0);
  const FontSpec& Font = DC->Font;
  const FontMetrics Metrics = GetMetrics(Font);
  const TextMeasurer Measure{[&Font](std::string_view Run) { return TextWidth(Font, Run); },
                             Metrics.Height, Metrics.AveCharWidth};
  const TextLayout Layout = LayoutText(Content, *Rect, Format, Measure);
  if (Measuring) {
    *Rect = Layout.Bounds;
    return Layout.Height;
  }

  RECT Clip = DC->Clip;
  if (!(Format & DT_NOCLIP)) {
    const RECT Formatting{Rect->left + DC->Origin.x, Rect->top + DC->Origin.y,
                          Rect->right + DC->Origin.x, Rect->bottom + DC->Origin.y};
    Clip = Intersection(Clip, Formatting);
  }
  // Lines well above or below the clip cost nothing, however many a text has; a line's
  // neighbours are still drawn, for glyphs that reach out of their cell.
  for (const LaidOutLine& Line : Layout.Lines) {
    const LONG Top = Line.Y + DC->Origin.y;
    if (Top >= Clip.bottom + Metrics.Height || Top + 2 * Metrics.Height <= Clip.top) continue;
    DrawLaidOutLine(*DC, Line, Layout, Measure, Metrics, Clip);
  }
  return Layout.Height;
}

} // namespace kv
