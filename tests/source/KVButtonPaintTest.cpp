// The button's looks, as exact colours at exact pixels of the form it sits on.

#include "KVButtons.h"
#include "TypInfo.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"
#include "support/FormFixture.h"
#include "support/SurfaceProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace kv;

namespace {

// The classic grey scheme, resolved.

struct TPixel {
  int X, Y;
  TColor Color;
};

// A popup menu that only counts how often it was asked to show.
class TCountingMenu : public TComponent, public IPopupMenu {
public:
  using TComponent::TComponent;
  void SetPopupComponent(TComponent*) override {}
  void Popup(int, int) override { ++Shown; }
  int Shown = 0;
};

// Where a text drawn at (X0, Y0) in the button's font puts ink, on a W x H grid.
class TTextMask {
public:
  TTextMask(TFont* Font, const String& Text, int W, int H, int X0, int Y0) : FW(W), FH(H) {
    TBitmap Ink;
    Ink.SetSize(W, H);
    TCanvas* C = Ink.Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, W, H));
    C->SetFont(Font);
    C->Font()->SetColor(clBlack);
    C->Brush()->SetStyle(bsClear);
    RECT R{X0, Y0, W + 100, H + 100};
    DrawTextA(C->Handle(), Text.c_str(), -1, &R, DT_LEFT);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        FInk.push_back(C->Pixels(X, Y) == clBlack);
  }
  bool Ink(int X, int Y) const {
    return X >= 0 && Y >= 0 && X < FW && Y < FH && FInk[static_cast<std::size_t>(Y * FW + X)];
  }
  bool Any() const { return std::find(FInk.begin(), FInk.end(), true) != FInk.end(); }

private:
  int FW, FH;
  std::vector<bool> FInk;
};

// One copy of the caption: its offset from the main text and its colour.
struct TPass {
  int Offset;
  TColor Color;
};

class ButtonLook : public FormFixture {
public:
  static constexpr int BL = 10, BT = 10; // the button's place on the form

  void SetUp() override {
    FormFixture::SetUp();
    B = new TKVButton(Form);
    B->SetName("KVButton1");
    B->SetParent(Form);
    B->SetBounds(BL, BT, 75, 25);
    B->SetCaption("");
    B->SetShowFocus(false);
    ParkMouse();
  }

  void ParkMouse() { MoveTo(ScreenPoint(Form, 300, 250)); }
  void HoverButton() { MoveTo(B); }
  // Pressed, with the mouse held down over the button.
  void PressButton() {
    MoveTo(B);
    Press();
  }

  // A pixel of the button, in its own coordinates.
  TColor At(int X, int Y) { return Pixel(BL + X, BT + Y); }

  void ExpectPixels(const std::vector<TPixel>& Expected) {
    for (const TPixel& P : Expected)
      EXPECT_EQ(At(P.X, P.Y), P.Color) << "at " << P.X << "," << P.Y;
  }

  // Every pixel of the face well inside the frame (4 pixels in) has the colour given.
  void ExpectPlainInterior(TColor Face) {
    int Wrong = 0;
    for (int Y = 4; Y < B->Height() - 4; ++Y)
      for (int X = 4; X < B->Width() - 4; ++X)
        if (At(X, Y) != Face && Wrong++ == 0)
          ADD_FAILURE() << "interior pixel " << X << "," << Y << " is " << std::hex << At(X, Y);
  }

