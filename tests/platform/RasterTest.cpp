// The classic pixel rules, checked as exact colours at exact pixels on small bitmaps.
#include "Graphics.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace kv;

namespace {

namespace raster = kv::raster;

// Picture() maps these two colours to '.' and '#', so tests that compare pictures draw in Ink on
// Paper.
constexpr TColor Paper = clWhite;
constexpr TColor Ink = clRed;

// A bitmap of the given size in Paper, with a canvas ready to draw.
struct Sheet {
  TBitmap Bitmap;
  // Filling the whole bitmap makes every pixel start as Paper; the brush is left Paper, so each
  // test sets its own brush colour before filling.
  Sheet(int W, int H) {
    Bitmap.SetSize(W, H);
    Canvas()->Brush()->SetColor(Paper);
    Canvas()->FillRect(Rect(0, 0, W, H));
  }
  TCanvas* Canvas() { return Bitmap.Canvas(); }
  // The canvas handle, for the Win32-style calls PatBlt and BitBlt.
  HDC DC() { return Canvas()->Handle(); }
  // Outside the bitmap this returns CLR_INVALID, as PixelsOutsideAreInvalidAndIgnored checks.
  TColor At(int X, int Y) { return Canvas()->Pixels(X, Y); }
  // The pixels of the sheet that are not Paper, as a picture of rows ('#' for Ink, '?' for
  // other colours).
  std::vector<std::string> Picture() {
    std::vector<std::string> Rows;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
      std::string Row;
      for (int X = 0; X < Bitmap.Width(); ++X) {
        const TColor C = At(X, Y);
        Row += C == Paper ? '.' : C == Ink ? '#' : '?';
      }
      Rows.push_back(Row);
    }
    return Rows;
  }
};

struct FillCase {
  const char* Name;
  TRect Given;
  // PtInRect is false for an empty rectangle, so such a case expects every pixel to stay Paper.
  TRect Painted; // empty: nothing painted
};

// gtest calls this to print the parameter in failure messages, showing the case name instead of
// raw bytes.
void PrintTo(const FillCase& C, std::ostream* OS) {
  *OS << C.Name;
}

class FillRectRule : public testing::TestWithParam<FillCase> {};

TEST_P(FillRectRule, PaintsExactlyTheCoveredPixels) {
  const FillCase& C = GetParam();
  Sheet S(12, 12);
  S.Canvas()->Brush()->SetColor(Ink);
  S.Canvas()->FillRect(C.Given);
  // All 144 pixels are checked, so a stray pixel anywhere fails, not only at the edges of the
  // expected rectangle.
  for (int Y = 0; Y < 12; ++Y)
    for (int X = 0; X < 12; ++X)
      EXPECT_EQ(S.At(X, Y), PtInRect(&C.Painted, Point(X, Y)) ? Ink : Paper)
          << C.Name << " at " << X << "," << Y;
}

// Traced case: {0, 10, 12, 9} paints only row 10, and {6, 2, 3, 4} paints columns 4 to 6, one
// right of 3 to 5. The INT_MIN and INT_MAX cases must be clipped to the 12 x 12 sheet without
// overflow. The name generator yields Case0 to Case7, because gtest names must be alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, FillRectRule,
    testing::Values(FillCase{"left and top in, right and bottom out", {2, 3, 6, 7}, {2, 3, 6, 7}},
                    FillCase{"empty width", {3, 3, 3, 8}, {}},
                    FillCase{"empty height", {3, 3, 8, 3}, {}},
                    // A rectangle handed over upside down covers the rows between its edges,
                    // shifted one down: the lower half of a centre gradient relies on it.
                    FillCase{"bottom above top", {0, 10, 12, 9}, {0, 10, 12, 11}},
                    FillCase{"right left of left", {6, 2, 3, 4}, {4, 2, 7, 4}},
                    FillCase{"cut by the bitmap", {-5, -5, 3, 2}, {0, 0, 3, 2}},
                    FillCase{
                        "all of the plane", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 12, 12}},
                    FillCase{"far away", {INT_MAX - 3, 0, INT_MAX, 5}, {}}),
    [](const auto& Info) { return "Case" + std::to_string(Info.index); });

