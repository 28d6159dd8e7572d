// The gradient button's faces: the geometry and colours of every ramp as exact colours at exact
// pixels, the sizes where the ramps could divide by zero or turn inside out, and what the plain
// button's paint steps still draw over a ramp.

#include "KVButtons.h"
#include "TypInfo.h"
#include "support/FormFixture.h"
#include "support/SurfaceProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace kv;

namespace {

// From black to full red, band I of a ramp in 255 steps is red I: the colour says the band.
constexpr TColor RedBand(int I) {
  return static_cast<TColor>(I);
}

// A gradient button that paints on request and shows the face it painted into its off-screen
// bitmap, however large, whatever part of it the form shows.
class TFaceProbe : public TKVGradButton {
public:
  using TKVGradButton::TKVGradButton;
  const kv::raster::Surface& PaintedFace() {
    Paint();
    return FBuffer->Image();
  }
};

struct TPixel {
  int X, Y;
  TColor Color;
};

class GradientFace : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    B = new TFaceProbe(Form);
    B->SetName("KVGradButton1");
    B->SetParent(Form);
    B->SetBounds(10, 10, 75, 25);
    B->SetCaption("");
    B->SetShowFocus(false);
    MoveTo(ScreenPoint(Form, 300, 250));
  }

  // The bare ramp: no frame, from Begin to End.
  void Ramp(TKVGradientStyle Style, TColor Begin, TColor End, int W, int H) {
    B->SetBorderWidth(0);
    B->SetBounds(10, 10, W, H);
    B->Gradient()->SetStyle(Style);
    B->Gradient()->SetBeginColor(Begin);
    B->Gradient()->SetEndColor(End);
  }

  TColor FaceAt(int X, int Y) { return static_cast<TColor>(B->PaintedFace().At(X, Y)); }

  // Every pixel of the face in one colour.
  void ExpectPlainFace(TColor Color, const char* What) {
    const kv::raster::Surface& Face = B->PaintedFace();
    int Wrong = 0;
    for (int Y = 0; Y < Face.Height; ++Y)
      for (int X = 0; X < Face.Width; ++X)
        if (static_cast<TColor>(Face.At(X, Y)) != Color && Wrong++ == 0)
          ADD_FAILURE() << What << ": pixel " << X << "," << Y << " is " << std::hex
                        << Face.At(X, Y);
  }

  TFaceProbe* B = nullptr;
};

struct TRampCase {
  const char* Name;
  TKVGradientStyle Style;
  TColor Begin, End;
  int W, H;
  std::vector<TPixel> Expected;
};