  // Every pixel of the face well inside the frame (and off the drop-down arrow) is the colour
  // of the last caption pass that put ink there, or the face. Main is where the main text
  // starts.
  void ExpectCaption(TPoint Main, const std::vector<TPass>& Passes, TColor Face) {
    B->Invalidate();
    const int W = B->Width(), H = B->Height();
    const TTextMask Mask(B->Font(), B->Caption(), W, H, Main.x, Main.y);
    const int ArrowY = (H - 4) / 2;
    const auto OnArrow = [&](int X, int Y) {
      return B->DropdownMenu() != nullptr && X >= W - 14 && X <= W - 8 && Y >= ArrowY &&
             Y <= ArrowY + 3;
    };
    int Wrong = 0;
    for (int Y = 3; Y < H - 3; ++Y)
      for (int X = 3; X < W - 3; ++X) {
        if (OnArrow(X, Y)) continue;
        TColor Want = Face;
        for (const TPass& P : Passes)
          if (Mask.Ink(X - P.Offset, Y - P.Offset)) Want = P.Color;
        if (At(X, Y) != Want && Wrong++ < 3)
          ADD_FAILURE() << "pixel " << X << "," << Y << ": " << std::hex << At(X, Y)
                        << " instead of " << Want;
      }
  }

  struct TMetrics {
    int TW, TH;
  };
  TMetrics Metrics() {
    TBitmap Probe;
    Probe.Canvas()->SetFont(B->Font());
    return {Probe.Canvas()->TextWidth(PlainCaption(B->Caption())),
            Probe.Canvas()->TextHeight(B->Caption())};
  }
  // The centred caption's place by the layout rules, for the current size.
  TPoint Centred(int DownOffset = 0, int Shift = 0) {
    const TMetrics M = Metrics();
    return Point((B->Width() - M.TW) / 2 + DownOffset + Shift,
                 (B->Height() - M.TH) / 2 + DownOffset);
  }

  TKVButton* B = nullptr;
};

// ---- Faces and frames ---------------------------------------------------------------------

struct LookCase {
  const char* Name;
  std::function<void(ButtonLook&, TKVButton*)> Setup;
  TColor Face;
  std::vector<TPixel> Pixels;
};

class ButtonFrames : public ButtonLook, public testing::WithParamInterface<LookCase> {};

TEST_P(ButtonFrames, FaceAndFrame) {
  GetParam().Setup(*this, B);
  ExpectPixels(GetParam().Pixels);
  // The captions are empty: no pass draws anything.
  ExpectPlainInterior(GetParam().Face);
}

const auto Hover = [](ButtonLook& T, TKVButton*) { T.HoverButton(); };

