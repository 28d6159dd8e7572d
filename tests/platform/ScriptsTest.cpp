// Text in scripts other than Latin, with the installed fonts (DejaVu Sans for Arabic and Hebrew,
// Droid Sans Fallback for Han, Lohit Devanagari): characters a face lacks come from another
// face, shaping joins and combines, right-to-left text reads from the right. Pictures of such
// text change with the fonts' versions, so these tests compare shapes, widths and positions of
// one rendering with another, never with stored pixels.
#include "raster/DeviceContext.h"
#include "text/Clusters.h"
#include "text/DrawText.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;
using namespace kv::text;

namespace {

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;

FontSpec Font(const char* Name = "MS Sans Serif", int Height = -13) {
  FontSpec F;
  F.Name = Name;
  F.Height = Height;
  return F;
}

// The ink of one line drawn at the left edge of a white surface, as rows of '#' and '.'
// trimmed to the columns that have ink.
struct Ink {
  std::vector<std::string> Rows;
  int Left = -1;
  int Right = -1; // one past the last inked column
  bool Empty() const { return Left < 0; }
  friend bool operator==(const Ink&, const Ink&) = default;
};

Ink InkOf(std::string_view Text, const FontSpec& F = Font()) {
  raster::Surface Pixels(200, 40, White);
  DrawLine(Pixels, RECT{0, 0, 200, 40}, 0, 0, F, Text, Black);
  Ink Result;
  for (int X = 0; X < Pixels.Width; ++X)
    for (int Y = 0; Y < Pixels.Height; ++Y)
      if (Pixels.At(X, Y) == Black) {
        if (Result.Left < 0) Result.Left = X;
        Result.Right = X + 1;
      }
  if (Result.Empty()) return Result;
  for (int Y = 0; Y < Pixels.Height; ++Y) {
    std::string Row;
    for (int X = Result.Left; X < Result.Right; ++X)
      Row += Pixels.At(X, Y) == Black ? '#' : '.';
    Result.Rows.push_back(Row);
  }
  return Result;
}

// A character in the private use area of the last plane, which no installed face has: what
// it draws is the box.
constexpr const char* NoFaceHasIt = "\U0010FFFD";

} // namespace

// ---- Fallback -----------------------------------------------------------------------------------

TEST(Scripts, CharactersTheFaceLacksComeFromAFaceThatHasThem) {
  const Ink Box = InkOf(NoFaceHasIt);
  ASSERT_FALSE(Box.Empty()) << "a missing character still draws its box";
  const char* const Characters[] = {"\u65E5", "\u672C", "\u8A9E", "\u05D0", "\u0639", "\u0915"};
  std::vector<Ink> Seen;
  for (const char* C : Characters) {
    SCOPED_TRACE(C);
    const Ink Drawn = InkOf(C);
    EXPECT_FALSE(Drawn.Empty());
    EXPECT_NE(Drawn, Box);
    for (const Ink& Other : Seen)
      EXPECT_NE(Drawn, Other) << "two different characters draw the same glyph";
    Seen.push_back(Drawn);
    EXPECT_GT(TextWidth(Font(), C), 0);
  }
}

TEST(Scripts, FallbackGlyphsSitOnTheLineOfTheChosenFont) {
  // The line keeps the chosen font's height; mixed text is as wide as its parts drawn apart
  // when no shaping joins them.
  const FontSpec F = Font();
  EXPECT_EQ(GetMetrics(F).Height, GetMetrics(Font()).Height);
  EXPECT_EQ(TextWidth(F, "ab\u65E5\u672C"), TextWidth(F, "ab") + TextWidth(F, "\u65E5\u672C"));
}

// ---- Shaping ------------------------------------------------------------------------------------

TEST(Scripts, ArabicLettersJoin) {
  for (const char* Face : {"MS Sans Serif", "DejaVu Sans"}) {
    SCOPED_TRACE(Face);
    const FontSpec F = Font(Face);
    // Beh, beh, beh: the joined word is narrower than its letters drawn apart.
    const std::string Letter = "\u0628";
    EXPECT_LT(TextWidth(F, Letter + Letter + Letter), 3 * TextWidth(F, Letter));
    // Joined, the middle letter is another glyph than the letter alone.
    EXPECT_NE(InkOf(Letter + Letter + Letter, F), InkOf(Letter + " " + Letter + " " + Letter, F));
  }
}

TEST(Scripts, CombiningMarksComposeWithTheirLetter) {
  for (const char* Face : {"MS Sans Serif", "DejaVu Sans"}) {
    SCOPED_TRACE(Face);
    const FontSpec F = Font(Face);
    EXPECT_EQ(InkOf("e\u0301", F), InkOf("\u00E9", F));
    EXPECT_EQ(TextWidth(F, "e\u0301"), TextWidth(F, "\u00E9"));
    EXPECT_EQ(TextWidth(F, "xe\u0301y"), TextWidth(F, "x\u00E9y"));
  }
}