// Drawn lists every pixel expected in Ink; LeftOut is the end point, which must stay Paper.
struct LineCase {
  TPoint From, To;
  std::vector<TPoint> Drawn;
  TPoint LeftOut;
};

TEST(Lines, LeaveOutTheEndPoint) {
  const LineCase Cases[] = {
      {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {5, 1}},
      {{5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}, {1, 1}},
      {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}, {2, 3}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}, {3, 3}},
      {{6, 0}, {3, 3}, {{6, 0}, {5, 1}, {4, 2}}, {3, 3}},
  };
  for (const auto& C : Cases) {
    Sheet S(8, 8);
    S.Canvas()->Pen()->SetColor(Ink);
    S.Canvas()->MoveTo(C.From.x, C.From.y);
    S.Canvas()->LineTo(C.To.x, C.To.y);
    int Count = 0;
    for (const auto& P : C.Drawn)
      EXPECT_EQ(S.At(P.x, P.y), Ink) << P.x << "," << P.y;
    for (const auto& Row : S.Picture())
      Count += static_cast<int>(std::count(Row.begin(), Row.end(), '#'));
    EXPECT_EQ(Count, static_cast<int>(C.Drawn.size()));
    EXPECT_EQ(S.At(C.LeftOut.x, C.LeftOut.y), Paper);
    // The pen moves to the end point even though that pixel is not painted.
    EXPECT_EQ(S.Canvas()->PenPos(), C.To);
  }
}

TEST(Lines, AreTheSamePixelsInBothDirections) {
  Sheet A(16, 16), B(16, 16);
  for (Sheet* S : {&A, &B})
    S->Canvas()->Pen()->SetColor(Ink);
  // A draws out and back in one polyline; B draws the same two segments as separate MoveTo and
  // LineTo pairs in the other order.
  A.Canvas()->Polyline({Point(0, 0), Point(13, 5), Point(0, 0)});
  B.Canvas()->MoveTo(13, 5);
  B.Canvas()->LineTo(0, 0);
  B.Canvas()->MoveTo(0, 0);
  B.Canvas()->LineTo(13, 5);
  EXPECT_EQ(A.Picture(), B.Picture());
}

TEST(Lines, FarCoordinatesDrawOnlyWhatLiesInside) {
  Sheet S(6, 6);
  S.Canvas()->Pen()->SetColor(Ink);
  // The second line has y between 0 and 5 only near x = INT_MAX, far off the sheet, so only the
  // first line's diagonal shows; both must be clipped without integer overflow.
  S.Canvas()->MoveTo(INT_MIN, INT_MIN);
  S.Canvas()->LineTo(INT_MAX, INT_MAX);
  S.Canvas()->MoveTo(INT_MAX, 0);
  S.Canvas()->LineTo(INT_MIN, INT_MAX);
  EXPECT_EQ(S.Picture(),
            (std::vector<std::string>{"#.....", ".#....", "..#...", "...#..", "....#.", ".....#"}));
}

TEST(Lines, PolylineLeavesOutOnlyItsLastVertex) {
  Sheet S(6, 4);
  S.Canvas()->Pen()->SetColor(Ink);
  // Row 0 gets five pixels: the first segment paints x 0 to 3 and the second starts at its own
  // first vertex (4, 0), then leaves out only (4, 3).
  S.Canvas()->Polyline({Point(0, 0), Point(4, 0), Point(4, 3)});
  EXPECT_EQ(S.Picture(), (std::vector<std::string>{"#####.", "....#.", "....#.", "......"}));
}

