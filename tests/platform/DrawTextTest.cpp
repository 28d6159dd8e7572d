// DrawTextA and the font engine with the installed fonts: metrics the form descriptions rely
// on, and pixels checked by colour.
#include "text/DrawText.h"
#include "raster/DeviceContext.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

using kv::DeviceContext;
using kv::raster::Surface;
using namespace kv;
using namespace kv::text;

namespace {

// Colours are 0xBBGGRR, so red is the low byte, matching clRed's value in the colour tests.
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Blue = 0xFF0000;

// A white surface with a context whose text is red on a transparent background.
struct Canvas {
  Surface Pixels;
  DeviceContext DC;
  // Text is red and the background transparent, so any pixel that is not white was drawn as text.
  explicit Canvas(int W = 120, int H = 40) : Pixels(W, H, White) {
    DC = DeviceContext::On(Pixels);
    DC.TextColor = Red;
    DC.Background = kv::BkMode::Transparent;
  }
  // A count of -1 takes the text up to its terminating zero; the rectangle is passed by value, so
  // DT_CALCRECT changes only the copy.
  int Draw(const char* Text, RECT R, UINT Format) { return DrawTextA(&DC, Text, -1, &R, Format); }
  int Count(std::uint32_t Color, RECT Area) const {
    int N = 0;
    for (int Y = Area.top; Y < Area.bottom; ++Y)
      for (int X = Area.left; X < Area.right; ++X)
        N += Pixels.At(X, Y) == Color;
    return N;
  }
  int Count(std::uint32_t Color) const { return Count(Color, {0, 0, Pixels.Width, Pixels.Height}); }
};

// A negative height gives the character height without internal leading: -11 plus the 2 pixels of
// leading makes the 13-pixel cell the tests below expect.
FontSpec Font(const char* Name, int Height = -11) {
  FontSpec F;
  F.Name = Name;
  F.Height = Height;
  return F;
}

} // namespace

TEST(FontEngine, TheDemoFontMeasuresThirteenPixelsHigh) {
  const FontMetrics M = GetMetrics(Font("MS Sans Serif"));
  EXPECT_EQ(M.Height, 13);
  EXPECT_EQ(M.Ascent + M.Descent, M.Height);
  EXPECT_EQ(M.InternalLeading, 2);
  EXPECT_GE(M.AveCharWidth, 4);
  EXPECT_LE(M.AveCharWidth, 7);
  EXPECT_GE(M.MaxCharWidth, M.AveCharWidth);
}

TEST(FontEngine, ClassicNamesMapToMetricCompatibleFaces) {
  const std::string Sample = "The quick brown fox 0123";
  // Equal widths for the sample show that these names reach faces with the same advances.
  const int Sans = TextWidth(Font("MS Sans Serif"), Sample);
  EXPECT_EQ(TextWidth(Font("Arial"), Sample), Sans);
  EXPECT_EQ(TextWidth(Font("arial"), Sample), Sans); // names are not case-sensitive
  EXPECT_NE(TextWidth(Font("Times New Roman"), Sample), Sans);
  // A monospaced face: every character has the same advance.
  EXPECT_EQ(TextWidth(Font("Courier New"), "iiii"), TextWidth(Font("Courier"), "WWWW"));
  // An unknown name still gives a usable font.
  EXPECT_GT(TextWidth(Font("No Such Face Anywhere"), Sample), 0);
  EXPECT_GT(GetMetrics(Font("")).Height, 0);
}

TEST(FontEngine, HeightsFollowTheClassicConvention) {
  struct Case {
    int Height;
    int MinCell, MaxCell;
  };
  // A negative height names the character height, so the cell is taller (-16 gives 18 to 20); a
  // positive one names the cell (20 gives 19 or 20), and 0 gives the default 13. INT_MIN and
  // INT_MAX must still give a cell within the listed bounds.
  const Case Cases[] = {
      {-11, 13, 13},        {-16, 18, 20},           {20, 19, 20}, {13, 12, 13}, {0, 13, 13},
      {INT_MIN, 100, 2000}, {INT_MAX, 100, INT_MAX}, {1, 1, 3},
  };
  for (const Case& C : Cases) {
    const FontMetrics M = GetMetrics(Font("Arial", C.Height));
    EXPECT_GE(M.Height, C.MinCell) << C.Height;
    EXPECT_LE(M.Height, C.MaxCell) << C.Height;
  }
}

TEST(FontEngine, BoldAndItalicChangeTheGlyphs) {
  FontSpec Bold = Font("MS Sans Serif");
  Bold.Bold = true;
  EXPECT_GT(TextWidth(Bold, "Hello"), TextWidth(Font("MS Sans Serif"), "Hello"));
  // Bold widens the glyphs but keeps the 13-pixel cell.
  EXPECT_EQ(GetMetrics(Bold).Height, 13);

  FontSpec Italic = Font("MS Sans Serif");
  Italic.Italic = true;
  Canvas Upright, Slanted;
  Upright.Draw("Hello", {0, 0, 120, 40}, 0);
  Slanted.DC.Font = Italic;
  Slanted.Draw("Hello", {0, 0, 120, 40}, 0);
  EXPECT_NE(Upright.Pixels.Pixels, Slanted.Pixels.Pixels);
}

