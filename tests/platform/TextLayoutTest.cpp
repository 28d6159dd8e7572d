// Text layout with a fake font: every character 6 pixels wide, lines 13 high, tab stops every
// 40 pixels. The numbers in the expectations follow from that.
#include "text/TextLayout.h"
#include "text/DrawText.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;
using namespace kv::text;

namespace {

constexpr int CharWidth = 6;
constexpr int LineHeight = 13;

int FakeWidth(std::string_view Text) {
  int Chars = 0;
  for (std::size_t Pos = 0; Pos < Text.size(); ++Chars)
    NextCodePoint(Text, Pos);
  return Chars * CharWidth;
}

const TextMeasurer Fake{FakeWidth, LineHeight, 5};

std::vector<std::string> LineTexts(const TextLayout& Layout) {
  std::vector<std::string> Texts;
  for (const LaidOutLine& Line : Layout.Lines)
    Texts.push_back(Line.Text);
  return Texts;
}

TextLayout Lay(std::string_view Text, RECT Rect, UINT Format) {
  return LayoutText(Text, Rect, Format, Fake);
}

} // namespace

TEST(TextLayout, MeasuringEmptyTextGivesNoLineUnlessSingleLine) {
  const TextLayout Multi = Lay("", {10, 20, 90, 80}, DT_CALCRECT);
  EXPECT_EQ(Multi.Bounds, (RECT{10, 20, 10, 20}));
  EXPECT_EQ(Multi.Height, 0);
  const TextLayout Single = Lay("", {10, 20, 90, 80}, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(Single.Bounds, (RECT{10, 20, 10, 20 + LineHeight}));
  EXPECT_EQ(Single.Height, LineHeight);
}

TEST(TextLayout, PrefixesResolveAndMarkTheFirstAcceleratorOfALine) {
  struct Case {
    const char* Text;
    const char* Shown;
    int Underlined;
  };
  const Case Cases[] = {
      {"&", "&", -1},        // a lone "&" at the end is drawn
      {"a&&b", "a&b", -1},   // a doubled one is one "&"
      {"&File", "File", 0},  //
      {"a&bc&d", "abcd", 1}, // only the first mark of a line
      {"ab&", "ab&", -1},    //
      {"&&&x", "&x", 1},     //
      {"&\xC3\xA4x", "\xC3\xA4x", 0},
  };
  for (const Case& C : Cases) {
    const TextLayout Layout = Lay(C.Text, {0, 0, 200, 20}, DT_SINGLELINE);
    ASSERT_EQ(Layout.Lines.size(), 1u) << C.Text;
    EXPECT_EQ(Layout.Lines[0].Text, C.Shown) << C.Text;
    EXPECT_EQ(Layout.Lines[0].UnderlinedByte, C.Underlined) << C.Text;
  }
  const TextLayout Raw = Lay("a&&b&c", {0, 0, 200, 20}, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(Raw.Lines[0].Text, "a&&b&c");
  EXPECT_EQ(Raw.Lines[0].UnderlinedByte, -1);
}

TEST(TextLayout, MeasuringPrefixedTextCountsWhatIsShown) {
  EXPECT_EQ(Lay("&", {0, 0, 0, 0}, DT_CALCRECT).Bounds, (RECT{0, 0, 6, 13}));
  EXPECT_EQ(Lay("a&&b", {0, 0, 0, 0}, DT_CALCRECT).Bounds, (RECT{0, 0, 18, 13}));
  EXPECT_EQ(Lay("&OK", {4, 2, 0, 0}, DT_CALCRECT | DT_CENTER).Bounds, (RECT{4, 2, 16, 15}));
}

TEST(TextLayout, EachLineBreakEndsOneLine) {
  struct Case {
    const char* Text;
    std::vector<std::string> Lines;
  };
  const Case Cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(LineTexts(Lay(C.Text, {0, 0, 100, 100}, DT_LEFT)), C.Lines) << C.Text;
  // A single line keeps its breaks as characters of the line.
  EXPECT_EQ(LineTexts(Lay("a\r\nb", {0, 0, 100, 100}, DT_SINGLELINE | DT_WORDBREAK)),
            std::vector<std::string>{"a\r\nb"});
}

TEST(TextLayout, MeasuringSeveralLinesStacksThem) {
  const TextLayout Layout = Lay("a\nbb&c", {3, 4, 5, 6}, DT_CALCRECT);
  EXPECT_EQ(Layout.Bounds, (RECT{3, 4, 3 + 18, 4 + 26}));
  EXPECT_EQ(Layout.Height, 26);
  EXPECT_EQ(Layout.Lines[1].Y, 4 + 13);
}

TEST(TextLayout, WordBreakFillsLinesAndKeepsWideWordsWhole) {
  struct Case {
    const char* Text;
    int Width;
    std::vector<std::string> Lines;
  };
  const Case Cases[] = {
      {"one two three", 45, {"one two", "three"}},
      {"one two three", 10, {"one", "two", "three"}},
      {"a verylongword b", 30, {"a", "verylongword", "b"}},
      {"  ab cd", 30, {"  ab", "cd"}},   // leading blanks are text
      {"ab    cd   ", 20, {"ab", "cd"}}, // blanks at a break vanish
      {"one two", 100, {"one two"}},
      {"a&bc d&e", 24, {"abc", "de"}},
      {"x\nyy zz", 20, {"x", "yy", "zz"}},
      // Han and kana break between any two.
      {"\u65E5\u672C\u8A9E\u3067\u3059", 13, {"\u65E5\u672C", "\u8A9E\u3067", "\u3059"}},
      {"ab\u65E5\u672C", 20, {"ab\u65E5", "\u672C"}},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(LineTexts(Lay(C.Text, {0, 0, C.Width, 100}, DT_WORDBREAK)), C.Lines) << C.Text;
  // The mark of the second line is that line's own first one.
  const TextLayout Marked = Lay("a&bc d&e", {0, 0, 24, 100}, DT_WORDBREAK);
  EXPECT_EQ(Marked.Lines[0].UnderlinedByte, 1);
  EXPECT_EQ(Marked.Lines[1].UnderlinedByte, 1);
}

TEST(TextLayout, MeasuringWrappedTextKeepsTheWidthUnlessAWordIsWider) {
  EXPECT_EQ(Lay("one two three", {0, 0, 45, 0}, DT_CALCRECT | DT_WORDBREAK).Bounds,
            (RECT{0, 0, 45, 26}));
  EXPECT_EQ(Lay("a verylongword b", {0, 0, 30, 0}, DT_CALCRECT | DT_WORDBREAK).Bounds,
            (RECT{0, 0, 72, 39}));
  // One line is as wide as its text.
  EXPECT_EQ(Lay("one two", {0, 0, 100, 0}, DT_CALCRECT | DT_WORDBREAK).Bounds,
            (RECT{0, 0, 42, 13}));
}

TEST(TextLayout, EndEllipsisDropsCharactersFromTheEnd) {
  struct Case {
    const char* Text;
    int Width;
    const char* Shown;
  };
  const Case Cases[] = {
      {"abcdef", 36, "abcdef"}, // fits exactly
      {"abcdefg", 36, "abc..."},
      {"abcdefg", 10, "..."},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9Fxy", 30, "\xC3\xA4\xC3\xB6..."}, // whole characters
      // Whole clusters: a letter keeps its combining marks, a conjunct stays whole.
      {"e\u0301e\u0301e\u0301x", 30, "e\u0301..."},
      {"e\u0301e\u0301e\u0301x", 24, "..."},
      {"\u0915\u094D\u0937\u0915\u094D\u0937x", 36, "\u0915\u094D\u0937..."},
      {"\u0915\u094D\u0937\u0915\u094D\u0937x", 30, "..."},
  };
  for (const Case& C : Cases) {
    const TextLayout Layout = Lay(C.Text, {0, 0, C.Width, 20}, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(Layout.Lines[0].Text, C.Shown) << C.Text;
  }
}

TEST(TextLayout, PathEllipsisKeepsTheLastPartOfThePath) {
  struct Case {
    const char* Text;
    int Width;
    UINT Extra;
    const char* Shown;
  };
  const Case Cases[] = {
      {"C:\\dir\\sub\\file.txt", 200, 0, "C:\\dir\\sub\\file.txt"},
      {"C:\\dir\\sub\\file.txt", 84, 0, "C:...\\file.txt"},
      {"/usr/share/doc/readme", 90, 0, "/usr/.../readme"},
      {"abcdefg", 36, 0, "abc..."},                           // no separator: the end goes
      {"ab\\verylongname", 30, 0, "...\\verylongname"},       // too wide even so
      {"ab\\verylongname", 30, DT_END_ELLIPSIS, "ab..."},     // then the end ellipsis decides
      {"/home/user/verylongname", 30, 0, ".../verylongname"}, // the same with slashes
      // Whichever separator comes last ends the head; the start keeps what fits.
      {"C:\\dir/sub\\file.txt", 84, 0, "C:...\\file.txt"},
      {"C:\\dir\\sub/file.txt", 90, 0, "C:\\.../file.txt"},
      {"dir\\", 18, 0, "...\\"}, // a separator at the end keeps only itself
  };
  for (const Case& C : Cases) {
    const TextLayout Layout =
        Lay(C.Text, {0, 0, C.Width, 20}, DT_SINGLELINE | DT_PATH_ELLIPSIS | C.Extra);
    EXPECT_EQ(Layout.Lines[0].Text, C.Shown) << C.Text;
  }
}

// Shortening and wrapping a line of a hundred thousand characters measures a bounded multiple
// of its length, not a multiple per character or per word.
TEST(TextLayout, LongLinesAreMeasuredInFewWalks) {
  long long Measured = 0;
  const TextMeasurer Counting{[&](std::string_view Run) {
                                Measured += static_cast<long long>(Run.size());
                                return FakeWidth(Run);
                              },
                              LineHeight, 5};
  std::string Words;
  for (int I = 0; I < 50000; ++I)
    Words += "a ";
  const std::string Path = std::string(100000, 'd') + "\\file.txt";
  struct Case {
    const std::string* Text;
    RECT Rect;
    UINT Format;
  };
  const Case Cases[] = {
      {&Words, {0, 0, 600, 20}, DT_SINGLELINE | DT_END_ELLIPSIS},
      {&Path, {0, 0, 600, 20}, DT_SINGLELINE | DT_PATH_ELLIPSIS},
      {&Words, {0, 0, 1000000, 20}, DT_WORDBREAK},
      {&Words, {0, 0, 60, 20}, DT_WORDBREAK | DT_END_ELLIPSIS},
  };
  for (const Case& C : Cases) {
    Measured = 0;
    const TextLayout Layout = LayoutText(*C.Text, C.Rect, C.Format, Counting);
    EXPECT_LE(Measured, 100 * static_cast<long long>(C.Text->size())) << C.Format;
    for (const LaidOutLine& Line : Layout.Lines)
      ASSERT_LE(Line.Width, std::max<int>(C.Rect.right, 2 * CharWidth)) << C.Format;
  }
}

TEST(TextLayout, AnAcceleratorFollowsItsCharacterThroughTheEllipsis) {
  struct Case {
    const char* Text;
    UINT Format;
    int Width;
    const char* Shown;
    int Underlined;
  };
  const Case Cases[] = {
      {"a&bcdefg", DT_END_ELLIPSIS, 36, "abc...", 1},
      {"abcde&fg", DT_END_ELLIPSIS, 36, "abc...", -1},
      {"C:\\dir\\sub\\&file.txt", DT_PATH_ELLIPSIS, 84, "C:...\\file.txt", 6},
      {"C:\\d&ir\\sub\\file.txt", DT_PATH_ELLIPSIS, 84, "C:...\\file.txt", -1},
  };
  for (const Case& C : Cases) {
    const TextLayout Layout = Lay(C.Text, {0, 0, C.Width, 20}, DT_SINGLELINE | C.Format);
    EXPECT_EQ(Layout.Lines[0].Text, C.Shown) << C.Text;
    EXPECT_EQ(Layout.Lines[0].UnderlinedByte, C.Underlined) << C.Text;
  }
}

TEST(TextLayout, LinesArePlacedByTheAlignmentFlags) {
  struct Case {
    RECT Rect;
    UINT Format;
    int X, Y, Height;
  };
  // "abc" is 18 wide and one line 13 high.
  const Case Cases[] = {
      {{0, 0, 100, 40}, DT_SINGLELINE, 0, 0, 13},
      {{0, 0, 100, 40}, DT_SINGLELINE | DT_VCENTER, 0, 14, 27},
      {{0, 0, 100, 40}, DT_SINGLELINE | DT_BOTTOM, 0, 27, 40},
      {{5, 3, 55, 30}, DT_SINGLELINE | DT_VCENTER | DT_CENTER, 21, 10, 20},
      {{5, 3, 55, 30}, DT_SINGLELINE | DT_RIGHT, 37, 3, 13},
      {{5, 3, 55, 30}, DT_VCENTER | DT_BOTTOM, 5, 3, 13}, // only with a single line
      {{0, 0, 10, 10}, DT_SINGLELINE | DT_CENTER | DT_VCENTER, -4, -1, 12},
  };
  for (const Case& C : Cases) {
    const TextLayout Layout = Lay("abc", C.Rect, C.Format);
    EXPECT_EQ(Layout.Lines[0].X, C.X) << C.Format;
    EXPECT_EQ(Layout.Lines[0].Y, C.Y) << C.Format;
    EXPECT_EQ(Layout.Height, C.Height) << C.Format;
  }
}

TEST(TextLayout, TabsStopEveryEightAverageCharacters) {
  struct Case {
    const char* Text;
    UINT Format;
    int Width;
  };
  const Case Cases[] = {
      {"a\tb", DT_EXPANDTABS, 46},
      {"abcdefgh\tb", DT_EXPANDTABS, 86},
      {"\t\tb", DT_EXPANDTABS, 86},
      {"a\tb", 0, 18}, // unexpanded, a tab is a character of the font
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Lay(C.Text, {0, 0, 200, 20}, C.Format).Lines[0].Width, C.Width) << C.Text;

  std::vector<std::pair<std::string, int>> Runs;
  ForEachTabRun("a\tbc\td", 40, Fake,
                [&](std::string_view Run, int X) { Runs.emplace_back(std::string(Run), X); });
  EXPECT_EQ(Runs, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"bc", 40}, {"d", 80}}));
}

TEST(TextLayout, Utf8WalkingSurvivesMalformedBytes) {
  struct Case {
    std::string Text;
    std::vector<char32_t> CodePoints;
  };
  const Case Cases[] = {
      {"a\xC3\xA4", {'a', 0xE4}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\x80z", {ReplacementChar, 'z'}},
      {"\xC3", {ReplacementChar}},                      // cut short
      {"\xC0\xAF", {ReplacementChar, ReplacementChar}}, // overlong
      // Every byte of a sequence that is no character reads on its own, by the same rule
      // as the form reader and the edit box.
      {"\xED\xA0\x80", {ReplacementChar, ReplacementChar, ReplacementChar}}, // a surrogate
      {"\xE0\x80\x80", {ReplacementChar, ReplacementChar, ReplacementChar}}, // overlong
      {"\xF4\x90\x80\x80z",
       {ReplacementChar, ReplacementChar, ReplacementChar, ReplacementChar, 'z'}},
      {"\xF5\x80", {ReplacementChar, ReplacementChar}}, // no lead byte
  };
  for (const Case& C : Cases) {
    std::vector<char32_t> Decoded;
    for (std::size_t Pos = 0; Pos < C.Text.size();)
      Decoded.push_back(NextCodePoint(C.Text, Pos));
    EXPECT_EQ(Decoded, C.CodePoints) << C.Text;
  }
  EXPECT_EQ(PreviousCodePointStart("a\xC3\xA4", 3), 1u);
  EXPECT_EQ(PreviousCodePointStart("a\x80", 2), 1u);
}

TEST(Utf8, PrintableEscapesControlCharactersAndMalformedBytes) {
  struct Case {
    std::string Text;
    std::string Shown;
  };
  const Case Cases[] = {
      {"plain Grüße \xE2\x82\xAC", "plain Grüße \xE2\x82\xAC"},
      {"\x1B[2J\a", "\\x1B[2J\\x07"},
      {"tab\there\n", "tab\\x09here\\x0A"},
      {"\xC2\x9B", "\\xC2\\x9B"}, // a control character of the C1 range
      {"\xFF\xC3", "\\xFF\\xC3"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"}, // U+FFFD itself is a character
  };
  for (const Case& C : Cases)
    EXPECT_EQ(kv::text::Printable(C.Text), C.Shown);
}