// clBlack to red makes each pixel name its band; the expected bands follow from the strip, row,
// column and rectangle edges of each style on the sizes given.
TEST_F(GradientFace, BandsLieWhereTheirEdgesPutThem) {
  const TRampCase Cases[] = {
      // Strips I * 75 / 256: strips 0 to 2 are empty, so the left column shows band 3.
      {"horizontal on 75",
       gsHorizontal,
       clBlack,
       clRed,
       75,
       25,
       {{0, 12, RedBand(3)}, {1, 12, RedBand(6)}, {74, 0, RedBand(255)}, {74, 24, RedBand(255)}}},
      {"vertical on 25",
       gsVertical,
       clBlack,
       clRed,
       75,
       25,
       {{37, 0, RedBand(10)}, {0, 1, RedBand(20)}, {74, 24, RedBand(255)}}},
      // Truncation toward zero, not rounding: 200 + (-0.78) stays 200, 200 + (-1.18) is 199.
      {"truncated channel",
       gsHorizontal,
       static_cast<TColor>(200),
       static_cast<TColor>(100),
       256,
       4,
       {{0, 1, RedBand(200)}, {2, 1, RedBand(200)}, {3, 1, RedBand(199)}, {255, 1, RedBand(100)}}},
      // Twelve steps on 25 rows: the middle two rows end, the bottom row is band 1.
      {"vertical centre on 25",
       gsVertCenter,
       clBlack,
       clRed,
       75,
       25,
       {{0, 0, RedBand(0)},
        {5, 6, RedBand(127)},
        {10, 12, RedBand(255)},
        {20, 13, RedBand(255)},
        {30, 24, RedBand(21)}}},
      {"horizontal centre on 75",
       gsHorizCenter,
       clBlack,
       clRed,
       75,
       25,
       {{0, 3, RedBand(0)}, {37, 3, RedBand(255)}, {38, 3, RedBand(255)}, {74, 3, RedBand(6)}}},
      // The first band (0, 0, 76, 26) and the next five cover the top-left corner, the first
      // thirteen the bottom-right one; the last band is (37, 12, 39, 14).
      {"rectangle bands",
       gsRectangle,
       clBlack,
       clRed,
       75,
       25,
       {{0, 0, RedBand(5)},
        {74, 24, RedBand(12)},
        {37, 12, RedBand(255)},
        {38, 13, RedBand(255)},
        {36, 12, RedBand(250)},
        {39, 12, RedBand(250)},
        {37, 11, RedBand(243)},
        {37, 14, RedBand(243)}}},
      // Lines of equal colour run between the other two corners, which get the middle band.
      {"from the top-left corner",
       gsLeftTop,
       clBlack,
       clRed,
       75,
       25,
       {{0, 0, RedBand(0)}, {74, 24, RedBand(255)}, {74, 0, RedBand(127)}, {0, 24, RedBand(127)}}},
      {"from the top-right corner",
       gsRightTop,
       clBlack,
       clRed,
       75,
       25,
       {{74, 0, RedBand(0)}, {0, 24, RedBand(255)}, {0, 0, RedBand(127)}, {74, 24, RedBand(127)}}},
      {"from top-left and bottom-right",
       gsLeftTopRightBottom,
       clBlack,
       clRed,
       75,
       25,
       {{0, 0, RedBand(0)}, {74, 24, RedBand(0)}, {74, 0, RedBand(255)}, {0, 24, RedBand(255)}}},
      {"from top-right and bottom-left",
       gsRightTopLeftBottom,
       clBlack,
       clRed,
       75,
       25,
       {{74, 0, RedBand(0)}, {0, 24, RedBand(0)}, {0, 0, RedBand(255)}, {74, 24, RedBand(255)}}},
  };
  for (const TRampCase& C : Cases) {
    Ramp(C.Style, C.Begin, C.End, C.W, C.H);
    for (const TPixel& P : C.Expected)
      EXPECT_EQ(FaceAt(P.X, P.Y), P.Color) << C.Name << " at " << P.X << "," << P.Y;
  }
}

// Strip I covers I * L / 256 up to (I + 1) * L / 256 of the length L; empty strips are passed
// over in jumps, so every line of the face is checked against the strip that covers it, on
// lengths with and without empty strips.
TEST_F(GradientFace, EveryLineShowsTheStripThatCoversIt) {
  const struct {
    TKVGradientStyle Style;
    int W, H;
  } Cases[] = {{gsHorizontal, 75, 3},
               {gsHorizontal, 131, 3},
               {gsHorizontal, 300, 3},
               {gsVertical, 3, 25},
               {gsVertical, 3, 255}};
  for (const auto& C : Cases) {
    Ramp(C.Style, clBlack, clRed, C.W, C.H);
    const int Length = C.Style == gsHorizontal ? C.W : C.H;
    int Wrong = 0;
    for (int I = 0; I <= 255; ++I)
      for (int P = I * Length / 256; P < (I + 1) * Length / 256; ++P) {
        const TColor Got = C.Style == gsHorizontal ? FaceAt(P, 1) : FaceAt(1, P);
        if (Got != RedBand(I) && Wrong++ == 0)
          ADD_FAILURE() << EnumToIdent(C.Style) << " on " << Length << ": line " << P << " shows "
                        << Got << ", not band " << I;
      }
  }
}

// Equal colours leave nothing to ramp: every style is a plain fill, system colours resolved.
TEST_F(GradientFace, EqualColoursGiveAPlainFace) {
  for (int S = gsHorizontal; S < gsNone; ++S) {
    Ramp(static_cast<TKVGradientStyle>(S), clBtnFace, clBtnFace, 75, 25);
    ExpectPlainFace(BtnFace, EnumToIdent(static_cast<TKVGradientStyle>(S)).c_str());
  }
}