INSTANTIATE_TEST_SUITE_P(
    KVButton, ButtonFrames,
    testing::Values(
        // One ring, highlight top and left, shadow bottom and right; each polyline leaves out
        // its last point, so the far corners belong to the shadow.
        LookCase{"Normal",
                 [](ButtonLook&, TKVButton*) {},
                 clMoneyGreen,
                 {{0, 0, clWhite},
                  {0, 12, clWhite},
                  {37, 0, clWhite},
                  {73, 0, clWhite},
                  {74, 0, clGray},
                  {74, 12, clGray},
                  {37, 24, clGray},
                  {0, 24, clGray},
                  {1, 1, clMoneyGreen},
                  {73, 23, clMoneyGreen}}},
        // The full frame while hovered: dark outer bottom-right, a shadow line one inside.
        LookCase{"Hovered",
                 Hover,
                 BtnFace,
                 {{0, 12, clWhite},
                  {37, 0, clWhite},
                  {73, 0, clWhite},
                  {74, 0, DkShadow},
                  {74, 12, DkShadow},
                  {37, 24, DkShadow},
                  {0, 24, DkShadow},
                  {0, 23, clWhite},
                  {1, 23, clGray},
                  {73, 23, clGray},
                  {73, 1, clGray},
                  {72, 1, BtnFace},
                  {1, 1, BtnFace},
                  {72, 22, BtnFace}}},
        LookCase{"HoveredFlatWithoutHoverFrame",
                 [](ButtonLook& T, TKVButton* B) {
                   B->SetShowHoverFrame(false);
                   Hover(T, B);
                 },
                 BtnFace,
                 {{0, 12, clWhite},
                  {74, 12, clGray},
                  {37, 24, clGray},
                  {73, 12, BtnFace},
                  {37, 23, BtnFace}}},
        LookCase{"HoveredNormalFrameWithoutHoverFrame",
                 [](ButtonLook& T, TKVButton* B) {
                   B->SetShowHoverFrame(false);
                   B->SetFrameLayout(flNormal);
                   Hover(T, B);
                 },
                 BtnFace,
                 {{0, 12, clWhite}, {74, 12, DkShadow}, {73, 12, clGray}, {37, 23, clGray}}},
        LookCase{
            "HoveredWithoutHoverColors",
            [](ButtonLook& T, TKVButton* B) {
              B->SetShowHoverColors(false);
              Hover(T, B);
            },
            clMoneyGreen,
            {{0, 12, clWhite}, {74, 12, clGray}, {73, 12, clMoneyGreen}, {37, 23, clMoneyGreen}}},
        // Pressed: the ring turns round, shadow on top and left.
        LookCase{"Pressed",
                 [](ButtonLook& T, TKVButton*) { T.PressButton(); },
                 BtnFace,
                 {{0, 12, clGray},
                  {37, 0, clGray},
                  {73, 0, clGray},
                  {74, 0, clWhite},
                  {74, 12, clWhite},
                  {37, 24, clWhite},
                  {0, 24, clWhite},
                  {1, 1, BtnFace},
                  {73, 23, BtnFace}}},
        // Three rings; the dark line covers the outermost bottom and right edge, and a
        // shadow line runs at inset 3, leaving out its last point at the top.
        LookCase{"BorderWidth3Normal",
                 [](ButtonLook&, TKVButton* B) {
                   B->SetFrameLayout(flNormal);
                   B->SetBorderWidth(3);
                 },
                 clMoneyGreen,
                 {{0, 12, clWhite},       {1, 12, clWhite},      {2, 12, clWhite},
                  {3, 12, clMoneyGreen},  {37, 0, clWhite},      {37, 1, clWhite},
                  {37, 2, clWhite},       {37, 3, clMoneyGreen}, {74, 12, DkShadow},
                  {73, 12, clGray},       {72, 12, clGray},      {71, 12, clGray},
                  {70, 12, clMoneyGreen}, {37, 24, DkShadow},    {37, 23, clGray},
                  {37, 22, clGray},       {37, 21, clGray},      {37, 20, clMoneyGreen},
                  {74, 0, DkShadow},      {0, 24, DkShadow},     {3, 21, clGray},
                  {71, 3, clGray},        {71, 2, clWhite},      {2, 21, clWhite}}},
        // Disabled buttons still follow the cursor.
        LookCase{"DisabledHovered",
                 [](ButtonLook& T, TKVButton* B) {
                   B->SetEnabled(false);
                   Hover(T, B);
                 },
                 BtnFace,
                 {{74, 12, DkShadow}, {73, 12, clGray}, {1, 1, BtnFace}}}),
    [](const testing::TestParamInfo<LookCase>& Info) { return String(Info.param.Name); });

// DrawFocusRect inverts every other pixel of a ring two pixels inside the edges.
TEST_F(ButtonLook, FocusRectangleOnlyWhileFocusedAndShown) {
  const TColor Inverted = clMoneyGreen ^ 0xFFFFFF;
  const auto RingRow = [&] {
    std::vector<TColor> Row;
    for (int X = 2; X <= 72; ++X)
      Row.push_back(At(X, 2));
    return Row;
  };
  const std::vector<TColor> Plain(71, clMoneyGreen);

  B->SetFocus();
  EXPECT_EQ(RingRow(), Plain) << "ShowFocus is off";

  B->SetShowFocus(true);
  EXPECT_EQ(RingRow(), Plain) << "ShowFocus shows at the next repaint only";
  B->Invalidate();
  const std::vector<TColor> Row = RingRow();
  for (std::size_t I = 0; I < Row.size(); ++I) {
    EXPECT_TRUE(Row[I] == clMoneyGreen || Row[I] == Inverted) << I;
    if (I > 0) {
      EXPECT_NE(Row[I], Row[I - 1]) << I;
    }
  }
  EXPECT_EQ(At(37, 1), clMoneyGreen);
  EXPECT_EQ(At(37, 3), clMoneyGreen);
  EXPECT_TRUE(At(2, 12) == clMoneyGreen || At(2, 12) == Inverted);
  EXPECT_TRUE(At(72, 12) == clMoneyGreen || At(72, 12) == Inverted);

  Form->FocusControl(Form);
  EXPECT_EQ(RingRow(), Plain) << "focus gone";
}