TEST(DrawText, MeasuringGivesTheTextExtentAndDrawsNothing) {
  Canvas C;
  const int Width = TextWidth(C.DC.Font, "Hello");
  RECT R{5, 6, 5, 6};
  // DT_CALCRECT returns the line height and widens the rectangle from its left and top to fit the
  // text, drawing nothing.
  EXPECT_EQ(DrawTextA(&C.DC, "Hello", -1, &R, DT_CALCRECT), 13);
  EXPECT_EQ(R, (RECT{5, 6, 5 + Width, 6 + 13}));
  R = RECT{0, 0, 0, 0};
  EXPECT_EQ(DrawTextA(&C.DC, "Hello world", 5, &R, DT_CALCRECT | DT_SINGLELINE), 13);
  EXPECT_EQ(R.right, Width);
  EXPECT_EQ(C.Count(White), 120 * 40);
}

TEST(DrawText, TextPixelsAreExactlyTheTextColour) {
  Canvas C;
  const std::string Caption = "&Hello W\xC3\xB6rld";
  const std::string Before = Caption;
  EXPECT_EQ(C.Draw(Caption.c_str(), {0, 0, 120, 40}, DT_SINGLELINE), 13);
  // The caller's string, with its & prefix and two-byte UTF-8 letter, is left unchanged.
  EXPECT_EQ(Caption, Before);
  const int Ink = C.Count(Red);
  EXPECT_GT(Ink, 40);
  // Red and white together cover the canvas, so the text has no blended edge pixels.
  EXPECT_EQ(Ink + C.Count(White), 120 * 40);
  // Below the first line nothing is drawn.
  EXPECT_EQ(C.Count(Red, {0, 13, 120, 40}), 0);
}

TEST(DrawText, NothingIsDrawnOutsideTheClip) {
  const RECT Clip{10, 2, 40, 9};
  Canvas C;
  C.DC.Clip = Clip;
  C.DC.Background = kv::BkMode::Opaque;
  C.DC.BkColor = Blue;
  // DT_NOCLIP lifts only the formatting rectangle; the context's Clip still bounds both the blue
  // background and the red text.
  C.Draw("WWWWWWWWWWWWWWWW", {0, 0, 120, 40}, DT_NOCLIP);
  EXPECT_EQ(C.Count(White, Clip), 0); // the background and the text fill the clip
  EXPECT_EQ(C.Count(Red) + C.Count(Blue), C.Count(Red, Clip) + C.Count(Blue, Clip));
}

TEST(DrawText, TheFormattingRectangleClipsUnlessNoClip) {
  Canvas Clipped, Free;
  // Without DT_NOCLIP the 20-pixel rectangle cuts off the eight W's; with it they run on to the
  // right.
  Clipped.Draw("WWWWWWWW", {0, 0, 20, 13}, 0);
  Free.Draw("WWWWWWWW", {0, 0, 20, 13}, DT_NOCLIP);
  EXPECT_EQ(Clipped.Count(Red, {20, 0, 120, 40}), 0);
  EXPECT_GT(Clipped.Count(Red, {0, 0, 20, 13}), 0);
  EXPECT_GT(Free.Count(Red, {20, 0, 120, 40}), 0);
}

TEST(DrawText, OpaqueModeFillsEachLineBox) {
  Canvas C;
  C.DC.Background = kv::BkMode::Opaque;
  C.DC.BkColor = Blue;
  const int Wide = TextWidth(C.DC.Font, "Wide line");
  const int Short = TextWidth(C.DC.Font, "ab");
  C.Draw("Wide line\nab", {3, 4, 120, 40}, 0);
  // Each line's box is as wide as its own text and 13 high: the first spans rows 4 to 16, and the
  // second starts at row 17 and ends at x 3 + Short.
  EXPECT_EQ(C.Count(Blue) + C.Count(Red), Wide * 13 + Short * 13);
  EXPECT_EQ(C.Count(White, {3, 4, 3 + Wide, 17}), 0);
  EXPECT_EQ(C.Count(White, {3, 17, 3 + Short, 30}), 0);
  EXPECT_EQ(C.Pixels.At(3 + Short, 17), White);
}

