#include "text/TextLayout.h"

#include "text/Clusters.h"
#include "text/DrawText.h"
#include "text/Utf8.h"

#include <algorithm>

namespace kv::text {

PrefixedText ResolvePrefixes(std::string_view Text) {
  PrefixedText Result;
  Result.Text.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '&' || I + 1 == Text.size()) {
      Result.Text += Text[I];
    } else if (Text[I + 1] == '&') {
      Result.Text += '&';
      ++I;
    } else {
      Result.Marks.push_back(Result.Text.size());
    }
  }
  return Result;
}

std::vector<std::string_view> SplitLines(std::string_view Text) {
  std::vector<std::string_view> Lines;
  std::size_t Start = 0;
  while (Start < Text.size()) {
    const std::size_t Break = Text.find_first_of("\r\n", Start);
    if (Break == std::string_view::npos) {
      Lines.push_back(Text.substr(Start));
      break;
    }
    Lines.push_back(Text.substr(Start, Break - Start));
    // A CR LF or LF CR pair is one break; two equal characters are two.
    const bool Pair = Break + 1 < Text.size() &&
                      (Text[Break + 1] == '\r' || Text[Break + 1] == '\n') &&
                      Text[Break + 1] != Text[Break];
    Start = Break + (Pair ? 2 : 1);
  }
  return Lines;
}

namespace {

// Han, kana and the full-width forms are written without blanks between words: a line may
// break before or after any of them.
bool BreaksAnywhere(std::string_view Line, std::size_t Pos) {
  if (static_cast<unsigned char>(Line[Pos]) < 0xE2) return false; // below U+2000: no
  const char32_t C = NextCodePoint(Line, Pos);
  return (C >= 0x2E80 && C <= 0x9FFF) || (C >= 0xF900 && C <= 0xFAFF) ||
         (C >= 0xFF00 && C <= 0xFFEF) || (C >= 0x20000 && C <= 0x3FFFF);
}

} // namespace

std::vector<TextRange> WrapWords(std::string_view Line, int MaxWidth, int TabWidth,
                                 const TextMeasurer& Measure) {
  const auto SkipBlanks = [Line](std::size_t Pos) {
    while (Pos < Line.size() && Line[Pos] == ' ')
      ++Pos;
    return Pos;
  };
  // A word ends at a blank or a cluster that breaks anywhere, which is a word of its own.
  const auto SkipWord = [Line](std::size_t Pos) {
    if (Pos < Line.size() && BreaksAnywhere(Line, Pos)) return NextClusterBoundary(Line, Pos);
    while (Pos < Line.size() && Line[Pos] != ' ') {
      if (static_cast<unsigned char>(Line[Pos]) < 0x80) {
        ++Pos; // ASCII: one character, the common case kept cheap
        continue;
      }
      if (BreaksAnywhere(Line, Pos)) break;
      Pos = NextClusterBoundary(Line, Pos);
    }
    return Pos;
  };
  std::vector<TextRange> Pieces;
  std::size_t Pos = 0;
  do {
    const std::size_t Start = Pos;
    // The first word always stays, however wide; the blanks before it only occur at the start
    // of the line, where they are part of the text. The piece's width grows word by word
    // (advances add up), so a long line costs one walk, not one per word.
    std::size_t End = SkipWord(SkipBlanks(Start));
    int Width = LineExtent(Line.substr(Start, End - Start), TabWidth, Measure);
    for (;;) {
      const std::size_t NextWord = SkipBlanks(End);
      if (NextWord == Line.size()) break;
      const std::size_t NextEnd = SkipWord(NextWord);
      const int Wider = LineExtent(Line.substr(End, NextEnd - End), TabWidth, Measure, Width);
      if (Wider > MaxWidth) break;
      End = NextEnd;
      Width = Wider;
    }
    Pieces.push_back({Start, End});
    Pos = SkipBlanks(End);
  } while (Pos < Line.size());
  return Pieces;
}

std::string ApplyElision(std::string_view Line, const Elision& Cut) {
  std::string Result(Line.substr(0, Cut.HeadEnd));
  if (Cut.Dots) Result += Ellipsis;
  Result += Line.substr(std::min(Cut.TailStart, Line.size()));
  return Result;
}

namespace {

// Keeps [0, TailStart) shortened from its end, then "..." and the rest: the longest head, cut
// at a cluster boundary, with which the whole fits, or no head at all. A longer head never
// makes the line narrower (advances and tab stops only grow), so halving the candidates finds
// it with a few measurements even in a caption of a hundred thousand characters.
Elision ElideBefore(std::string_view Line, std::size_t TailStart, int MaxWidth, int TabWidth,
                    const TextMeasurer& Measure) {
  if (LineExtent(Line, TabWidth, Measure) <= MaxWidth) return {Line.size(), Line.size(), false};
  // The ends a head can have, longest first: the cluster boundaries before the tail, so the
  // cut never parts a letter from its marks.
  std::vector<std::size_t> HeadEnds;
  for (std::size_t End = 0; End < TailStart; End = NextClusterBoundary(Line, End))
    HeadEnds.push_back(End);
  std::reverse(HeadEnds.begin(), HeadEnds.end());
  const auto Fits = [&](std::size_t HeadEnd) {
    return LineExtent(ApplyElision(Line, {HeadEnd, TailStart, true}), TabWidth, Measure) <=
           MaxWidth;
  };
  // The first candidate that fits; the shortest head (none) when none does.
  const auto Found = std::partition_point(HeadEnds.begin(), HeadEnds.end(),
                                          [&](std::size_t HeadEnd) { return !Fits(HeadEnd); });
  return {Found == HeadEnds.end() ? 0 : *Found, TailStart, true};
}

// Where an underlined byte of a line ends up after the cut, or -1 when the cut dropped it.
std::ptrdiff_t MapThroughElision(std::ptrdiff_t Byte, const Elision& Cut) {
  if (Byte < 0 || !Cut.Dots) return Byte;
  const auto Head = static_cast<std::ptrdiff_t>(Cut.HeadEnd);
  const auto Tail = static_cast<std::ptrdiff_t>(Cut.TailStart);
  if (Byte < Head) return Byte;
  if (Byte >= Tail) return Head + static_cast<std::ptrdiff_t>(Ellipsis.size()) + Byte - Tail;
  return -1;
}

// The first accelerator mark inside Piece, as an offset from its start.
std::ptrdiff_t FirstMarkIn(const std::vector<std::size_t>& Marks, const TextRange& Piece) {
  for (const std::size_t Mark : Marks)
    if (Mark >= Piece.Begin && Mark < Piece.End)
      return static_cast<std::ptrdiff_t>(Mark - Piece.Begin);
  return -1;
}

} // namespace

