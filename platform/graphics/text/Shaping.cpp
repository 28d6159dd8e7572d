#include "text/Shaping.h"

#include "text/Clusters.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <unordered_map>

#include <fribidi.h>

namespace kv::text {

namespace {

// A run of code points [First, Last) with one embedding level, one script and one font.
struct Run {
  std::size_t First = 0;
  std::size_t Last = 0;
  FriBidiLevel Level = 0;
  hb_script_t Script = HB_SCRIPT_COMMON;
  SizedFont* Font = nullptr;
};

// The text as code points with the byte offset of each (and of the end), and the grapheme
// cluster each belongs to.
struct Decoded {
  std::vector<char32_t> Chars;
  std::vector<std::size_t> Offsets;
  std::vector<std::size_t> ClusterOf;
  std::vector<std::size_t> Bounds; // the clusters' starting bytes, then the text's end
};

Decoded Decode(std::string_view Text) {
  Decoded D;
  for (std::size_t Pos = 0; Pos < Text.size();) {
    D.Offsets.push_back(Pos);
    D.Chars.push_back(NextCodePoint(Text, Pos));
  }
  D.Offsets.push_back(Text.size());
  D.ClusterOf.resize(D.Chars.size());
  std::size_t I = 0;
  for (std::size_t Begin = 0; Begin < Text.size();) {
    const std::size_t End = NextClusterBoundary(Text, Begin);
    D.Bounds.push_back(Begin);
    while (I < D.Chars.size() && D.Offsets[I] < End)
      D.ClusterOf[I++] = D.Bounds.size() - 1;
    Begin = End;
  }
  D.Bounds.push_back(Text.size());
  return D;
}

// The script of each code point; marks, digits and punctuation (the common and inherited
// scripts) take the script before them, or at the start the first one after them.
std::vector<hb_script_t> Scripts(const std::vector<char32_t>& Chars) {
  hb_unicode_funcs_t* Unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> Result(Chars.size(), HB_SCRIPT_COMMON);
  hb_script_t Last = HB_SCRIPT_INVALID;
  for (std::size_t I = 0; I < Chars.size(); ++I) {
    const hb_script_t S = hb_unicode_script(Unicode, Chars[I]);
    const bool Real = S != HB_SCRIPT_COMMON && S != HB_SCRIPT_INHERITED && S != HB_SCRIPT_UNKNOWN;
    if (Real) {
      if (Last == HB_SCRIPT_INVALID) std::fill(Result.begin(), Result.begin() + I, S);
      Last = S;
    }
    Result[I] = Last == HB_SCRIPT_INVALID ? HB_SCRIPT_COMMON : Last;
  }
  return Result;
}

std::vector<FriBidiLevel> EmbeddingLevels(const std::vector<char32_t>& Text) {
  const std::vector<FriBidiChar> Chars(Text.begin(), Text.end());
  const auto N = static_cast<FriBidiStrIndex>(Chars.size());
  std::vector<FriBidiLevel> Levels(Chars.size(), 0);
  std::vector<FriBidiCharType> Types(Chars.size());
  fribidi_get_bidi_types(Chars.data(), N, Types.data());
  // Text with nothing right to left and no explicit embedding stays at level 0.
  if (std::none_of(Types.begin(), Types.end(), [](FriBidiCharType T) {
        return FRIBIDI_IS_RTL(T) || FRIBIDI_IS_ARABIC(T) || FRIBIDI_IS_EXPLICIT(T) ||
               FRIBIDI_IS_ISOLATE(T);
      }))
    return Levels;
  std::vector<FriBidiBracketType> Brackets(Chars.size());
  fribidi_get_bracket_types(Chars.data(), N, Types.data(), Brackets.data());
  FriBidiParType Direction = FRIBIDI_PAR_LTR;
  if (!fribidi_get_par_embedding_levels_ex(Types.data(), Brackets.data(), N, &Direction,
                                           Levels.data()))
    std::fill(Levels.begin(), Levels.end(), 0);
  return Levels;
}

// The runs in the order they draw from left to right: from the highest level down to the
// lowest odd one, every sequence of runs at that level or above is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<Run>& Runs) {
  std::vector<std::size_t> Order(Runs.size());
  std::iota(Order.begin(), Order.end(), 0);
  int Highest = 0, LowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
  for (const Run& R : Runs) {
    Highest = std::max<int>(Highest, R.Level);
    if (R.Level % 2) LowestOdd = std::min<int>(LowestOdd, R.Level);
  }
  for (int Level = Highest; Level >= LowestOdd && Level > 0; --Level) {
    for (std::size_t I = 0; I < Order.size();) {
      if (Runs[Order[I]].Level < Level) {
        ++I;
        continue;
      }
      std::size_t End = I;
      while (End < Order.size() && Runs[Order[End]].Level >= Level)
        ++End;
      std::reverse(Order.begin() + static_cast<std::ptrdiff_t>(I),
                   Order.begin() + static_cast<std::ptrdiff_t>(End));
      I = End;
    }
  }
  return Order;
}

int ToPixels(long long Units) {
  return static_cast<int>((Units + 32) >> 6);
}

// A ligature draws several clusters with one glyph: those after the first get no glyph of their
// own and share its width in equal parts, in their reading direction, so a caret can stand
// between them.
void ShareLigatures(std::vector<ClusterBox>& Boxes, std::vector<bool>& Drawn, std::size_t First,
                    std::size_t Last) {
  for (std::size_t K = First; K < Last;) {
    if (!Drawn[K]) {
      ++K;
      continue;
    }
    std::size_t End = K + 1;
    while (End < Last && !Drawn[End])
      ++End;
    const auto Parts = static_cast<long long>(End - K);
    const long long Left = Boxes[K].Left, Width = Boxes[K].Right - Boxes[K].Left;
    const bool Rtl = Boxes[K].Rtl;
    for (std::size_t J = K; J < End; ++J) {
      const auto Index = static_cast<long long>(J - K);
      const long long From = Left + Width * Index / Parts, To = Left + Width * (Index + 1) / Parts;
      Boxes[J].Left = static_cast<int>(Rtl ? Left + Width - (To - Left) : From);
      Boxes[J].Right = static_cast<int>(Rtl ? Left + Width - (From - Left) : To);
      Boxes[J].Rtl = Rtl;
      Drawn[J] = true;
    }
    K = End;
  }
}

ShapedLine PlainLine(SizedFont& Font, std::string_view Text) {
  ShapedLine Line;
  int X = 0;
  for (std::size_t Pos = 0; Pos < Text.size();) {
    const std::size_t End = NextClusterBoundary(Text, Pos);
    const int Left = X;
    for (std::size_t At = Pos; At < End;) {
      const Glyph& G = Font.GlyphFor(NextCodePoint(Text, At));
      Line.Glyphs.push_back({&G, X * 64, 0});
      X += G.Advance;
    }
    Line.Clusters.push_back({Pos, End, Left, X, false});
    Pos = End;
  }
  Line.Width = X;
  return Line;
}

ShapedLine ShapedRuns(Engine& E, SizedFont& Primary, std::string_view Text) {
  const Decoded D = Decode(Text);
  const std::size_t N = D.Chars.size();
  const std::size_t ClusterCount = D.Bounds.size() - 1;

  std::vector<SizedFont*> FontOf(N);
  for (std::size_t I = 0; I < N;) {
    std::size_t End = I + 1;
    while (End < N && D.ClusterOf[End] == D.ClusterOf[I])
      ++End;
    SizedFont& F = E.FontForCluster(Primary, D.Chars.data() + I, End - I);
    std::fill(FontOf.begin() + static_cast<std::ptrdiff_t>(I),
              FontOf.begin() + static_cast<std::ptrdiff_t>(End), &F);
    I = End;
  }
  const std::vector<FriBidiLevel> Levels = EmbeddingLevels(D.Chars);
  const std::vector<hb_script_t> ScriptOf = Scripts(D.Chars);

  std::vector<Run> Runs;
  for (std::size_t I = 0; I < N; ++I) {
    if (Runs.empty() || Runs.back().Level != Levels[I] || Runs.back().Script != ScriptOf[I] ||
        Runs.back().Font != FontOf[I]) {
      Runs.push_back({I, I, Levels[I], ScriptOf[I], FontOf[I]});
    }
    Runs.back().Last = I + 1;
  }

  // Control characters (line breaks inside a single line, unexpanded tabs) take no room, as
  // on the plain path: the shaper hides a zero width space.
  std::vector<hb_codepoint_t> Shown(D.Chars.begin(), D.Chars.end());
  for (hb_codepoint_t& C : Shown)
    if (C < 0x20 || (C >= 0x7F && C < 0xA0)) C = 0x200B;

  ShapedLine Line;
  Line.Clusters.resize(ClusterCount);
  std::vector<long long> Left(ClusterCount, 0), Right(ClusterCount, 0);
  std::vector<bool> Drawn(ClusterCount, false);
  hb_buffer_t* Buffer = hb_buffer_create();
  long long Pen = 0;
  for (const std::size_t R : VisualOrder(Runs)) {
    const Run& Piece = Runs[R];
    hb_buffer_clear_contents(Buffer);
    hb_buffer_add_codepoints(Buffer, Shown.data(), static_cast<int>(N),
                             static_cast<unsigned>(Piece.First),
                             static_cast<int>(Piece.Last - Piece.First));
    const bool Rtl = Piece.Level % 2;
    hb_buffer_set_direction(Buffer, Rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(Buffer, Piece.Script);
    hb_buffer_guess_segment_properties(Buffer);
    hb_shape(Piece.Font->Shaper(), Buffer, nullptr, 0);
    unsigned Count = 0;
    const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(Buffer, &Count);
    const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(Buffer, &Count);
    for (unsigned G = 0; G < Count; ++G) {
      const Glyph& Image = Piece.Font->GlyphAt(Infos[G].codepoint);
      Line.Glyphs.push_back({&Image, static_cast<int>(Pen + Positions[G].x_offset),
                             -static_cast<int>(Positions[G].y_offset)});
      const std::size_t K = D.ClusterOf[std::min<std::size_t>(Infos[G].cluster, N - 1)];
      const long long To = Pen + Positions[G].x_advance;
      Left[K] = Drawn[K] ? std::min({Left[K], Pen, To}) : std::min(Pen, To);
      Right[K] = Drawn[K] ? std::max({Right[K], Pen, To}) : std::max(Pen, To);
      Drawn[K] = true;
      Line.Clusters[K].Rtl = Rtl;
      Pen += Positions[G].x_advance;
    }
  }
  hb_buffer_destroy(Buffer);

  for (std::size_t K = 0; K < ClusterCount; ++K) {
    Line.Clusters[K].Begin = D.Bounds[K];
    Line.Clusters[K].End = D.Bounds[K + 1];
    Line.Clusters[K].Left = ToPixels(Left[K]);
    Line.Clusters[K].Right = ToPixels(Right[K]);
  }
  for (const Run& Piece : Runs)
    ShareLigatures(Line.Clusters, Drawn, D.ClusterOf[Piece.First], D.ClusterOf[Piece.Last - 1] + 1);
  Line.Width = ToPixels(Pen);
  return Line;
}

// The lines shaped lately, by font and text. A paint measures a caption and draws it, and the
// next paint does the same; a few hundred lines hold every caption of a window.
class LineCache {
public:
  const ShapedLine* Find(SizedFont& Font, std::string_view Text) {
    const auto Address = reinterpret_cast<std::uintptr_t>(&Font);
    FKey.assign(reinterpret_cast<const char*>(&Address), sizeof Address);
    FKey.append(Text);
    const auto It = FLines.find(FKey);
    return It == FLines.end() ? nullptr : &It->second;
  }
  // Stores the line under the key of the last Find.
  const ShapedLine& Keep(ShapedLine Line) {
    if (FLines.size() >= Capacity) FLines.clear();
    return FLines.insert_or_assign(FKey, std::move(Line)).first->second;
  }

private:
  static constexpr std::size_t Capacity = 512;
  std::string FKey;
  std::unordered_map<std::string, ShapedLine> FLines;
};

} // namespace

bool IsPlain(SizedFont& Font, std::string_view Text) {
  if (Font.HasAscii() && std::all_of(Text.begin(), Text.end(),
                                     [](char C) { return static_cast<unsigned char>(C) < 0x80; }))
    return true;
  for (std::size_t Pos = 0; Pos < Text.size();) {
    const char32_t C = NextCodePoint(Text, Pos);
    if (!IsPlainCharacter(C) || Font.GlyphFor(C).Missing) return false;
  }
  return true;
}

const ShapedLine& ShapeLine(Engine& E, SizedFont& Font, std::string_view Text) {
  static LineCache Cache;
  if (const ShapedLine* Known = Cache.Find(Font, Text)) return *Known;
  return Cache.Keep(IsPlain(Font, Text) ? PlainLine(Font, Text) : ShapedRuns(E, Font, Text));
}

} // namespace kv::text