// The elliptic ramp on 75 x 25 is the 51 ellipses from the box (-25, -8, 100, 33) to the box
// (37, 12, 38, 13) painted over each other, each as the classic drawing code fills it alone
// (tests/data/gdi): the first ten reach the corners, and the last two boxes, too flat to draw,
// leave band 48 in the middle.
TEST_F(GradientFace, EllipticBandsAreTheClassicEllipses) {
  std::ifstream In(String(KV_TEST_DATA_DIR) + "/gdi/primitives.txt");
  std::vector<std::vector<std::string>> Boxes;
  std::string Line;
  while (std::getline(In, Line))
    if (Line.rfind("case ellipse-nopen 75 25 ", 0) == 0) {
      Boxes.emplace_back();
      for (int Y = 0; Y < 25 && std::getline(In, Line); ++Y)
        Boxes.back().push_back(Line);
    }
  // The flat and large boxes of the file come first; the gradient's 51 are the last ones.
  ASSERT_GE(Boxes.size(), 51u);
  Boxes.erase(Boxes.begin(), Boxes.end() - 51);
  std::vector<TColor> Expected(75 * 25, clWhite);
  for (int I = 0; I <= 50; ++I)
    for (int Y = 0; Y < 25; ++Y)
      for (int X = 0; X < 75; ++X)
        if (Boxes[I][Y][X] == 'o') Expected[Y * 75 + X] = RedBand(255 * I / 50);
  Ramp(gsElliptic, clBlack, clRed, 75, 25);
  int Wrong = 0;
  for (int Y = 0; Y < 25; ++Y)
    for (int X = 0; X < 75; ++X)
      if (FaceAt(X, Y) != Expected[Y * 75 + X] && Wrong++ < 5)
        ADD_FAILURE() << X << "," << Y << ": " << FaceAt(X, Y) << " instead of "
                      << Expected[Y * 75 + X];
  EXPECT_EQ(FaceAt(0, 0), RedBand(255 * 9 / 50));
  EXPECT_EQ(FaceAt(37, 12), RedBand(255 * 48 / 50));
}

// Every diagonal ramp fills every pixel: nothing of an earlier face shows through.
TEST_F(GradientFace, DiagonalsCoverTheWholeFace) {
  for (int S = gsLeftTop; S <= gsRightTopLeftBottom; ++S) {
    Ramp(gsHorizontal, clYellow, clRed, 75, 25);
    B->PaintedFace();
    Ramp(static_cast<TKVGradientStyle>(S), clBlue, clBlue, 75, 25);
    ExpectPlainFace(clBlue, EnumToIdent(static_cast<TKVGradientStyle>(S)).c_str());
  }
}

// A face one pixel high or wide has one band in the begin colour for the centre styles, whose
// step count would be zero; faces with nothing to paint paint nothing and fail nowhere.
TEST_F(GradientFace, TinyFacesNeverDivideByZero) {
  Ramp(gsVertCenter, clBlack, clRed, 75, 1);
  ExpectPlainFace(clBlack, "one row");
  Ramp(gsHorizCenter, clBlack, clRed, 1, 25);
  ExpectPlainFace(clBlack, "one column");
  for (const TSize Size : {TSize{0, 0}, TSize{0, 25}, TSize{75, 0}, TSize{1, 1}, TSize{2, 2}})
    for (int S = gsHorizontal; S <= gsNone; ++S) {
      Ramp(static_cast<TKVGradientStyle>(S), clBlack, clRed, Size.cx, Size.cy);
      const kv::raster::Surface& Face = B->PaintedFace();
      EXPECT_EQ(Face.Width, Size.cx);
      EXPECT_EQ(Face.Height, Size.cy);
    }
}

// Past 510 pixels the last rectangle band's edges would cross; the band keeps the edges where
// they met, a strip two pixels wide in the middle, instead of spreading out inside out.
TEST_F(GradientFace, WideRectangleBandsNeverTurnInsideOut) {
  struct Case {
    int W, H;
    TPoint Middle, Beside;
  };
  for (const Case& C :
       {Case{5000, 25, {2500, 12}, {2495, 12}}, Case{25, 5000, {12, 2500}, {12, 2505}}}) {
    Ramp(gsRectangle, clBlack, clRed, C.W, C.H);
    EXPECT_EQ(FaceAt(C.Middle.x, C.Middle.y), RedBand(255)) << C.W << " x " << C.H;
    EXPECT_LT(FaceAt(C.Beside.x, C.Beside.y), RedBand(255)) << C.W << " x " << C.H;
  }
}

