#pragma once
// One line of text turned into placed glyphs, private to text/. Text that its font draws glyph
// after glyph (Latin, Greek and Cyrillic without combining marks, all in the face) takes the
// plain path. Anything else is split into clusters, each drawn by a face that has it
// (FontCache), ordered by the Unicode bidirectional algorithm (FriBidi, the paragraph left to
// right as the classic controls draw), and shaped with HarfBuzz per run of one face, one
// script and one direction.

#include "text/FontCache.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace kv::text {

struct PlacedGlyph {
  const Glyph* Image = nullptr;
  int X = 0; // the pen position in 1/64 pixels from the line's start
  int Y = 0; // in 1/64 pixels below the baseline
};

// Where a grapheme cluster draws: [Begin, End) are its bytes, [Left, Right) its pixels from the
// line's start, and Rtl whether its text reads right to left there.
struct ClusterBox {
  std::size_t Begin = 0;
  std::size_t End = 0;
  int Left = 0;
  int Right = 0;
  bool Rtl = false;
};

struct ShapedLine {
  std::vector<PlacedGlyph> Glyphs;  // in visual order
  std::vector<ClusterBox> Clusters; // in logical order
  int Width = 0;
};

// Whether C is drawn by its own glyph alone, with no neighbour changing it: the plain path.
inline bool IsPlainCharacter(char32_t C) {
  return C < 0x300 || (C >= 0x370 && C < 0x483) || (C >= 0x48A && C < 0x590) ||
         (C >= 0x2010 && C <= 0x2027) || (C >= 0x2030 && C <= 0x205E) ||
         (C >= 0x20A0 && C <= 0x20CF) || (C >= 0x2100 && C <= 0x214F);
}

// Whether Font draws Text on the plain path.
bool IsPlain(SizedFont& Font, std::string_view Text);

// The line shaped, from a cache of the lines shaped lately: a paint measures and draws the same
// captions again. The reference stays valid until the next call.
const ShapedLine& ShapeLine(Engine& E, SizedFont& Font, std::string_view Text);

} // namespace kv::text