TEST(Pens, DotRunsThreeOnThreeOffAcrossTheSegments) {
  Sheet S(14, 3);
  S.Canvas()->Pen()->SetColor(Ink);
  S.Canvas()->Pen()->SetStyle(psDot);
  // The pattern is counted from the polyline's first pixel, not restarted per segment: the first
  // segment uses indices 0 to 7, (8, 0) is index 8 (on) and (8, 1) index 9 (off), and the last
  // segment starts at index 10, so indices 12 to 14 land on x 6, 5 and 4.
  S.Canvas()->Polyline({Point(0, 0), Point(8, 0), Point(8, 2), Point(0, 2)});
  EXPECT_EQ(S.Picture(),
            (std::vector<std::string>{"###...###.....", "..............", "....###......."}));
}

TEST(Pens, ClearPenDrawsNothing) {
  Sheet S(6, 6);
  S.Canvas()->Pen()->SetStyle(psClear);
  S.Canvas()->MoveTo(0, 0);
  S.Canvas()->LineTo(5, 5);
  S.Canvas()->Brush()->SetStyle(bsClear);
  S.Canvas()->Rectangle(0, 0, 6, 6);
  EXPECT_EQ(S.Picture(), std::vector<std::string>(6, "......"));
}

TEST(Pens, XorTwiceRestores) {
  Sheet S(6, 2);
  S.Canvas()->Brush()->SetColor(clRed);
  S.Canvas()->FillRect(Rect(0, 0, 3, 2));
  S.Canvas()->Pen()->SetMode(pmXor);
  S.Canvas()->Pen()->SetColor(clWhite);
  S.Canvas()->MoveTo(0, 0);
  S.Canvas()->LineTo(6, 0);
  // White XOR red (0x0000FF) gives 0xFFFF00, aqua; white XOR white gives black; row 1 lies off the
  // line and keeps its red.
  EXPECT_EQ(S.At(0, 0), clAqua);
  EXPECT_EQ(S.At(5, 0), clBlack);
  EXPECT_EQ(S.At(0, 1), clRed);
  S.Canvas()->MoveTo(0, 0);
  S.Canvas()->LineTo(6, 0);
  EXPECT_EQ(S.At(0, 0), clRed);
  EXPECT_EQ(S.At(5, 0), clWhite);
}

TEST(Shapes, RectangleOutlinesInsideItsRightAndBottomEdges) {
  Sheet S(7, 6);
  S.Canvas()->Pen()->SetColor(Ink);
  S.Canvas()->Brush()->SetColor(clBlue);
  S.Canvas()->Rectangle(1, 1, 6, 5);
  // The outline is on columns 1 and 5 and rows 1 and 4, so the given right and bottom edges (6, 5)
  // are not painted; the blue inside shows as '?'.
  EXPECT_EQ(S.Picture(), (std::vector<std::string>{".......", ".#####.", ".#???#.", ".#???#.",
                                                   ".#####.", "......."}));
  EXPECT_EQ(S.At(2, 2), clBlue);
}

TEST(Shapes, DottedXorFrameWithClearBrushLeavesTheInside) {
  Sheet S(8, 5);
  S.Canvas()->Pen()->SetStyle(psDot);
  S.Canvas()->Pen()->SetMode(pmXor);
  S.Canvas()->Pen()->SetColor(clAqua); // white XOR aqua is red
  S.Canvas()->Brush()->SetStyle(bsClear);
  S.Canvas()->Rectangle(0, 0, 8, 5);
  // Dots keep counting around the frame's corners, and the clear brush leaves the inside white.
  EXPECT_EQ(S.Picture(),
            (std::vector<std::string>{"###...##", ".......#", "#.......", "#.......", "#...###."}));
}