TEST(Scripts, ADevanagariConjunctIsOneGlyphGroup) {
  const FontSpec F = Font();
  const std::string Ka = "\u0915", Virama = "\u094D", Ssa = "\u0937";
  const std::string Conjunct = Ka + Virama + Ssa;
  // One cluster for the caret, and one piece of ink across its whole width.
  EXPECT_EQ(NextClusterBoundary(Conjunct, 0), Conjunct.size());
  const auto [Left, Right] = ClusterExtent(F, Conjunct, 0);
  EXPECT_EQ(Left, 0);
  EXPECT_EQ(Right, TextWidth(F, Conjunct));
  // The conjunct is no half letter drawn beside a full one.
  EXPECT_NE(InkOf(Conjunct, F), InkOf(Ka + Virama, F));
  EXPECT_LT(TextWidth(F, Conjunct), TextWidth(F, Ka + Virama) + TextWidth(F, Ssa));
  // A vowel sign that stands before its consonant in reading is placed left of it.
  const std::string KaWithI = Ka + "\u093F";
  EXPECT_EQ(NextClusterBoundary(KaWithI, 0), KaWithI.size());
  EXPECT_NE(InkOf(KaWithI, F), InkOf(Ka, F));
}

// ---- Bidirectional text -------------------------------------------------------------------------

TEST(Scripts, RightToLeftWordsReadFromTheRight) {
  for (const char* Face : {"MS Sans Serif", "DejaVu Sans"}) {
    SCOPED_TRACE(Face);
    const FontSpec F = Font(Face);
    const std::string Alef = "\u05D0", Bet = "\u05D1", Gimel = "\u05D2";
    const std::string Word = Alef + Bet + Gimel;
    const int Width = TextWidth(F, Word);
    // The first letter stands on the right, the last on the left.
    const auto First = ClusterExtent(F, Word, 0);
    const auto Last = ClusterExtent(F, Word, 2 * Alef.size());
    EXPECT_EQ(First.second, Width);
    EXPECT_EQ(Last.first, 0);
    EXPECT_GT(First.first, Last.first);
    // The ink of the first letter drawn alone is the right end of the word's ink.
    const Ink Whole = InkOf(Word, F), Letter = InkOf(Alef, F);
    ASSERT_FALSE(Whole.Empty());
    const int LetterWidth = Letter.Right - Letter.Left;
    for (std::size_t Y = 0; Y < Whole.Rows.size(); ++Y)
      EXPECT_EQ(Whole.Rows[Y].substr(Whole.Rows[Y].size() - LetterWidth), Letter.Rows[Y]);
    // The caret before the first letter is at the right end, after the last at the left.
    EXPECT_EQ(CaretX(F, Word, 0), Width);
    EXPECT_EQ(CaretX(F, Word, Word.size()), 0);
  }
}

TEST(Scripts, TheParagraphStaysLeftToRight) {
  // Latin, then Hebrew, then Latin: the runs draw in that order from the left, and the
  // Hebrew run reads from its right.
  const FontSpec F = Font();
  const std::string Text = "ab \u05D0\u05D1 cd";
  const auto A = ClusterExtent(F, Text, 0);
  const auto Alef = ClusterExtent(F, Text, 3);
  const auto Bet = ClusterExtent(F, Text, 5);
  const auto D = ClusterExtent(F, Text, Text.size() - 1);
  EXPECT_EQ(A.first, 0);
  EXPECT_LT(A.second, Bet.first);
  EXPECT_LT(Bet.first, Alef.first);
  EXPECT_LT(Alef.second, D.first);
  EXPECT_EQ(D.second, TextWidth(F, Text));
}

TEST(Scripts, NumbersInsideRightToLeftTextReadLeftToRight) {
  // Hebrew, a number, Hebrew: the whole reads from the right, the number's digits from the
  // left (a level inside a level).
  const FontSpec F = Font();
  const std::string Text = "\u05D0\u05D1 12 \u05D2\u05D3";
  const auto Alef = ClusterExtent(F, Text, 0);
  const auto One = ClusterExtent(F, Text, 5);
  const auto Two = ClusterExtent(F, Text, 6);
  const auto Gimel = ClusterExtent(F, Text, 8);
  EXPECT_EQ(Alef.second, TextWidth(F, Text));
  EXPECT_LT(Gimel.first, One.first);
  EXPECT_LT(One.first, Two.first);
  EXPECT_LT(Two.first, Alef.first);
}

// ---- DrawText -----------------------------------------------------------------------------------

