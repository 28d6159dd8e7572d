// The screen's resolution and the two kinds of scaling: where the resolution comes from and how
// nonsense is refused, which part of it the device scale takes, how a Scaled form written at one
// resolution is laid out at another, and how drawing and input work at a device scale.
#include "support/FormFixture.h"

#include "ExtCtrls.h"
#include "StandardClasses.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "Win32.h"
#include "backend/Dpi.h"
#include "text/DrawText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

using namespace kv;

namespace {

// Sets the screen's resolution for one test and puts the classic one back after it.
class ScreenAt {
public:
  // FOld is read in the initializer, before SetPixelsPerInch runs, so the destructor puts back
  // whatever resolution was in effect when the guard was made; with one guard per loop iteration
  // below, each case starts from the same screen.
  explicit ScreenAt(int Dpi) : FOld(Screen->PixelsPerInch()) { Screen->SetPixelsPerInch(Dpi); }
  ~ScreenAt() { Screen->SetPixelsPerInch(FOld); }
  // Copies are refused so that exactly one destructor restores the saved resolution.
  ScreenAt(const ScreenAt&) = delete;
  ScreenAt& operator=(const ScreenAt&) = delete;

private:
  int FOld;
};

// ---- Where the resolution comes from ----------------------------------------------------------

struct ParseCase {
  // Printed between quotes when a case fails, so blank and empty inputs stay visible.
  const char* Text;
  // nullopt means the text is refused.
  std::optional<int> Dpi;
};

// Per the table, 24 to 960 inclusive is accepted (23 and 961 are not), surrounding whitespace is
// skipped, a fraction rounds to the nearest whole (120.5 gives 121) and leading zeros are
// harmless, while signs, exponents, hex, inf, nan, trailing words, a second point and a digit
// string too long for an int are all refused.
TEST(ScreenResolution, OnlyNumbersInTheUsableRangeAreTaken) {
  const ParseCase Cases[] = {
      {"96", 96},
      {"192", 192},
      {" 144.0\n", 144},
      {"120.5", 121},
      {"24", 24},
      {"960", 960},
      {"23", std::nullopt},
      {"961", std::nullopt},
      {"0", std::nullopt},
      {"-96", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"1e3", std::nullopt},
      {"0x60", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"96 dpi", std::nullopt},
      {"9.6.0", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"0000000000000096", 96},
  };
  for (const ParseCase& C : Cases)
    EXPECT_EQ(kv::backend::ParsePixelsPerInch(C.Text), C.Dpi) << '"' << C.Text << '"';
}

// Only a key spelled exactly Xft.dpi counts, so Xft.dpis and XXft.dpi do not, and its value must
// pass the same checks as above, so 0 and a word give nullopt; other keys around it are skipped.
TEST(ScreenResolution, XftDpiIsFoundInTheResourceDatabase) {
  const ParseCase Cases[] = {
      {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192},
      {"Xft.dpi: 144", 144},
      {"Xft.dpi:\t96\nXft.dpi:\t120\n", 120}, // the last line wins, as in the database
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpis:\t192\nXXft.dpi:\t192\n", std::nullopt},
      {"*background:\tgrey\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const ParseCase& C : Cases)
    EXPECT_EQ(kv::backend::XftDpiOf(C.Text), C.Dpi) << '"' << C.Text << '"';
}

// An empty KV_DPI counts as unset and gives nullopt, a valid number is taken as it stands, and any
// other text (0, a negative, a word) falls back to 96 instead of being ignored.
TEST(ScreenResolution, KvDpiOverridesAndFallsBackToTheClassicScreen) {
  const char* Saved = std::getenv("KV_DPI");
  // Copied because setenv may overwrite the storage getenv returned, and the caller's value has to
  // be put back at the end.
  const std::string Old = Saved ? Saved : "";
  const ParseCase Cases[] = {
      {"", std::nullopt}, {"192", 192}, {"144", 144}, {"0", 96}, {"-5", 96}, {"lots", 96},
  };
  for (const ParseCase& C : Cases) {
    setenv("KV_DPI", C.Text, 1);
    EXPECT_EQ(kv::backend::PixelsPerInchFromEnvironment(), C.Dpi) << '"' << C.Text << '"';
  }
  unsetenv("KV_DPI");
  EXPECT_EQ(kv::backend::PixelsPerInchFromEnvironment(), std::nullopt);
  // When there was no KV_DPI before, it stays unset, as unsetenv left it.
  if (Saved) setenv("KV_DPI", Old.c_str(), 1);
}

// The cases agree with a device scale of Dpi / 96 rounded down and at least 1, and a logical
// resolution of Dpi divided by that scale: 240 gives 2 and 120, 288 gives 3 and 96, while 191 and
// 72 stay at scale 1 with their resolution unchanged.
TEST(ScreenResolution, TheDeviceScaleTakesWholeMultiplesFromTwiceTheClassicScreenOn) {
  struct Case {
    int Dpi, DeviceScale, Logical;
  };
  const Case Cases[] = {{96, 1, 96},  {120, 1, 120}, {144, 1, 144}, {191, 1, 191},
                        {192, 2, 96}, {240, 2, 120}, {288, 3, 96},  {72, 1, 72}};
  for (const Case& C : Cases) {
    const ScreenAt At(C.Dpi);
    EXPECT_EQ(Screen->DeviceScale(), C.DeviceScale) << C.Dpi;
    EXPECT_EQ(Screen->LogicalPixelsPerInch(), C.Logical) << C.Dpi;
  }
  // Resolutions outside the usable range raise an exception instead of being stored.
  EXPECT_THROW(Screen->SetPixelsPerInch(0), EInvalidOperation);
  EXPECT_THROW(Screen->SetPixelsPerInch(5000), EInvalidOperation);
}

// ---- Classic scaling --------------------------------------------------------------------------

// Designed at 96 dpi: a panel aligned to the top, a button, and a group box with a button inside
// it whose font is its own.
constexpr const char* Designed = "object ScaleForm1: TForm\n"
                                 "  Left = 50\n"
                                 "  Top = 40\n"
                                 "  BorderStyle = bsSingle\n"
                                 "  ClientHeight = 201\n"
                                 "  ClientWidth = 301\n"
                                 "  Font.Height = -11\n"
                                 "  PixelsPerInch = 96\n"
                                 "  TextHeight = 13\n"
                                 "  object Panel1: TPanel\n"
                                 "    Left = 0\n"
                                 "    Top = 0\n"
                                 "    Width = 301\n"
                                 "    Height = 41\n"
                                 "    Align = alTop\n"
                                 "  end\n"
                                 "  object Button1: TButton\n"
                                 "    Left = 7\n"
                                 "    Top = 51\n"
                                 "    Width = 75\n"
                                 "    Height = 25\n"
                                 "  end\n"
                                 "  object GroupBox1: TGroupBox\n"
                                 "    Left = 93\n"
                                 "    Top = 53\n"
                                 "    Width = 121\n"
                                 "    Height = 99\n"
                                 "    object Button2: TButton\n"
                                 "      Left = 9\n"
                                 "      Top = 17\n"
                                 "      Width = 61\n"
                                 "      Height = 23\n"
                                 "      Font.Height = -13\n"
                                 "      ParentFont = False\n"
                                 "    end\n"
                                 "  end\n"
                                 "end\n";

class Scaling : public FormFixture {
protected:
  // TReader creates controls by class name, so the platform classes are registered once for the
  // whole suite before any test reads a form.
  static void SetUpTestSuite() { RegisterPlatformClasses(); }
  // The form returned belongs to the caller; each test deletes what it reads.
  static TForm* Read(const String& Text) { return static_cast<TForm*>(TReader::ReadNew(Text)); }
  static TControl* Child(TForm* F, const char* Name) {
    return static_cast<TControl*>(F->FindComponent(Name));
  }
};

// At 144 dpi every design number is multiplied by 144 / 96 = 1.5: the form's font -11 becomes
// -16.5, so -17, Button2's own -13 becomes -19.5, so -20, TextHeight 13 becomes 20, and the client
// area 301 x 201 becomes 451.5 x 301.5, so 452 x 302.
TEST_F(Scaling, AFormWrittenAt96IsScaledAsTheClassicFrameworkScalesItAt144) {
  const ScreenAt At(144);
  TForm* F = Read(Designed);
  // MulDiv rounds halves away from zero; edges are scaled, and the extents are what lies
  // between them.
  struct Expected {
    const char* Name;
    TRect Bounds;
    int FontHeight;
  };
  // Button1's edges 7 and 82 become 10.5 and 123, so left 11 and width 112 rather than 75 * 1.5
  // rounded; Button2's numbers are relative to GroupBox1, its parent.
  const Expected Controls[] = {
      {"Panel1", Rect(0, 0, 452, 62), -17},        // aligned in the scaled client area
      {"Button1", Rect(11, 77, 123, 114), -17},    // 7, 51, 82, 76 times 1.5
      {"GroupBox1", Rect(140, 80, 321, 228), -17}, // 93, 53, 214, 152
      {"Button2", Rect(14, 26, 105, 60), -20},     // 9, 17, 70, 40; its own font -13
  };
  for (const Expected& E : Controls) {
    TControl* C = Child(F, E.Name);
    ASSERT_NE(C, nullptr) << E.Name;
    EXPECT_EQ(C->BoundsRect(), E.Bounds) << E.Name;
    EXPECT_EQ(C->Font()->Height(), E.FontHeight) << E.Name;
  }
  // Scaling changes font heights but not which controls follow their parent's font.
  EXPECT_TRUE(Child(F, "Button1")->ParentFont());
  EXPECT_FALSE(Child(F, "Button2")->ParentFont());
  EXPECT_EQ(F->ClientWidth(), 452);
  EXPECT_EQ(F->ClientHeight(), 302);
  EXPECT_EQ(F->Left(), 50); // the window's place is not scaled
  EXPECT_EQ(F->Top(), 40);
  EXPECT_EQ(F->TextHeight(), 20);
  EXPECT_EQ(F->PixelsPerInch(), 144);
  // The written form records the resolution it was laid out at, which lets a later read scale it
  // back.
  EXPECT_NE(WriteComponentText(F).find("PixelsPerInch = 144"), String::npos);
  delete F;
}

// Scaling by 1.5 and back by 2/3 rounds twice, so edges may move by a pixel, while fonts come back
// exactly: -17 * 2/3 is -11.33, so -11, and -20 gives -13.33, so -13.
TEST_F(Scaling, WrittenAtAnotherScaleAFormReadsBackWithinOnePixel) {
  String Written;
  {
    // The guard ends with this block, so both reads below happen at the screen's own resolution
    // and Back is scaled down from 144.
    const ScreenAt At(144);
    TForm* F = Read(Designed);
    Written = WriteComponentText(F);
    delete F;
  }
  TForm* Original = Read(Designed);
  TForm* Back = Read(Written);
  EXPECT_EQ(Back->PixelsPerInch(), 96);
  EXPECT_EQ(Back->TextHeight(), Original->TextHeight());
  EXPECT_EQ(Back->Font()->Height(), Original->Font()->Height());
  // True when each of the four edges lies within one pixel of the other rectangle's.
  const auto Near = [](const TRect& A, const TRect& B) {
    return std::abs(A.left - B.left) <= 1 && std::abs(A.top - B.top) <= 1 &&
           std::abs(A.right - B.right) <= 1 && std::abs(A.bottom - B.bottom) <= 1;
  };
  EXPECT_TRUE(Near(Back->ClientRect(), Original->ClientRect()));
  for (const char* Name : {"Panel1", "Button1", "GroupBox1", "Button2"}) {
    EXPECT_TRUE(Near(Child(Back, Name)->BoundsRect(), Child(Original, Name)->BoundsRect())) << Name;
    EXPECT_EQ(Child(Back, Name)->Font()->Height(), Child(Original, Name)->Font()->Height()) << Name;
  }
  delete Back;
  delete Original;
}

TEST_F(Scaling, AFormThatIsNotScaledKeepsItsDesignAndSaysSo) {
  const ScreenAt At(144);
  String Text = Designed;
  // A length of 0 makes replace insert Scaled = False ahead of the TextHeight line, among the
  // form's own properties.
  Text.replace(Text.find("  TextHeight"), 0, "  Scaled = False\n");
  TForm* F = Read(Text);
  EXPECT_FALSE(F->Scaled());
  EXPECT_EQ(Child(F, "Button1")->BoundsRect(), Rect(7, 51, 82, 76));
  EXPECT_EQ(F->ClientWidth(), 301);
  // Nothing was scaled, so the form still says it was laid out at 96.
  EXPECT_EQ(F->PixelsPerInch(), 96);
  const String Written = WriteComponentText(F);
  EXPECT_NE(Written.find("Scaled = False"), String::npos) << Written;
  delete F;
  // Scaled forms do not mention it.
  TForm* G = Read(Designed);
  // Scaled defaults to true, so a scaled form writes no Scaled line at all.
  EXPECT_EQ(WriteComponentText(G).find("Scaled"), String::npos);
  delete G;
}

// At 192 and 288 the logical resolution is 96, the form's own, so classic scaling has nothing to
// do and the device scale alone makes the form larger.
TEST_F(Scaling, AtTheDeviceScalesAFormWrittenAtTheClassicResolutionKeepsItsLayout) {
  for (const int Dpi : {192, 288}) {
    const ScreenAt At(Dpi);
    TForm* F = Read(Designed);
    EXPECT_EQ(Child(F, "Button1")->BoundsRect(), Rect(7, 51, 82, 76)) << Dpi;
    EXPECT_EQ(F->PixelsPerInch(), 96) << Dpi;
    delete F;
  }
}

// Edges relative to the parent are multiplied by 3/2: the panel's 10, 20, 110, 70 become 15, 30,
// 165, 105, and the button's 5, 5, 36, 26 become the rounded values below.
TEST_F(Scaling, ScaleByScalesWhatAFormHoldsAndLeavesItsPlace) {
  auto* Panel = new TPanel(Form);
  Panel->SetParent(Form);
  Panel->SetBounds(10, 20, 100, 50);
  auto* Button = new TButton(Form);
  Button->SetParent(Panel);
  Button->SetBounds(5, 5, 31, 21);
  const TRect Place = Form->BoundsRect();
  Form->ScaleBy(3, 2);
  EXPECT_EQ(Form->Left(), Place.left);
  EXPECT_EQ(Form->Top(), Place.top);
  EXPECT_EQ(Form->ClientWidth(), FormClientWidth * 3 / 2);
  EXPECT_EQ(Form->ClientHeight(), FormClientHeight * 3 / 2);
  EXPECT_EQ(Panel->BoundsRect(), Rect(15, 30, 165, 105));
  EXPECT_EQ(Button->BoundsRect(), Rect(8, 8, 54, 39)); // 7.5, 7.5, 54, 39 rounded
  EXPECT_EQ(Form->Font()->Height(), MulDiv(-11, 3, 2));
  EXPECT_EQ(Button->Font()->Height(), Form->Font()->Height());
  // A control scaled on its own keeps its place too.
  Panel->ScaleBy(1, 2);
  // The panel keeps its left and top; its 150 x 75 becomes 75 x 37.5, rounded to 38, and the
  // button's edges 8, 8, 54, 39 halve to 4, 4, 27, 19.5, rounded to 20.
  EXPECT_EQ(Panel->BoundsRect(), Rect(15, 30, 90, 68));
  EXPECT_EQ(Button->BoundsRect(), Rect(4, 4, 27, 20));
  EXPECT_THROW(Form->ScaleBy(0, 1), EInvalidOperation);
  EXPECT_THROW(Form->ScaleBy(1, -1), EInvalidOperation);
}

// ---- The device scale -------------------------------------------------------------------------

TEST(DeviceScale, DevicePixelsMapToTheLogicalPixelTheyShow) {
  kv::backend::HeadlessBackend B;
  B.SetDeviceScale(2);
  struct Case {
    POINT Device, Logical;
  };
  // Device coordinates are halved rounding down, not toward zero: 3 gives 1, -1 gives -1 rather
  // than 0, -3 gives -2, so each logical pixel covers exactly two device columns on either side of
  // the origin.
  const Case Points[] = {{{0, 0}, {0, 0}},         {{1, 1}, {0, 0}},     {{2, 3}, {1, 1}},
                         {{731, 415}, {365, 207}}, {{-1, -2}, {-1, -1}}, {{-3, -4}, {-2, -2}}};
  for (const Case& C : Points) {
    EXPECT_EQ(B.ToLogical(C.Device), C.Logical) << C.Device.x << ',' << C.Device.y;
    // Going back lands on the first device pixel of the block, so the original lies in [Back, Back
    // + 2): logical 365 gives 730, and 731 is inside.
    const POINT Back = B.ToDevice(C.Logical);
    EXPECT_TRUE(Back.x <= C.Device.x && C.Device.x < Back.x + 2) << C.Device.x;
  }
  // A rectangle keeps every device pixel it covered.
  EXPECT_EQ(B.ToLogical(RECT{1, 2, 5, 6}), (RECT{0, 1, 3, 3}));
  // Left and top round down, right and bottom up: 1, 2, 5, 6 gives 0, 1, 3, 3, and -3, -3, -1, 0
  // gives -2, -2, 0, 0.
  EXPECT_EQ(B.ToLogical(RECT{-3, -3, -1, 0}), (RECT{-2, -2, 0, 0}));
  // Coordinates no window system has stay in range instead of wrapping.
  EXPECT_EQ(B.ToDevice(POINT{INT32_MAX, INT32_MIN}), (POINT{INT32_MAX, INT32_MIN}));
  EXPECT_EQ(B.ToDevice(RECT{10, 20, 30, 40}), (RECT{20, 40, 60, 80}));
  auto E = kv::backend::Event::MouseDown(kv::backend::MouseButton::Left, POINT{201, 99});
  E.Client = POINT{41, 19};
  // Both positions of an event are converted: 201, 99 gives 100, 49 and 41, 19 gives 20, 9.
  const auto L = B.ToLogical(E);
  EXPECT_EQ(L.Screen, (POINT{100, 49}));
  EXPECT_EQ(L.Client, (POINT{20, 9}));
  B.SetDeviceScale(0); // nonsense counts as 1
  EXPECT_EQ(B.DeviceScale(), 1);
}

// Bitmaps sized by a program take the device scale of the moment; the one of 1 is put back.
class BitmapAt {
public:
  // Applies to bitmaps sized while the guard lives; the destructor sets 1 whatever was set before.
  explicit BitmapAt(int Scale) { SetBitmapDeviceScale(Scale); }
  ~BitmapAt() { SetBitmapDeviceScale(1); }
  BitmapAt(const BitmapAt&) = delete;
  BitmapAt& operator=(const BitmapAt&) = delete;
};

using Drawing = std::function<void(TCanvas* C, TBitmap* Picture)>;

// The same drawing on a bitmap of logical pixels and on one at device scale N.
std::pair<std::unique_ptr<TBitmap>, std::unique_ptr<TBitmap>> DrawnAtBothScales(const Drawing& Draw,
                                                                                int N) {
  // Two marked pixels on navy show where each source pixel lands when the picture is placed,
  // stretched or made transparent; made before either BitmapAt, it does not take scale N.
  auto Picture = std::make_unique<TBitmap>();
  Picture->SetSize(5, 4);
  Picture->Canvas()->Brush()->SetColor(clNavy);
  Picture->Canvas()->FillRect(Rect(0, 0, 5, 4));
  Picture->Canvas()->SetPixels(1, 1, clYellow);
  Picture->Canvas()->SetPixels(3, 2, clRed);
  std::unique_ptr<TBitmap> Result[2];
  // Index 0 is drawn at scale 1 and index 1 at scale N; the guard lives for one iteration, so each
  // bitmap is sized and drawn under its own scale.
  for (int I = 0; I < 2; ++I) {
    const BitmapAt Scale(I == 0 ? 1 : N);
    Result[I] = std::make_unique<TBitmap>();
    Result[I]->SetSize(40, 30);
    TCanvas* C = Result[I]->Canvas();
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Rect(0, 0, 40, 30));
    Draw(C, Picture.get());
  }
  return {std::move(Result[0]), std::move(Result[1])};
}

// Each device pixel of the scaled bitmap must equal the logical pixel it shows, so every figure,
// including lines, patterns and xor, is the scale 1 figure with each pixel widened to an N x N
// block.
TEST(DeviceScale, EveryFigureCoversWholeBlocksOfDevicePixels) {
  const struct {
    const char* Name;
    Drawing Draw;
  } Cases[] = {
      {"fill",
       [](TCanvas* C, TBitmap*) {
         C->Brush()->SetColor(clRed);
         C->FillRect(Rect(3, 4, 17, 9));
       }},
      {"3D frame of lines",
       [](TCanvas* C, TBitmap*) {
         C->Pen()->SetColor(clWhite);
         C->Polyline({Point(2, 20), Point(2, 2), Point(30, 2)});
         C->Pen()->SetColor(clGray);
         C->Polyline({Point(2, 20), Point(30, 20), Point(30, 1)});
       }},
      {"diagonal and wide lines",
       [](TCanvas* C, TBitmap*) {
         C->MoveTo(1, 1);
         C->LineTo(37, 13);
         C->Pen()->SetWidth(3);
         C->MoveTo(5, 25);
         C->LineTo(35, 18);
       }},
      {"dotted xor line",
       [](TCanvas* C, TBitmap*) {
         C->Pen()->SetStyle(psDot);
         C->Pen()->SetMode(pmXor);
         C->Pen()->SetColor(clWhite);
         C->MoveTo(0, 7);
         C->LineTo(40, 7);
       }},
      {"rectangle and ellipse",
       [](TCanvas* C, TBitmap*) {
         C->Brush()->SetColor(clLime);
         C->Rectangle(1, 1, 15, 12);
         C->Ellipse(16, 3, 39, 28);
       }},
      {"polygon",
       [](TCanvas* C, TBitmap*) {
         C->Brush()->SetColor(clBlue);
         C->Polygon({Point(20, 2), Point(38, 27), Point(2, 27)});
       }},
      {"focus rectangle", [](TCanvas* C, TBitmap*) { C->DrawFocusRect(Rect(3, 3, 30, 21)); }},
      {"halftone",
       [](TCanvas* C, TBitmap*) {
         // Set on the device context directly and drawn with PatBlt, so the raw drawing path is
         // covered as well as the canvas.
         HDC DC = C->Handle();
         DC->Brush.Style = kv::BrushStyle::Halftone;
         DC->Brush.Color = 0xFFFFFF;
         PatBlt(DC, 5, 0, 6, 30, PATINVERT);
       }},
      {"pixels",
       [](TCanvas* C, TBitmap*) {
         C->SetPixels(0, 0, clRed);
         C->SetPixels(39, 29, clBlue);
       }},
      {"bitmap, plain and transparent",
       [](TCanvas* C, TBitmap* Picture) {
         Picture->SetTransparent(false);
         C->Draw(2, 3, Picture);
         C->StretchDraw(Rect(10, 10, 20, 18), Picture);
         Picture->SetTransparent(true);
         Picture->SetTransparentColor(clNavy);
         C->Draw(30, 20, Picture);
       }},
  };
  for (const int N : {2, 3}) {
    for (const auto& Case : Cases) {
      const auto [One, Many] = DrawnAtBothScales(Case.Draw, N);
      // The program sees 40 pixels at any scale, while the image holds 40 * N device pixels.
      ASSERT_EQ(Many->Width(), 40);
      ASSERT_EQ(Many->Image().Width, 40 * N);
      int Wrong = 0;
      // Integer division maps a device pixel to its logical one: at N = 3 device column 119 is
      // logical 39.
      for (int Y = 0; Y < 30 * N; ++Y)
        for (int X = 0; X < 40 * N; ++X)
          if (Many->Image().At(X, Y) != One->Image().At(X / N, Y / N)) ++Wrong;
      EXPECT_EQ(Wrong, 0) << Case.Name << " at " << N;
      // Programs read logical pixels back.
      EXPECT_EQ(Many->Canvas()->Pixels(7, 5), One->Canvas()->Pixels(7, 5)) << Case.Name;
    }
  }
}

// The rows and columns where text of Color lies, as a box; empty when there is none.
TRect InkBox(const kv::raster::Surface& S, kv::raster::Pixel Color) {
  // Left and top start at the far end and right and bottom at 0, so the box stays empty unless a
  // pixel matches; one match at 3, 5 makes it 3, 5, 4, 6.
  TRect Box{S.Width, S.Height, 0, 0};
  for (int Y = 0; Y < S.Height; ++Y)
    for (int X = 0; X < S.Width; ++X)
      if (S.At(X, Y) == Color)
        Box = Rect(std::min<int>(Box.left, X), std::min<int>(Box.top, Y),
                   std::max<int>(Box.right, X + 1), std::max<int>(Box.bottom, Y + 1));
  return Box;
}

// Text at scale 2 must be about twice as large in each direction, but rasterised with its own
// finer outlines rather than as doubled pixels.
TEST(DeviceScale, TextIsRenderedAtTheLargerSizeNotMagnified) {
  const auto [One, Two] = DrawnAtBothScales(
      [](TCanvas* C, TBitmap*) {
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(clBlack);
        C->TextOut(2, 2, "Hg");
        RECT R{2, 14, 38, 28};
        DrawTextA(C->Handle(), "&Kw", -1, &R, DT_SINGLELINE);
      },
      2);
  const TRect Small = InkBox(One->Image(), 0), Large = InkBox(Two->Image(), 0);
  ASSERT_FALSE(IsRectEmpty(&Small));
  const int SmallHeight = Small.bottom - Small.top, LargeHeight = Large.bottom - Large.top;
  // A glyph drawn at a larger size need not measure exactly double, so a few pixels of leeway are
  // allowed, more for the width, which adds up over characters.
  EXPECT_NEAR(LargeHeight, 2 * SmallHeight, 2);
  EXPECT_NEAR(Large.left, 2 * Small.left, 2);
  EXPECT_NEAR(Large.right - Large.left, 2 * (Small.right - Small.left), 4);
  // A magnified glyph would consist of whole 2 x 2 blocks.
  int Split = 0;
  const auto& S = Two->Image();
  // Walks the aligned 2 x 2 blocks, the device pixels of one logical pixel; a block with differing
  // pixels cannot come from magnifying.
  for (int Y = 0; Y + 1 < S.Height; Y += 2)
    for (int X = 0; X + 1 < S.Width; X += 2)
      if (S.At(X, Y) != S.At(X + 1, Y) || S.At(X, Y) != S.At(X, Y + 1) ||
          S.At(X, Y) != S.At(X + 1, Y + 1))
        ++Split;
  EXPECT_GT(Split, 10);
  // The program measures in logical pixels at either scale.
  EXPECT_EQ(Two->Canvas()->TextWidth("Hg"), One->Canvas()->TextWidth("Hg"));
  EXPECT_EQ(Two->Canvas()->TextHeight("Hg"), One->Canvas()->TextHeight("Hg"));
}

// The panels meet at logical column 10, so at scale 2 device columns 0 to 19 belong to Left and 20
// to 39 to Right.
TEST_F(Scaling, AtTwiceTheResolutionAFormDrawsTwiceAsLargeAndInputLandsOnItsLogicalPixels) {
  auto* Left = new TPanel(Form);
  Left->SetParent(Form);
  Left->SetBounds(0, 0, 10, 20);
  auto* Right = new TPanel(Form);
  Right->SetParent(Form);
  Right->SetBounds(10, 0, 10, 20);
  int LeftClicks = 0, RightClicks = 0;
  Left->OnClick = [&](TObject*) { ++LeftClicks; };
  Right->OnClick = [&](TObject*) { ++RightClicks; };
  const ScreenAt At(192);
  Form->Invalidate();
  // Repaints after the resolution changed, so the surfaces checked next were drawn at scale 2.
  Process();
  EXPECT_EQ(Form->Surface().Width, 2 * FormClientWidth);
  EXPECT_EQ(Form->Surface().Height, 2 * FormClientHeight);
  EXPECT_EQ(Headless().CaptureWindow(Form->WindowId()).Width, 2 * FormClientWidth);
  EXPECT_EQ(Form->ClientWidth(), FormClientWidth); // the program's own numbers stay

  // What the window system reports in device pixels: the last device column of Left, then the
  // first of Right.
  const auto ClickAtDevice = [&](int X, int Y) {
    // The form's logical place doubled gives its device place, so X and Y are device offsets
    // within the form.
    const POINT Screen{2 * FormLeft + X, 2 * FormTop + Y};
    // Each event goes through the backend's conversion, as one from the window system would,
    // before it is queued.
    for (const auto& E : {kv::backend::Event::MouseMove(Screen),
                          kv::backend::Event::MouseDown(kv::backend::MouseButton::Left, Screen),
                          kv::backend::Event::MouseUp(kv::backend::MouseButton::Left, Screen)})
      Headless().PushEvent(Headless().ToLogical(E));
    Process();
  };
  // Device 19, 39 becomes logical 9, 19: the last column and row of Left.
  ClickAtDevice(19, 39);
  EXPECT_EQ(LeftClicks, 1);
  EXPECT_EQ(RightClicks, 0);
  // Device 20 becomes logical 10, Right's first column.
  ClickAtDevice(20, 0);
  EXPECT_EQ(RightClicks, 1);
  EXPECT_EQ(LeftClicks, 1);
}

} // namespace