TEST(Shapes, DownwardTrianglePolygonIsSevenWideAndFourHigh) {
  constexpr int W = 20, Y0 = 3;
  Sheet S(W, 9);
  S.Canvas()->Pen()->SetColor(Ink);
  S.Canvas()->Brush()->SetColor(Ink);
  // The vertices are (6, 3), (12, 3) and (9, 6), so the top row spans x 6 to 12, seven pixels
  // including the right vertex, and the apex row 6 makes four rows. Pen and brush share Ink, so
  // outline and fill merge.
  S.Canvas()->Polygon({Point(W - 14, Y0), Point(W - 8, Y0), Point(W - 11, Y0 + 3)});
  EXPECT_EQ(S.Picture(), (std::vector<std::string>{"....................", "....................",
                                                   "....................", "......#######.......",
                                                   ".......#####........", "........###.........",
                                                   ".........#..........", "....................",
                                                   "...................."}));
}

TEST(Shapes, PolygonFillsByTheAlternateRule) {
  // A star whose points overlap: the doubly covered middle stays empty.
  Sheet S(9, 9);
  S.Canvas()->Pen()->SetStyle(psClear);
  S.Canvas()->Brush()->SetColor(Ink);
  // The outline traces a wide band through rows 2 to 6 and a tall band through columns 2 to 6;
  // where both cover a pixel, a ray crosses an even number of edges.
  S.Canvas()->Polygon({Point(0, 2), Point(8, 2), Point(8, 6), Point(2, 6), Point(2, 0), Point(6, 0),
                       Point(6, 8), Point(0, 8)});
  const auto P = S.Picture();
  EXPECT_EQ(P[1][3], '#'); // only the tall part
  EXPECT_EQ(P[3][7], '#'); // only the wide part
  EXPECT_EQ(P[3][3], '.'); // both parts: even crossings
  EXPECT_EQ(P[7][1], '#'); // the bottom-left leg
}

TEST(Shapes, EllipseWithClearPenStaysInsideItsBox) {
  Sheet S(12, 10);
  S.Canvas()->Pen()->SetStyle(psClear);
  S.Canvas()->Brush()->SetColor(Ink);
  // The 8 x 8 box covers columns 2 to 9 and rows 1 to 8; every painted pixel lies within it.
  S.Canvas()->Ellipse(2, 1, 10, 9);
  EXPECT_EQ(S.Picture(), (std::vector<std::string>{"............", "....####....", "...######...",
                                                   "..########..", "..########..", "..########..",
                                                   "..########..", "...######...", "....####....",
                                                   "............"}));
}

// The classic platform draws nothing for a one-pixel box, as for an empty one.
TEST(Shapes, TinyEllipseBoxesDrawNothing) {
  Sheet S(4, 4);
  S.Canvas()->Pen()->SetStyle(psClear);
  S.Canvas()->Brush()->SetColor(Ink);
  // A one-pixel box; the next call gives a box of zero width.
  S.Canvas()->Ellipse(1, 1, 2, 2);
  S.Canvas()->Ellipse(3, 3, 3, 5);
  EXPECT_EQ(S.Picture(), (std::vector<std::string>{"....", "....", "....", "...."}));
}

// Boxes a million pixels across are traced with their error terms in 128 bits; boxes beyond the
// traced size take the pixel-centre rule. Seen through a small sheet, both show a band from the
// box's top row to its bottom row, the rim on those rows and along the sides.
TEST(Shapes, HugeEllipseBoxesShowTheirMiddle) {
  // Row 0 lies above the box top of 1 and row 11 is past the exclusive bottom; rows 1 and 10 are
  // rim (Ink) and rows 2 to 9 blue fill ('?').
  const std::vector<std::string> Flat{
      "....................", "####################", "????????????????????",
      "????????????????????", "????????????????????", "????????????????????",
      "????????????????????", "????????????????????", "????????????????????",
      "????????????????????", "####################", "...................."};
  // The box spans columns 5 to 14, with rim on 5 and 14 and blue fill between.
  const std::vector<std::string> Tall(12, ".....#????????#.....");
  const struct {
    int L, T, R, B;
    const std::vector<std::string>& Expected;
  } Cases[] = {{-500000, 1, 500020, 11, Flat},
               {-1500000, 1, 1500020, 11, Flat},
               {5, -500000, 15, 500012, Tall},
               {5, -1500000, 15, 1500012, Tall}};
  for (const auto& C : Cases) {
    Sheet S(20, 12);
    S.Canvas()->Pen()->SetColor(Ink);
    S.Canvas()->Brush()->SetColor(clBlue);
    S.Canvas()->Ellipse(C.L, C.T, C.R, C.B);
    EXPECT_EQ(S.Picture(), C.Expected) << C.L << "," << C.T << "," << C.R << "," << C.B;
  }
}