// ---- Picture ----------------------------------------------------------------------------------

// A picture larger than the button is centred with its origin at a negative offset, truncated
// toward zero, clipped by the button, and stays put while the button is pressed.
TEST_F(ButtonLook, LargePictureIsCentredAndClipped) {
  TBitmap Picture;
  Picture.SetSize(100, 40);
  const auto Colour = [](int X, int Y) { return static_cast<TColor>(RGB(X * 2, Y * 5, 99)); };
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 100; ++X)
      Picture.Canvas()->SetPixels(X, Y, Colour(X, Y));
  B->SetImage(&Picture);

  for (const bool Pressed : {false, true}) {
    if (Pressed) PressButton();
    int Wrong = 0;
    for (int Y = 0; Y < 25; ++Y)
      for (int X = 0; X < 75; ++X)
        if (At(X, Y) != Colour(X + 12, Y + 7) && Wrong++ == 0)
          ADD_FAILURE() << (Pressed ? "pressed: " : "") << "pixel " << X << "," << Y;
  }

  B->SetImage(nullptr);
  EXPECT_TRUE(B->Image()->Empty());
  EXPECT_EQ(At(37, 12), BtnFace) << "an emptied picture repaints (still pressed)";
}

// The frame and text colour sets and the picture are made when first asked for; until then
// the button paints the defaults, and a set made after a paint is heard like one made with
// the button.
TEST_F(ButtonLook, ColourSetsAndPictureMadeLateAreHeard) {
  EXPECT_EQ(At(0, 12), clWhite);
  TKVMouseColors Red;
  Red.SetColor(clRed);
  B->BorderColors()->SetLightColors(&Red);
  EXPECT_EQ(At(0, 12), clRed) << "the frame repaints";

  TBitmap Picture;
  Picture.SetSize(5, 5);
  Picture.Canvas()->Brush()->SetColor(clBlue);
  Picture.Canvas()->FillRect(Rect(0, 0, 5, 5));
  EXPECT_EQ(At(37, 12), clMoneyGreen);
  B->Image()->Assign(&Picture);
  EXPECT_EQ(At(37, 12), clBlue) << "the picture repaints";
}

// Font.Color and the caption's normal colour stay one setting whichever side is set first and
// whether or not the text colours were made yet.
TEST(KVButtonTextColours, FollowTheFontBeforeAndAfterTheyAreMade) {
  TKVMouseColors Navy;
  Navy.SetColor(clNavy);

  TKVButton Fresh(nullptr);
  Fresh.Font()->SetColor(clGreen);
  EXPECT_EQ(Fresh.TextColors()->Colors()->Color(), clGreen);
  Fresh.TextColors()->SetColors(&Navy);
  EXPECT_EQ(Fresh.Font()->Color(), clNavy);

  TKVButton Other(nullptr);
  EXPECT_EQ(Other.Font()->Color(), Other.TextColors()->Colors()->Color());
  Other.TextColors()->SetColors(&Navy);
  EXPECT_EQ(Other.Font()->Color(), clNavy);
  Other.Font()->SetColor(clPurple);
  EXPECT_EQ(Other.TextColors()->Colors()->Color(), clPurple);
}

// ---- Captions ---------------------------------------------------------------------------------

// Distinct colours for every text triple and state, so a pixel tells which pass drew it.
constexpr TColor MainN = 0x0000A0, MainH = 0x0000B0, MainD = 0x0000C0;
constexpr TColor LightN = 0x00A000, LightH = 0x00B000, LightD = 0x00C000;
constexpr TColor ShadowN = 0xA00000, ShadowH = 0xB00000, ShadowD = 0xC00000;
constexpr TColor Disabled = 0x123456;

