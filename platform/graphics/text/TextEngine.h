#pragma once
// The font engine: FreeType faces found through fontconfig, glyphs rendered without
// anti-aliasing, so every text pixel has exactly the text colour. The classic face names map to
// installed metric-compatible faces through one table. Characters the face lacks come from a
// face that has them; text in any script is shaped (HarfBuzz) and put in reading order
// (FriBidi), one line at a time, with the paragraph left to right.

#include "FontSpec.h"
#include "Win32Types.h"
#include "raster/Surface.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace kv::text {

struct FontMetrics {
  int Ascent = 0;          // baseline to the top of the cell
  int Descent = 0;         // baseline to the bottom of the cell
  int Height = 0;          // Ascent + Descent: the line height DrawText uses
  int InternalLeading = 0; // Height minus the character height
  int ExternalLeading = 0;
  int AveCharWidth = 0; // used for tab stops
  int MaxCharWidth = 0;
};

FontMetrics GetMetrics(const FontSpec& Font);

// The advance width of a single line of UTF-8 text (no prefix or tab processing).
int TextWidth(const FontSpec& Font, std::string_view Utf8);

// Draws one line of UTF-8 text with the top-left of its character cell at (X, Y) in surface
// pixels, touching only pixels inside Clip. Underline and strike-out of the font are drawn
// too. Nothing else (no background).
void DrawLine(raster::Surface& Target, const RECT& Clip, int X, int Y, const FontSpec& Font,
              std::string_view Utf8, std::uint32_t Color);

// The caret geometry of one line of UTF-8 text, in pixels from where the line starts; byte
// positions are grapheme cluster boundaries (Clusters.h).
// Where the caret for position Pos stands: the leading edge of the cluster that starts there, in
// right-to-left text its right edge, or at the end the trailing edge of the last cluster.
int CaretX(const FontSpec& Font, std::string_view Utf8, std::size_t Pos);
// The cluster boundary whose caret is nearest to X.
std::size_t NearestBoundary(const FontSpec& Font, std::string_view Utf8, int X);
// The columns [first, second) of the cluster that holds byte Pos.
std::pair<int, int> ClusterExtent(const FontSpec& Font, std::string_view Utf8, std::size_t Pos);

} // namespace kv::text