TEST(Shapes, EllipseRimTakesThePen) {
  Sheet S(8, 8);
  S.Canvas()->Pen()->SetColor(Ink);
  S.Canvas()->Brush()->SetColor(clBlue);
  S.Canvas()->Ellipse(0, 0, 8, 8);
  EXPECT_EQ(S.At(0, 4), Ink);
  EXPECT_EQ(S.At(7, 4), Ink);
  EXPECT_EQ(S.At(4, 0), Ink);
  EXPECT_EQ(S.At(4, 4), clBlue);
  // The corner of the box lies outside the ellipse, so it stays Paper.
  EXPECT_EQ(S.At(0, 0), Paper);
}

TEST(Frame3DRings, TopLeftAndBottomRightColoursPerRing) {
  constexpr int W = 10, H = 8;
  for (int Rings : {1, 3}) {
    Sheet S(W, H);
    TRect R = Rect(0, 0, W, H);
    Frame3D(S.Canvas(), R, clBlue, clRed, Rings);
    // Frame3D also shrinks the rectangle by one pixel per ring on each side.
    EXPECT_EQ(R, Rect(Rings, Rings, W - Rings, H - Rings));
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        // Ring is the distance to the nearest sheet edge. Inside the frame the right column and
        // bottom row of each ring take the second colour; for example, with one ring (9, 0) and
        // (0, 7) are red and (0, 0) is blue.
        const int Ring = std::min({X, Y, W - 1 - X, H - 1 - Y});
        TColor Expected = Paper;
        if (Ring < Rings) Expected = (X == W - 1 - Ring || Y == H - 1 - Ring) ? clRed : clBlue;
        EXPECT_EQ(S.At(X, Y), Expected) << Rings << " rings at " << X << "," << Y;
      }
  }
}

TEST(Frame3DRings, ZeroWidthDrawsNothing) {
  Sheet S(5, 5);
  TRect R = Rect(0, 0, 5, 5);
  Frame3D(S.Canvas(), R, clBlue, clRed, 0);
  EXPECT_EQ(R, Rect(0, 0, 5, 5));
  EXPECT_EQ(S.Picture(), std::vector<std::string>(5, "....."));
}

TEST(Frame3DRings, HugeWidthsAndEdgesEndQuickly) {
  Sheet S(5, 5);
  TRect R = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  Frame3D(S.Canvas(), R, clBlue, clRed, INT_MAX);
  // The shrunk rectangle shows that drawing stops once the sides have crossed, not after INT_MAX
  // rings.
  EXPECT_EQ(R, Rect(-1, -1, 0, 0));
  // Only the bottom and right sides of the rings reach the sheet, each overdrawing the last.
  EXPECT_EQ(S.At(2, 2), clRed);
  EXPECT_EQ(S.At(0, 4), clRed);
}