class ButtonCaption : public ButtonLook {
protected:
  void SetUp() override {
    ButtonLook::SetUp();
    B->SetCaption("KVButton1");
    TKVTextColors* T = B->TextColors();
    SetTriple(T->Colors(), MainN, MainH, MainD);
    SetTriple(T->LightColors(), LightN, LightH, LightD);
    SetTriple(T->ShadowColors(), ShadowN, ShadowH, ShadowD);
    T->SetDisabledColor(Disabled);
  }
  static void SetTriple(TKVMouseColors* M, TColor N, TColor H, TColor D) {
    M->SetColor(N);
    M->SetHoverColor(H);
    M->SetDownColor(D);
  }
};

struct StyleCase {
  TKVTextStyle Style;
  std::vector<TPass> Passes;
};

class ButtonCaptionStyles : public ButtonCaption, public testing::WithParamInterface<StyleCase> {};

TEST_P(ButtonCaptionStyles, PassesInDrawingOrder) {
  B->SetTextStyle(GetParam().Style);
  ExpectCaption(Centred(), GetParam().Passes, clMoneyGreen);
}

INSTANTIATE_TEST_SUITE_P(
    KVButton, ButtonCaptionStyles,
    testing::Values(StyleCase{tsNone, {{0, MainN}}},
                    StyleCase{tsRaised, {{-1, LightN}, {0, MainN}}},
                    StyleCase{tsHeavyRaised, {{-1, LightN}, {1, ShadowN}, {0, MainN}}},
                    StyleCase{tsLowered, {{1, LightN}, {0, MainN}}},
                    StyleCase{tsHeavyLowered, {{-1, ShadowN}, {1, LightN}, {0, MainN}}},
                    // The label's shadow, one pixel right and down.
                    StyleCase{tsShadow, {{1, ShadowN}, {0, MainN}}}),
    [](const testing::TestParamInfo<StyleCase>& Info) { return EnumToIdent(Info.param.Style); });

// A released, enabled, focused button with every default: the highlight copy one pixel up
// and left of the window-text caption, the focus ring clear of both.
TEST_F(ButtonLook, DefaultLook) {
  B->SetCaption("KVButton1");
  B->SetShowFocus(true);
  B->SetFocus();
  ExpectCaption(Centred(), {{-1, clWhite}, {0, clBlack}}, clMoneyGreen);
  ExpectPixels({{0, 12, clWhite}, {37, 0, clWhite}, {74, 12, clGray}, {37, 24, clGray}});
  EXPECT_NE(At(2, 2) == clMoneyGreen, At(3, 2) == clMoneyGreen) << "the focus ring";
}

// Hovered and pressed captions take their state's colours; pressed ones move one pixel right
// and down.
TEST_F(ButtonCaption, StateColoursAndPressedOffset) {
  B->SetTextStyle(tsHeavyLowered);
  MoveTo(B);
  ExpectCaption(Centred(), {{-1, ShadowH}, {1, LightH}, {0, MainH}}, BtnFace);
  Press();
  ExpectCaption(Centred(1), {{-1, ShadowD}, {1, LightD}, {0, MainD}}, BtnFace);
}

// A disabled button draws the lowered passes with the disabled colour, whatever its style.
TEST_F(ButtonCaption, DisabledCaption) {
  B->SetEnabled(false);
  for (const TKVTextStyle Style : {tsRaised, tsNone, tsShadow}) {
    B->SetTextStyle(Style);
    ExpectCaption(Centred(), {{1, LightN}, {0, Disabled}}, clMoneyGreen);
  }
  B->SetTextStyle(tsHeavyLowered);
  ExpectCaption(Centred(), {{-1, ShadowN}, {1, LightN}, {0, Disabled}}, clMoneyGreen);
}

