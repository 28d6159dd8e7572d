// Extended grapheme clusters by the Unicode text segmentation rules. The general category comes
// from HarfBuzz's Unicode tables, which the shaper needs anyway; the few properties that no
// category gives (Hangul syllable types, regional indicators, pictographs, prepended marks, the
// consonants and viramas that join Indic conjuncts) are small ranges here.
#include "text/Clusters.h"

#include "text/Utf8.h"

#include <hb.h>

namespace kv::text {

namespace {

enum class Gcb {
  Other,
  CR,
  LF,
  Control,
  Extend,
  ZWJ,
  RegionalIndicator,
  Prepend,
  SpacingMark,
  L,
  V,
  T,
  LV,
  LVT,
  Pictographic,
  Consonant, // a consonant that a virama joins to the one before it
  Linker,    // a virama that joins consonants into one conjunct
};

struct Range {
  char32_t First;
  char32_t Last;
};

template <std::size_t N> bool InRanges(const Range (&Ranges)[N], char32_t C) {
  for (const Range& R : Ranges)
    if (C >= R.First && C <= R.Last) return true;
  return false;
}

// Prepended concatenation marks and the few letters that attach to what follows them.
constexpr Range PrependRanges[] = {
    {0x0600, 0x0605},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x0D4E, 0x0D4E},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x111C2, 0x111C3}, {0x1193F, 0x1193F}, {0x11941, 0x11941}, {0x11A3A, 0x11A3A},
    {0x11A84, 0x11A89}, {0x11D46, 0x11D46},
};

// Spacing marks that still extend their base without a break (Grapheme_Extend).
constexpr Range ExtendingSpacingMarks[] = {
    {0x09BE, 0x09BE}, {0x09D7, 0x09D7}, {0x0B3E, 0x0B3E}, {0x0B57, 0x0B57},   {0x0BBE, 0x0BBE},
    {0x0BD7, 0x0BD7}, {0x0CC2, 0x0CC2}, {0x0CD5, 0x0CD6}, {0x0D3E, 0x0D3E},   {0x0D57, 0x0D57},
    {0x0DCF, 0x0DCF}, {0x0DDF, 0x0DDF}, {0x302E, 0x302F}, {0x1D165, 0x1D165}, {0x1D16E, 0x1D172},
};

// Emoji and the pictographs that a zero width joiner can combine into one picture.
constexpr Range PictographicRanges[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},
    {0x2122, 0x2122},   {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},
    {0x231A, 0x231B},   {0x2328, 0x2328},   {0x2388, 0x2388},   {0x23CF, 0x23CF},
    {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},   {0x25AA, 0x25AB},
    {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x2605},
    {0x2607, 0x2612},   {0x2614, 0x2685},   {0x2690, 0x2705},   {0x2708, 0x2712},
    {0x2714, 0x2714},   {0x2716, 0x2716},   {0x271D, 0x271D},   {0x2721, 0x2721},
    {0x2728, 0x2728},   {0x2733, 0x2734},   {0x2744, 0x2744},   {0x2747, 0x2747},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},
    {0x2763, 0x2767},   {0x2795, 0x2797},   {0x27A1, 0x27A1},   {0x27B0, 0x27B0},
    {0x27BF, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},
    {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},
    {0x3297, 0x3297},   {0x3299, 0x3299},   {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F10F},
    {0x1F12F, 0x1F12F}, {0x1F16C, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F1AD, 0x1F1E5}, {0x1F201, 0x1F20F}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F23C, 0x1F23F}, {0x1F249, 0x1F3FA},
    {0x1F400, 0x1F53D}, {0x1F546, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F774, 0x1F77F},
    {0x1F7D5, 0x1F7FF}, {0x1F80C, 0x1F80F}, {0x1F848, 0x1F84F}, {0x1F85A, 0x1F85F},
    {0x1F888, 0x1F88F}, {0x1F8AE, 0x1F8FF}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945},
    {0x1F947, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

// The consonants of the scripts whose virama joins a conjunct into one cluster.
constexpr Range ConsonantRanges[] = {
    {0x0915, 0x0939}, {0x0958, 0x095F}, {0x0978, 0x097F}, {0x0995, 0x09B9}, {0x09DC, 0x09DF},
    {0x09F0, 0x09F1}, {0x0A95, 0x0AB9}, {0x0AF9, 0x0AF9}, {0x0B15, 0x0B39}, {0x0B5C, 0x0B5F},
    {0x0B71, 0x0B71}, {0x0C15, 0x0C39}, {0x0C58, 0x0C5A}, {0x0D15, 0x0D3A},
};
constexpr Range LinkerRanges[] = {
    {0x094D, 0x094D}, {0x09CD, 0x09CD}, {0x0ACD, 0x0ACD},
    {0x0B4D, 0x0B4D}, {0x0C4D, 0x0C4D}, {0x0D4D, 0x0D4D},
};

Gcb PropertyOf(char32_t C) {
  if (C == '\r') return Gcb::CR;
  if (C == '\n') return Gcb::LF;
  if (C < 0x7F) return C < 0x20 ? Gcb::Control : Gcb::Other; // the common case, no lookup
  if (C == 0x200D) return Gcb::ZWJ;
  if (C == 0x200C) return Gcb::Extend;
  if (C >= 0x1F1E6 && C <= 0x1F1FF) return Gcb::RegionalIndicator;
  if (C >= 0x1F3FB && C <= 0x1F3FF) return Gcb::Extend; // skin tone modifiers
  if (C >= 0xE0020 && C <= 0xE007F) return Gcb::Extend; // emoji tag characters
  if (C >= 0x1100 && C <= 0x115F) return Gcb::L;
  if (C >= 0xA960 && C <= 0xA97C) return Gcb::L;
  if ((C >= 0x1160 && C <= 0x11A7) || (C >= 0xD7B0 && C <= 0xD7C6)) return Gcb::V;
  if ((C >= 0x11A8 && C <= 0x11FF) || (C >= 0xD7CB && C <= 0xD7FB)) return Gcb::T;
  if (C >= 0xAC00 && C <= 0xD7A3) return (C - 0xAC00) % 28 == 0 ? Gcb::LV : Gcb::LVT;
  if (InRanges(PrependRanges, C)) return Gcb::Prepend;
  if (InRanges(LinkerRanges, C)) return Gcb::Linker;
  if (C == 0x0E33 || C == 0x0EB3) return Gcb::SpacingMark; // Thai and Lao SARA AM
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), C)) {
  case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
  case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
  case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
  case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
    return Gcb::Control;
  case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
  case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    return Gcb::Extend;
  case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    return InRanges(ExtendingSpacingMarks, C) ? Gcb::Extend : Gcb::SpacingMark;
  case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    return InRanges(ConsonantRanges, C) ? Gcb::Consonant : Gcb::Other;
  default:
    return InRanges(PictographicRanges, C) ? Gcb::Pictographic : Gcb::Other;
  }
}