TEST(FocusRect, InvertsEveryOtherRingPixelAndTwiceRestores) {
  Sheet S(9, 7);
  S.Canvas()->Brush()->SetColor(clYellow);
  S.Canvas()->FillRect(Rect(3, 0, 9, 7));
  const auto Before = S.Picture();
  S.Canvas()->DrawFocusRect(Rect(1, 1, 8, 6));
  // Yellow inverts to blue, white to black; the inside is untouched.
  EXPECT_EQ(S.At(1, 1), clBlack);
  EXPECT_EQ(S.At(2, 1), Paper);
  // Every checked pixel is inverted when X + Y is even and left alone when it is odd.
  EXPECT_EQ(S.At(3, 1), clBlue);
  EXPECT_EQ(S.At(4, 1), clYellow);
  EXPECT_EQ(S.At(7, 1), clBlue);
  EXPECT_EQ(S.At(7, 2), clYellow);
  EXPECT_EQ(S.At(7, 5), clBlue);
  EXPECT_EQ(S.At(1, 3), clBlack);
  EXPECT_EQ(S.At(1, 2), Paper);
  EXPECT_EQ(S.At(4, 3), clYellow);
  S.Canvas()->DrawFocusRect(Rect(1, 1, 8, 6));
  EXPECT_EQ(S.Picture(), Before);
}

TEST(FocusRect, ThinRingsStillRestore) {
  // Rings one pixel wide or high make opposite sides share pixels. (1, 1) must still be black
  // after one call, so a shared pixel is inverted once per call, and a second call restores the
  // sheet.
  for (const TRect R : {Rect(1, 1, 2, 5), Rect(1, 1, 6, 2), Rect(1, 1, 3, 3)}) {
    Sheet S(7, 6);
    const auto Before = S.Picture();
    S.Canvas()->DrawFocusRect(R);
    EXPECT_EQ(S.At(1, 1), clBlack);
    S.Canvas()->DrawFocusRect(R);
    EXPECT_EQ(S.Picture(), Before);
  }
}

TEST(Blits, PatBltOperations) {
  struct Case {
    DWORD Rop;
    TColor Brush, Before, After;
  };
  // Traced cases: PATINVERT white on red gives aqua, red on red gives black, and DSTINVERT turns
  // blue to yellow. PatBlt covers only (1, 1) to (2, 2), so (3, 3) and (0, 0) keep their colour.
  const Case Cases[] = {{PATCOPY, clRed, clBlue, clRed},     {PATINVERT, clWhite, clRed, clAqua},
                        {PATINVERT, clRed, clRed, clBlack},  {DSTINVERT, clRed, clBlue, clYellow},
                        {BLACKNESS, clRed, clBlue, clBlack}, {WHITENESS, clRed, clBlue, clWhite}};
  for (const auto& C : Cases) {
    Sheet S(4, 4);
    S.Canvas()->Brush()->SetColor(C.Before);
    S.Canvas()->FillRect(Rect(0, 0, 4, 4));
    S.Canvas()->Brush()->SetColor(C.Brush);
    S.Canvas()->FillRect(Rect(0, 0, 0, 0)); // selects the brush into the context
    EXPECT_TRUE(PatBlt(S.DC(), 1, 1, 2, 2, C.Rop));
    EXPECT_EQ(S.At(1, 1), C.After) << std::hex << C.Rop;
    EXPECT_EQ(S.At(2, 2), C.After);
    EXPECT_EQ(S.At(3, 3), C.Before);
    EXPECT_EQ(S.At(0, 0), C.Before);
  }
}

TEST(Blits, PatInvertWithTheDefaultBrushTwiceRestores) {
  raster::Surface Surface(6, 6, clRed);
  kv::DeviceContext DC = kv::DeviceContext::On(Surface);
  PatBlt(&DC, 1, 0, 3, 6, PATINVERT);
  // Red turning aqua under PATINVERT shows that the context's default brush acts as white.
  EXPECT_EQ(Surface.At(1, 0), static_cast<raster::Pixel>(clAqua));
  EXPECT_EQ(Surface.At(4, 0), static_cast<raster::Pixel>(clRed));
  PatBlt(&DC, 1, 0, 3, 6, PATINVERT);
  EXPECT_EQ(Surface.Pixels, raster::Surface(6, 6, clRed).Pixels);
}