struct AlignCase {
  TAlignment Alignment;
  bool Dropdown;
};

class ButtonCaptionPlace : public ButtonCaption, public testing::WithParamInterface<AlignCase> {};

// Left: 2 pixels in; right: 8 pixels clear of the edge; centred. A drop-down arrow moves
// centred and right-aligned captions 6 pixels left.
TEST_P(ButtonCaptionPlace, AlignmentAndArrowShift) {
  B->SetCaption("Menu");
  B->SetTextStyle(tsNone);
  B->SetAlignment(GetParam().Alignment);
  TCountingMenu Menu(nullptr);
  if (GetParam().Dropdown) B->SetDropdownMenu(&Menu);
  const int Shift = GetParam().Dropdown ? -6 : 0;
  const TMetrics M = Metrics();
  const int Y = (25 - M.TH) / 2;
  switch (GetParam().Alignment) {
  case taLeftJustify:
    ExpectCaption(Point(2, Y), {{0, MainN}}, clMoneyGreen);
    break;
  case taRightJustify:
    ExpectCaption(Point(75 - M.TW - 8 + Shift, Y), {{0, MainN}}, clMoneyGreen);
    break;
  case taCenter:
    ExpectCaption(Centred(0, Shift), {{0, MainN}}, clMoneyGreen);
    break;
  }
  B->SetDropdownMenu(nullptr);
}

INSTANTIATE_TEST_SUITE_P(KVButton, ButtonCaptionPlace,
                         testing::Values(AlignCase{taLeftJustify, false},
                                         AlignCase{taCenter, false},
                                         AlignCase{taRightJustify, false},
                                         AlignCase{taLeftJustify, true}));

// With a drop-down menu, a filled triangle 7 pixels wide and 4 rows high sits 14 to 8 pixels
// from the right edge, in the normal text colour whatever the state; the centred caption
// moves 6 pixels left.
TEST_F(ButtonCaption, DropdownArrowAndCaptionShift) {
  TCountingMenu Menu(nullptr);
  B->SetCaption("Menu");
  B->SetTextStyle(tsNone);
  B->SetDropdownMenu(&Menu);
  const int Y0 = (25 - 4) / 2;
  const auto ExpectArrow = [&](TColor Face) {
    for (int X = 75 - 14; X <= 75 - 8; ++X)
      EXPECT_EQ(At(X, Y0), MainN) << X;
    EXPECT_EQ(At(75 - 15, Y0), Face);
    EXPECT_EQ(At(75 - 7, Y0), Face);
    EXPECT_EQ(At(75 - 13, Y0 + 1), MainN);
    EXPECT_EQ(At(75 - 14, Y0 + 1), Face);
    EXPECT_EQ(At(75 - 11, Y0 + 3), MainN);
    EXPECT_EQ(At(75 - 12, Y0 + 3), Face);
    EXPECT_EQ(At(75 - 10, Y0 + 3), Face);
    EXPECT_EQ(At(75 - 11, Y0 + 4), Face);
    EXPECT_EQ(At(75 - 11, Y0 - 1), Face);
  };
  ExpectArrow(clMoneyGreen);
  ExpectCaption(Centred(0, -6), {{0, MainN}}, clMoneyGreen);
  MoveTo(B);
  ExpectArrow(BtnFace);
  B->SetDropdownMenu(nullptr);
}

// The measured caption drops accelerator marks; a doubled one stays single, a last one stays.
TEST(KVButtonCaption, PlainCaption) {
  const std::pair<const char*, const char*> Cases[] = {
      {"", ""},     {"&", "&"},      {"&Suchen", "Suchen"}, {"A&&B", "A&B"}, {"A&", "A&"},
      {"&&", "&&"}, {"&&&x", "&&x"}, {"a&b&c", "abc"},      {"KV", "KV"},    {"&&a", "&a"},
  };
  for (const auto& [Caption, Plain] : Cases)
    EXPECT_EQ(PlainCaption(Caption), Plain) << Caption;
}

} // namespace
