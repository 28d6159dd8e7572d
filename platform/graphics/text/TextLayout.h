#pragma once
// The geometry behind DrawTextA, apart from any font: line breaks, word wrap, accelerator
// prefixes, tab stops, ellipsis and the positions of the lines in the formatting rectangle.
// Everything here measures through a TextMeasurer, so tests can lay text out with a fake font.

#include "Win32Types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::text {

// What layout needs of a font: the advance width of plain text (no tabs, no prefixes) and two
// metrics.
struct TextMeasurer {
  std::function<int(std::string_view)> Width;
  int LineHeight = 0;
  int AveCharWidth = 0;
};

// Text with its accelerator prefixes resolved: "&&" became "&", "&x" became "x" with the byte
// offset of x in Marks, and a lone "&" at the end stays as it is.
struct PrefixedText {
  std::string Text;
  std::vector<std::size_t> Marks;
};
PrefixedText ResolvePrefixes(std::string_view Text);

// The lines of a text: CR LF, LF CR, CR and LF each end one. A text that ends with a break has
// no empty line after it; an empty text has no lines at all.
std::vector<std::string_view> SplitLines(std::string_view Text);

// The distance between tab stops, or 0 when tabs are not expanded.
inline int TabStopWidth(bool ExpandTabs, const TextMeasurer& Measure) {
  return ExpandTabs ? 8 * Measure.AveCharWidth : 0;
}

// Walks Line in the runs between tabs, calling Visit(Run, X) with each run's offset from the
// line start, and returns the width of the whole line. With TabWidth 0 a tab is an ordinary
// character for the measurer. StartX continues a line that already is that wide: tab stops
// still count from the line start.
template <class Visitor>
int ForEachTabRun(std::string_view Line, int TabWidth, const TextMeasurer& Measure, Visitor&& Visit,
                  int StartX = 0) {
  int X = StartX;
  std::size_t RunStart = 0;
  for (std::size_t I = 0; I <= Line.size(); ++I) {
    const bool AtTab = I < Line.size() && Line[I] == '\t' && TabWidth > 0;
    if (!AtTab && I < Line.size()) continue;
    const std::string_view Run = Line.substr(RunStart, I - RunStart);
    Visit(Run, X);
    X += Measure.Width(Run);
    if (AtTab) X = (X / TabWidth + 1) * TabWidth;
    RunStart = I + 1;
  }
  return X;
}

// The width of one line with its tabs expanded; with StartX, of a line that already is that
// wide and goes on with Line.
inline int LineExtent(std::string_view Line, int TabWidth, const TextMeasurer& Measure,
                      int StartX = 0) {
  return ForEachTabRun(
      Line, TabWidth, Measure, [](std::string_view, int) {}, StartX);
}

// Breaks a line between words (at blanks, and around each Han or kana character, which are
// written without blanks) so that each piece fits MaxWidth; a word wider than that stays whole
// on its own piece, and a word's letters keep their marks. The blanks at a break belong to neither
// piece. Returns the pieces as [begin, end) byte ranges of Line; an empty line gives one empty
// piece.
struct TextRange {
  std::size_t Begin = 0;
  std::size_t End = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};
std::vector<TextRange> WrapWords(std::string_view Line, int MaxWidth, int TabWidth,
                                 const TextMeasurer& Measure);

// A line shortened to fit: its bytes [0, HeadEnd), then "..." when Dots, then [TailStart, end).
struct Elision {
  std::size_t HeadEnd = 0;
  std::size_t TailStart = 0;
  bool Dots = false;
};
inline constexpr std::string_view Ellipsis = "...";

// Drops characters from the end and appends "..." until the line fits ("..." alone when nothing
// does). A line that fits is kept whole.
Elision EndEllipsis(std::string_view Line, int MaxWidth, int TabWidth, const TextMeasurer& Measure);
// Puts "..." before the last "\" or "/" and drops characters to its left until the line fits;
// without a separator the end of the line counts as one, which makes it an end ellipsis.
Elision PathEllipsis(std::string_view Line, int MaxWidth, int TabWidth,
                     const TextMeasurer& Measure);
std::string ApplyElision(std::string_view Line, const Elision& Cut);

// Where a line of Width starts across the rectangle, and where the first of Height pixels of
// lines starts down it.
int LineLeft(const RECT& Rect, UINT Format, int Width);
int TextTop(const RECT& Rect, UINT Format, int Height);

struct LaidOutLine {
  std::string Text; // what is drawn: prefixes resolved, ellipsis applied, tabs still in
  int X = 0;        // top-left of the line's cell, in the rectangle's coordinates
  int Y = 0;
  int Width = 0;                      // tabs expanded
  std::ptrdiff_t UnderlinedByte = -1; // the accelerator character's offset in Text, or -1
};

struct TextLayout {
  std::vector<LaidOutLine> Lines;
  int TabWidth = 0;
  RECT Bounds{};  // what DT_CALCRECT gives back
  int Height = 0; // DrawTextA's result: from the rectangle's top to the bottom of the text
};

// Lays Text out in Rect by the DT_ flags of Format.
TextLayout LayoutText(std::string_view Text, const RECT& Rect, UINT Format,
                      const TextMeasurer& Measure);

} // namespace kv::text