// A new button: yellow at the left and right edges, red in the middle column, the plain
// button's one-ring flat frame around it.
TEST_F(GradientFace, NewButtonShowsTheYellowRedCentreRamp) {
  auto* New = new TKVGradButton(Form);
  New->SetParent(Form);
  New->SetLeft(100);
  New->SetTop(100);
  New->SetShowFocus(false);
  const std::vector<TPixel> Expected = {
      {1, 12, static_cast<TColor>(0x00F9FF)},  // band 1 of 37: green 255 - 6
      {37, 12, clRed},                         // the middle column
      {73, 12, static_cast<TColor>(0x00F2FF)}, // column 73 is band 2
      {0, 12, clWhite},                        // frame: light left
      {74, 12, clGray},                        // and shadow right
      {37, 0, clWhite},
      {37, 24, clGray}};
  for (const TPixel& P : Expected)
    EXPECT_EQ(Pixel(100 + P.X, 100 + P.Y), P.Color) << P.X << "," << P.Y;
}

// The fill runs first: with every style the frame drawn afterwards is on top, so the pen the
// elliptic and rectangle fills clear is solid again.
TEST_F(GradientFace, FrameShowsOverEveryStyle) {
  for (int S = gsHorizontal; S <= gsNone; ++S) {
    B->Gradient()->SetStyle(static_cast<TKVGradientStyle>(S));
    EXPECT_EQ(FaceAt(0, 12), clWhite) << S;
    EXPECT_EQ(FaceAt(74, 12), clGray) << S;
    EXPECT_EQ(FaceAt(37, 24), clGray) << S;
  }
}

// Hovering shows in the frame only; the ramp stays. Without a gradient the face takes the
// state's plain colour.
TEST_F(GradientFace, HoverChangesTheFrameNotTheRamp) {
  B->SetBounds(10, 10, 75, 25);
  const TColor Inside = Pixel(10 + 20, 10 + 12);
  MoveTo(B, 20, 12);
  EXPECT_EQ(Pixel(10 + 20, 10 + 12), Inside);
  EXPECT_EQ(Pixel(10 + 74, 10 + 12), static_cast<TColor>(0x404040)) << "the hover frame";

  B->Gradient()->SetStyle(gsNone);
  B->Colors()->SetHoverColor(clAqua);
  EXPECT_EQ(Pixel(10 + 20, 10 + 12), clAqua);
  MoveTo(ScreenPoint(Form, 300, 250));
  EXPECT_EQ(Pixel(10 + 20, 10 + 12), static_cast<TColor>(0xC0DCC0));
}

} // namespace

// At a device scale the bands are worked out for the device pixels: a ramp 128 logical pixels
// long takes 256 device columns, one band each, where a magnified ramp would repeat each band
// twice. The frame over it stays whole logical pixels.
TEST_F(GradientFace, AtADeviceScaleTheBandsAreWorkedOutForTheDevicePixels) {
  struct TScale {
    TScale() { SetBitmapDeviceScale(2); }
    ~TScale() { SetBitmapDeviceScale(1); }
  } const AtTwice;
  // The new button's frame, as FrameShowsOverEveryStyle sees it at scale 1.
  for (const POINT P : {POINT{0, 24}, POINT{1, 25}})
    EXPECT_EQ(static_cast<TColor>(B->PaintedFace().At(P.x, P.y)), clWhite) << P.x;
  for (const POINT P : {POINT{148, 24}, POINT{149, 25}, POINT{74, 48}, POINT{75, 49}})
    EXPECT_EQ(static_cast<TColor>(B->PaintedFace().At(P.x, P.y)), clGray) << P.x << "," << P.y;

  Ramp(gsHorizontal, clBlack, clRed, 128, 4);
  const kv::raster::Surface& Face = B->PaintedFace();
  ASSERT_EQ(Face.Width, 256);
  ASSERT_EQ(Face.Height, 8);
  for (const int X : {0, 1, 2, 127, 128, 254, 255}) {
    EXPECT_EQ(static_cast<TColor>(Face.At(X, 0)), RedBand(X)) << X;
    EXPECT_EQ(static_cast<TColor>(Face.At(X, 7)), RedBand(X)) << X;
  }
}