TEST(DrawText, TheAcceleratorIsUnderlinedBelowTheBaseline) {
  const FontMetrics M = GetMetrics(FontSpec{});
  // The underline lies one row below the baseline and spans the first M's advance less one pixel.
  const int Row = M.Ascent + 1;
  const int Advance = TextWidth(FontSpec{}, "M");
  Canvas Prefixed, Doubled, Raw;
  Prefixed.Draw("&MM", {0, 0, 120, 40}, 0);
  // && draws a single & without underline, and DT_NOPREFIX draws & as a character, so neither
  // underlines.
  Doubled.Draw("&&MM", {0, 0, 120, 40}, 0);
  Raw.Draw("&MM", {0, 0, 120, 40}, DT_NOPREFIX);
  for (int X = 0; X < 120; ++X) {
    const bool Underlined = X < Advance - 1;
    EXPECT_EQ(Prefixed.Pixels.At(X, Row), Underlined ? Red : White) << X;
  }
  EXPECT_EQ(Doubled.Count(Red, {0, Row, 120, Row + 1}), 0);
  EXPECT_EQ(Raw.Count(Red, {0, Row, 120, Row + 1}), 0);
  // The prefix itself takes no room: "&MM" draws like "MM".
  Canvas Plain;
  Plain.Draw("MM", {0, 0, 120, 40}, 0);
  EXPECT_EQ(Plain.Count(Red, {0, 0, 120, Row}), Prefixed.Count(Red, {0, 0, 120, Row}));
}

TEST(DrawText, UnderlineAndStrikeOutRunUnderTheWholeText) {
  FontSpec Styled;
  Styled.Underline = true;
  Styled.StrikeOut = true;
  Canvas C;
  C.DC.Font = Styled;
  C.Draw("a b", {0, 0, 120, 40}, 0);
  const int Width = TextWidth(Styled, "a b");
  int FullRows = 0;
  for (int Y = 0; Y < 13; ++Y)
    FullRows += C.Count(Red, {0, Y, Width, Y + 1}) == Width;
  // Only the underline row and the strike-out row are red across the whole width, and no ink
  // reaches past it.
  EXPECT_EQ(FullRows, 2);
  EXPECT_EQ(C.Count(Red, {Width, 0, 120, 40}), 0);
}

TEST(DrawText, TheOriginMovesTheText) {
  Canvas Plain, Moved;
  Moved.DC.Origin = POINT{7, 3};
  Plain.Draw("Ok", {10, 10, 60, 30}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // Origin 7,3 shifts the drawing by that much, so the rectangle 10,10,60,30 less the origin gives
  // the same pixels.
  Moved.Draw("Ok", {3, 7, 53, 27}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EXPECT_EQ(Plain.Pixels.Pixels, Moved.Pixels.Pixels);
}

TEST(DrawText, VerticalCentringReturnsTheBottomOfTheText) {
  Canvas C;
  // The result is the bottom of the text measured from the rectangle's top: in a 30-pixel
  // rectangle the 13-pixel line starts 15 - 6 = 9 down, at y 19, and ends 22 down; DT_BOTTOM gives
  // the full 40.
  EXPECT_EQ(C.Draw("Ok", {0, 10, 50, 40}, DT_SINGLELINE | DT_VCENTER), 15 - 6 + 13);
  EXPECT_EQ(C.Count(Red, {0, 0, 120, 10 + 9}), 0);
  EXPECT_GT(C.Count(Red, {0, 19, 120, 32}), 0);
  EXPECT_EQ(C.Draw("Ok", {0, 0, 50, 40}, DT_SINGLELINE | DT_BOTTOM), 40);
}

TEST(DrawText, TabsAreExpandedToStops) {
  const FontMetrics M = GetMetrics(FontSpec{});
  Canvas C;
  C.Draw("\tI", {0, 0, 120, 40}, DT_EXPANDTABS);
  EXPECT_EQ(C.Count(Red, {0, 0, 8 * M.AveCharWidth, 40}), 0);
  EXPECT_GT(C.Count(Red, {8 * M.AveCharWidth, 0, 120, 40}), 0);
}

TEST(DrawText, BadArgumentsFailWithoutDrawing) {
  Canvas C;
  RECT R{0, 0, 50, 20};
  DeviceContext NoSurface;
  struct Case {
    HDC DC;
    const char* Text;
    int Count;
    RECT* Rect;
  };
  // A null context, null text, a count below -1, a null rectangle and a context without a surface
  // each return 0.
  const Case Cases[] = {
      {nullptr, "a", -1, &R},    {&C.DC, nullptr, -1, &R},  {&C.DC, "a", -2, &R},
      {&C.DC, "a", -1, nullptr}, {&NoSurface, "a", -1, &R},
  };
  for (const Case& K : Cases)
    EXPECT_EQ(DrawTextA(K.DC, K.Text, K.Count, K.Rect, 0), 0);
  RECT Huge{INT_MIN, 0, INT_MAX, 20};
  EXPECT_EQ(DrawTextA(&C.DC, "a", -1, &Huge, DT_CENTER), 0);
  // Null text with a count of 0 returns the line height of 13 and draws nothing, so the canvas
  // stays white.
  EXPECT_EQ(DrawTextA(&C.DC, nullptr, 0, &R, DT_SINGLELINE), 13);
  EXPECT_EQ(C.Count(White), 120 * 40);
}