// A halftone brush acts on every other pixel, in a checkerboard fixed to the surface whatever
// the context's origin: inverting twice restores, copying leaves black between.
TEST(Blits, HalftoneBrushPattern) {
  raster::Surface Surface(6, 4, clRed);
  kv::DeviceContext DC = kv::DeviceContext::On(Surface);
  // Logical x 0 to 3 becomes surface columns 1 to 4, yet the checkerboard stays on surface parity
  // (X + Y) % 2.
  DC.Origin = Point(1, 0);
  DC.Brush.Style = kv::BrushStyle::Halftone;
  PatBlt(&DC, 0, 0, 4, 4, PATINVERT);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 6; ++X) {
      const bool Inverted = X >= 1 && X < 5 && (X + Y) % 2 == 0;
      EXPECT_EQ(Surface.At(X, Y), static_cast<raster::Pixel>(Inverted ? clAqua : clRed))
          << X << "," << Y;
    }
  PatBlt(&DC, 0, 0, 4, 4, PATINVERT);
  EXPECT_EQ(Surface.Pixels, raster::Surface(6, 4, clRed).Pixels);
  DC.Brush.Color = clYellow;
  PatBlt(&DC, 0, 0, 2, 1, PATCOPY);
  // (1, 0) has odd parity and gets black, (2, 0) even gets yellow, and (3, 0) lies past the
  // two-pixel width and stays red.
  EXPECT_EQ(Surface.At(1, 0), static_cast<raster::Pixel>(clBlack));
  EXPECT_EQ(Surface.At(2, 0), static_cast<raster::Pixel>(clYellow));
  EXPECT_EQ(Surface.At(3, 0), static_cast<raster::Pixel>(clRed));
}

TEST(Blits, BitBltOperations) {
  struct Case {
    DWORD Rop;
    TColor Source, Dest, After;
  };
  // Red (0x0000FF) XOR yellow (0x00FFFF) is lime (0x00FF00); yellow AND aqua (0xFFFF00) is lime;
  // red OR blue is fuchsia.
  const Case Cases[] = {{SRCCOPY, clRed, clBlue, clRed},
                        {SRCINVERT, clRed, clYellow, clLime},
                        {SRCAND, clYellow, clAqua, clLime},
                        {SRCPAINT, clRed, clBlue, clFuchsia}};
  for (const auto& C : Cases) {
    Sheet From(3, 3), To(5, 5);
    From.Canvas()->Brush()->SetColor(C.Source);
    From.Canvas()->FillRect(Rect(0, 0, 3, 3));
    To.Canvas()->Brush()->SetColor(C.Dest);
    To.Canvas()->FillRect(Rect(0, 0, 5, 5));
    EXPECT_TRUE(BitBlt(To.DC(), 1, 1, 3, 3, From.DC(), 0, 0, C.Rop));
    EXPECT_EQ(To.At(1, 1), C.After) << std::hex << C.Rop;
    EXPECT_EQ(To.At(3, 3), C.After);
    EXPECT_EQ(To.At(4, 4), C.Dest);
  }
}

TEST(Blits, OverlappingCopyWithinOneBitmap) {
  Sheet S(5, 5);
  S.Canvas()->Pen()->SetColor(Ink);
  S.Canvas()->MoveTo(0, 0);
  S.Canvas()->LineTo(3, 0); // ###..
  // Down and right, so rows must be copied from the bottom up; then along the row.
  BitBlt(S.DC(), 1, 1, 4, 4, S.DC(), 0, 0, SRCCOPY);
  // Source x 0 to 3 ("###.") copied to x 1 to 4 within row 0. Copying left to right would read
  // pixels already overwritten and give "#####", so the copy has to run right to left to give
  // "####.".
  BitBlt(S.DC(), 1, 0, 4, 1, S.DC(), 0, 0, SRCCOPY);
  EXPECT_EQ(S.Picture(), (std::vector<std::string>{"####.", ".###.", ".....", ".....", "....."}));
}