Elision EndEllipsis(std::string_view Line, int MaxWidth, int TabWidth,
                    const TextMeasurer& Measure) {
  return ElideBefore(Line, Line.size(), MaxWidth, TabWidth, Measure);
}

Elision PathEllipsis(std::string_view Line, int MaxWidth, int TabWidth,
                     const TextMeasurer& Measure) {
  const std::size_t Separator = Line.find_last_of("\\/");
  return ElideBefore(Line, Separator == std::string_view::npos ? Line.size() : Separator, MaxWidth,
                     TabWidth, Measure);
}

int LineLeft(const RECT& Rect, UINT Format, int Width) {
  if (Format & DT_CENTER) return (Rect.left + Rect.right - Width) / 2;
  if (Format & DT_RIGHT) return Rect.right - Width;
  return Rect.left;
}

int TextTop(const RECT& Rect, UINT Format, int Height) {
  if (!(Format & DT_SINGLELINE)) return Rect.top;
  if (Format & DT_VCENTER) return Rect.top + (Rect.bottom - Rect.top) / 2 - Height / 2;
  if (Format & DT_BOTTOM) return Rect.bottom - Height;
  return Rect.top;
}

TextLayout LayoutText(std::string_view Text, const RECT& Rect, UINT Format,
                      const TextMeasurer& Measure) {
  const bool SingleLine = Format & DT_SINGLELINE;
  const bool Wrap = !SingleLine && (Format & DT_WORDBREAK);
  const int MaxWidth = Rect.right - Rect.left;
  TextLayout Layout;
  Layout.TabWidth = TabStopWidth(Format & DT_EXPANDTABS, Measure);

  const std::vector<std::string_view> Paragraphs =
      SingleLine ? std::vector<std::string_view>{Text} : SplitLines(Text);
  for (const std::string_view Paragraph : Paragraphs) {
    const PrefixedText Resolved = Format & DT_NOPREFIX ? PrefixedText{std::string(Paragraph), {}}
                                                       : ResolvePrefixes(Paragraph);
    const std::vector<TextRange> Pieces =
        Wrap ? WrapWords(Resolved.Text, MaxWidth, Layout.TabWidth, Measure)
             : std::vector<TextRange>{{0, Resolved.Text.size()}};
    for (const TextRange& Piece : Pieces) {
      const std::string_view Line =
          std::string_view(Resolved.Text).substr(Piece.Begin, Piece.End - Piece.Begin);
      Elision Cut{Line.size(), Line.size(), false};
      if (Format & DT_PATH_ELLIPSIS) Cut = PathEllipsis(Line, MaxWidth, Layout.TabWidth, Measure);
      if ((Format & DT_END_ELLIPSIS) &&
          LineExtent(ApplyElision(Line, Cut), Layout.TabWidth, Measure) > MaxWidth) {
        Cut = EndEllipsis(Line, MaxWidth, Layout.TabWidth, Measure);
      }
      LaidOutLine Laid;
      Laid.Text = ApplyElision(Line, Cut);
      Laid.Width = LineExtent(Laid.Text, Layout.TabWidth, Measure);
      Laid.UnderlinedByte = MapThroughElision(FirstMarkIn(Resolved.Marks, Piece), Cut);
      Layout.Lines.push_back(std::move(Laid));
    }
  }

  const int TotalHeight = static_cast<int>(Layout.Lines.size()) * Measure.LineHeight;
  const int Top = TextTop(Rect, Format, TotalHeight);
  int Widest = 0;
  for (std::size_t I = 0; I < Layout.Lines.size(); ++I) {
    LaidOutLine& Line = Layout.Lines[I];
    Line.X = LineLeft(Rect, Format, Line.Width);
    Line.Y = Top + static_cast<int>(I) * Measure.LineHeight;
    Widest = std::max(Widest, Line.Width);
  }
  // Wrapped text keeps the rectangle's width unless a word is wider; anything else is as
  // wide as its widest line.
  const int BoundsWidth = Wrap && Layout.Lines.size() > 1 ? std::max(MaxWidth, Widest) : Widest;
  Layout.Bounds = RECT{Rect.left, Rect.top, Rect.left + BoundsWidth, Rect.top + TotalHeight};
  Layout.Height = Top + TotalHeight - Rect.top;
  return Layout;
}

} // namespace kv::text