bool IsLineEnd(Gcb P) {
  return P == Gcb::CR || P == Gcb::LF || P == Gcb::Control;
}

// What came before in the cluster that the rules looking further back than one character
// need: the pictograph before a joiner, the count of regional indicators, the conjunct so far.
struct ClusterState {
  enum class Picture { None, Base, Joined } Pict = Picture::None;
  int Indicators = 0;
  enum class Conjunct { None, Consonant, Linked } Indic = Conjunct::None;

  void Take(Gcb P) {
    const bool Extending = P == Gcb::Extend || P == Gcb::Linker;
    if (P == Gcb::Pictographic)
      Pict = Picture::Base;
    else if (P == Gcb::ZWJ && Pict == Picture::Base)
      Pict = Picture::Joined;
    else if (!(P == Gcb::Extend && Pict == Picture::Base))
      Pict = Picture::None;
    Indicators = P == Gcb::RegionalIndicator ? Indicators + 1 : 0;
    if (P == Gcb::Consonant)
      Indic = Conjunct::Consonant;
    else if (P == Gcb::Linker && Indic != Conjunct::None)
      Indic = Conjunct::Linked;
    else if (!((Extending || P == Gcb::ZWJ) && Indic != Conjunct::None))
      Indic = Conjunct::None;
  }
};

// Whether the character of property Next stays in the cluster that Prev ends.
bool Joins(Gcb Prev, Gcb Next, const ClusterState& State) {
  if (Prev == Gcb::CR && Next == Gcb::LF) return true;
  if (IsLineEnd(Prev) || IsLineEnd(Next)) return false;
  if (Prev == Gcb::L && (Next == Gcb::L || Next == Gcb::V || Next == Gcb::LV || Next == Gcb::LVT))
    return true;
  if ((Prev == Gcb::LV || Prev == Gcb::V) && (Next == Gcb::V || Next == Gcb::T)) return true;
  if ((Prev == Gcb::LVT || Prev == Gcb::T) && Next == Gcb::T) return true;
  if (Next == Gcb::Extend || Next == Gcb::ZWJ || Next == Gcb::SpacingMark || Next == Gcb::Linker)
    return true;
  if (Prev == Gcb::Prepend) return true;
  if (Next == Gcb::Pictographic && State.Pict == ClusterState::Picture::Joined) return true;
  if (Next == Gcb::RegionalIndicator && State.Indicators % 2 == 1) return true;
  return Next == Gcb::Consonant && State.Indic == ClusterState::Conjunct::Linked;
}

} // namespace

std::size_t NextClusterBoundaryByRules(std::string_view S, std::size_t Pos) {
  if (Pos >= S.size()) return S.size();
  ClusterState State;
  Gcb Prev = PropertyOf(NextCodePoint(S, Pos));
  State.Take(Prev);
  while (Pos < S.size()) {
    std::size_t After = Pos;
    const Gcb Next = PropertyOf(NextCodePoint(S, After));
    if (!Joins(Prev, Next, State)) break;
    State.Take(Next);
    Prev = Next;
    Pos = After;
  }
  return Pos;
}

std::size_t PreviousClusterBoundary(std::string_view S, std::size_t Pos) {
  if (Pos == 0) return 0;
  if (Pos > S.size()) Pos = S.size();
  // Back to a character that surely starts a cluster: a plain one whose neighbour before it
  // is no prepended mark, and at a byte that no walk forwards reads as part of another
  // character (no continuation byte). From there the clusters are walked forwards to the last
  // one that starts before Pos.
  std::size_t Safe = PreviousCodePointStart(S, Pos);
  while (Safe > 0) {
    std::size_t At = Safe;
    const Gcb P = PropertyOf(NextCodePoint(S, At));
    const std::size_t Before = PreviousCodePointStart(S, Safe);
    std::size_t BeforeAt = Before;
    if (P == Gcb::Other && !IsContinuationByte(S[Safe]) &&
        PropertyOf(NextCodePoint(S, BeforeAt)) != Gcb::Prepend)
      break;
    Safe = Before;
  }
  std::size_t Start = Safe;
  for (std::size_t Next = NextClusterBoundary(S, Start); Next < Pos;
       Next = NextClusterBoundary(S, Start))
    Start = Next;
  return Start;
}

} // namespace kv::text