TEST(Contexts, OriginAndClipRectangle) {
  raster::Surface Surface(8, 8, clWhite);
  kv::DeviceContext DC = kv::DeviceContext::On(Surface);
  DC.Origin = POINT{2, 3};
  // Clip is in surface coordinates; seen through the origin (2, 3) it is logical (0, 0, 4, 3).
  DC.Clip = RECT{2, 3, 6, 6};
  TCanvas Canvas;
  Canvas.SetHandle(&DC);
  EXPECT_EQ(Canvas.ClipRect(), Rect(0, 0, 4, 3));
  Canvas.Brush()->SetColor(Ink);
  Canvas.FillRect(Rect(-100, -100, 100, 100));
  Canvas.Pen()->SetColor(clBlue);
  Canvas.MoveTo(-5, 5);
  // Logical y 5 is surface row 8, outside the clip, so the line leaves no pixel.
  Canvas.LineTo(50, 5);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X)
      EXPECT_EQ(Surface.At(X, Y),
                static_cast<raster::Pixel>(X >= 2 && X < 6 && Y >= 3 && Y < 6 ? Ink : clWhite));
  EXPECT_EQ(Canvas.Pixels(0, 0), Ink);
  // Logical (4, 0) is surface (6, 3), just outside the clip, so reading it gives CLR_INVALID.
  EXPECT_EQ(Canvas.Pixels(4, 0), static_cast<TColor>(CLR_INVALID));
  Canvas.SetHandle(nullptr);
  EXPECT_FALSE(Canvas.HandleAllocated());
}

TEST(Contexts, CanvasWithoutContextRefusesToDraw) {
  TCanvas Canvas;
  // Without a handle the canvas throws instead of drawing.
  EXPECT_THROW(Canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
}

TEST(Contexts, PixelsOutsideAreInvalidAndIgnored) {
  Sheet S(3, 3);
  S.Canvas()->SetPixels(-1, 0, Ink);
  S.Canvas()->SetPixels(1, 1, clBtnShadow);
  // A system colour is stored as its RGB value, as ColorToRGB gives it.
  EXPECT_EQ(S.At(1, 1), static_cast<TColor>(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(S.At(3, 0), static_cast<TColor>(CLR_INVALID));
}

TEST(RectHelpers, ClassicRules) {
  TRect R;
  SetRect(&R, 1, 2, 5, 6);
  EXPECT_TRUE(PtInRect(&R, Point(1, 2)));
  // Left and top are inside and right and bottom are outside, as in FillRect.
  EXPECT_FALSE(PtInRect(&R, Point(5, 2)));
  EXPECT_FALSE(PtInRect(&R, Point(1, 6)));
  OffsetRect(&R, 2, -1);
  EXPECT_EQ(R, Rect(3, 1, 7, 5));
  InflateRect(&R, 1, 2);
  EXPECT_EQ(R, Rect(2, -1, 8, 7));
  TRect Common;
  const TRect Other = Rect(6, 6, 10, 10);
  EXPECT_TRUE(IntersectRect(&Common, &R, &Other));
  EXPECT_EQ(Common, Rect(6, 6, 8, 7));
  const TRect Apart = Rect(20, 20, 30, 30);
  EXPECT_FALSE(IntersectRect(&Common, &R, &Apart));
  // When the rectangles are apart, the result is set to an empty rectangle and false is returned.
  EXPECT_TRUE(IsRectEmpty(&Common));
  EXPECT_FALSE(PtInRect(nullptr, Point(0, 0)));
}

TEST(RectHelpers, MulDivRoundsHalfAwayFromZero) {
  // 8 * 96 / 72 = 10.67 gives 11, and -11 * 72 / 96 = -8.25 gives -8. Exact halves round away from
  // zero. A zero divisor, or INT_MAX * INT_MAX, which overflows int, gives -1.
  EXPECT_EQ(MulDiv(8, 96, 72), 11);
  EXPECT_EQ(MulDiv(-11, 72, 96), -8);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(INT_MAX, INT_MAX, 1), -1);
}

} // namespace