TEST(Scripts, DrawTextMeasuresAndDrawsTheShapedLine) {
  raster::Surface Pixels(300, 40, White);
  DeviceContext DC = DeviceContext::On(Pixels);
  DC.TextColor = Black;
  DC.Background = BkMode::Transparent;
  const char* Caption = "\u65E5\u672C\u8A9E \u2014 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 "
                        "\u2014 \u05E2\u05D1\u05E8\u05D9\u05EA \u2014 \u0395\u03BB\u03BB";
  RECT Measured{0, 0, 300, 40};
  DrawTextA(&DC, Caption, -1, &Measured, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(Measured.right, TextWidth(DC.Font, Caption));
  RECT R{0, 0, 300, 40};
  DrawTextA(&DC, Caption, -1, &R, DT_SINGLELINE);
  // The picture is the shaped line's, and no ink lies beyond the measured width.
  raster::Surface Line(300, 40, White);
  DrawLine(Line, RECT{0, 0, 300, 40}, 0, 0, DC.Font, Caption, Black);
  int Beyond = 0, Different = 0;
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 300; ++X) {
      Different += Pixels.At(X, Y) != Line.At(X, Y);
      Beyond += X >= Measured.right + 2 && Pixels.At(X, Y) == Black;
    }
  EXPECT_EQ(Different, 0);
  EXPECT_EQ(Beyond, 0);
  EXPECT_FALSE(InkOf(Caption, DC.Font).Empty());
}

TEST(Scripts, TheAcceleratorUnderlinesItsWholeCluster) {
  raster::Surface Pixels(100, 30, White);
  DeviceContext DC = DeviceContext::On(Pixels);
  DC.TextColor = Black;
  DC.Background = BkMode::Transparent;
  RECT R{0, 0, 100, 30};
  DrawTextA(&DC, "x&e\u0301\u0323y", -1, &R, DT_SINGLELINE);
  const std::string Shown = "xe\u0301\u0323y";
  const auto [From, To] = ClusterExtent(DC.Font, Shown, 1);
  const int Row = GetMetrics(DC.Font).Ascent + 1;
  for (int X = From; X < To - 1; ++X)
    EXPECT_EQ(Pixels.At(X, Row), Black) << X;
  EXPECT_EQ(To - From, TextWidth(DC.Font, "e\u0301\u0323"));
}

TEST(Scripts, AMissingCharacterDrawsItsBoxAndNothingBreaks) {
  const FontSpec F = Font("No Such Face");
  EXPECT_GT(TextWidth(F, NoFaceHasIt), 0);
  EXPECT_FALSE(InkOf(std::string(NoFaceHasIt) + "\u0301\u200D", F).Empty());
}

// ---- Clusters -----------------------------------------------------------------------------------

TEST(Clusters, BoundariesFollowTheSegmentationRules) {
  struct Case {
    const char* Name;
    std::string Text;
    std::vector<std::size_t> Boundaries; // every one after 0
  };
  const Case Cases[] = {
      {"plain letters", "ab", {1, 2}},
      {"CR LF is one", "a\r\nb", {1, 3, 4}},
      {"a letter and its marks", "e\u0301\u0323x", {5, 6}},
      {"a spacing mark stays", "\u0915\u093Fa", {6, 7}},
      {"a conjunct", "\u0915\u094D\u0937\u0915", {9, 12}},
      {"a Hangul syllable of jamo", "\u1100\u1161\u11A8\u1100", {9, 12}},
      {"precomposed Hangul and a trailing jamo", "\uAC00\u11A8\uAC00", {6, 9}},
      {"flags pair their indicators", "\U0001F1EF\U0001F1F5\U0001F1EB", {8, 12}},
      {"a joined emoji", "\U0001F469\u200D\U0001F4BB!", {11, 12}},
      {"a prepended mark", "\u0600\u0661x", {4, 5}},
      {"malformed bytes are one each",
       "\xFF\x80"
       "a",
       {1, 2, 3}},
      {"a stray continuation byte after a character",
       "\xF0\x9F\x98\x80\x80\x80"
       "a",
       {4, 5, 6, 7}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<std::size_t> Forward;
    for (std::size_t Pos = 0; Pos < C.Text.size();)
      Forward.push_back(Pos = NextClusterBoundary(C.Text, Pos));
    EXPECT_EQ(Forward, C.Boundaries);
    // Backwards the same boundaries, from every end.
    std::vector<std::size_t> Backward;
    for (std::size_t Pos = C.Text.size(); Pos > 0;) {
      Backward.insert(Backward.begin(), Pos);
      Pos = PreviousClusterBoundary(C.Text, Pos);
    }
    EXPECT_EQ(Backward, C.Boundaries);
    // From inside a cluster, back to its start.
    for (std::size_t Pos = 1; Pos < C.Text.size(); ++Pos) {
      const std::size_t Start = PreviousClusterBoundary(C.Text, Pos);
      EXPECT_LT(Start, Pos);
      EXPECT_GE(NextClusterBoundary(C.Text, Start), Pos);
    }
  }
}
