// The label's looks, as exact colours at exact pixels of the form it sits on: the style
// passes of every text style enabled and disabled, the state colours under the mouse, the
// bevel and the border, and transparency over the parent.

#include "ExtCtrls.h"
#include "KVLabels.h"
#include "support/FormFixture.h"
#include "support/SurfaceProbe.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

// The classic grey scheme, resolved.

// A colour of its own for every member of the text colour set, so each pixel tells which
// member painted it.
struct TStateColours {
  TColor Normal, Hover, Down;
};
constexpr TStateColours Main{0x0000C0, 0x00C000, 0xC00000};
constexpr TStateColours Light{0x00FFFF, 0xFFFF00, 0xFF00FF};
constexpr TStateColours Shadow{0x000080, 0x008000, 0x800000};
constexpr TColor Disabled = 0x800080;

void SetTriple(TKVMouseColors* Triple, const TStateColours& C) {
  Triple->SetColor(C.Normal);
  Triple->SetHoverColor(C.Hover);
  Triple->SetDownColor(C.Down);
}

// One copy of the caption: where it lies against the unmoved text, and its colour.
struct TPass {
  int DX, DY;
  TColor Color;
};

class LabelLook : public FormFixture {
protected:
  static constexpr int LL = 20, LT = 30; // the label's place on the form

  void SetUp() override {
    FormFixture::SetUp();
    ParkMouse();
    L = new TKVLabel(Form);
    L->SetName("KVLabel1");
    L->SetParent(Form);
    L->SetBounds(LL, LT, 65, 17);
    L->Font()->SetHeight(-16);
    L->SetCaption("Hello");
    SetTriple(L->TextColors()->Colors(), Main);
    SetTriple(L->TextColors()->LightColors(), Light);
    SetTriple(L->TextColors()->ShadowColors(), Shadow);
    L->TextColors()->SetDisabledColor(Disabled);
    L->Invalidate();
  }

  void ParkMouse() { MoveTo(ScreenPoint(Form, 390, 290)); }

  // A pixel of the label, in its own coordinates.
  TColor At(int X, int Y) { return Pixel(LL + X, LT + Y); }

  // Where the caption puts ink when drawn alone (tsNone) in the label as it is.
  std::vector<bool> InkMask() {
    const TKVTextStyle Style = L->TextStyle();
    const bool WasEnabled = L->Enabled();
    L->SetTextStyle(tsNone);
    L->SetEnabled(true);
    std::vector<bool> Ink;
    for (int Y = 0; Y < L->Height(); ++Y)
      for (int X = 0; X < L->Width(); ++X)
        Ink.push_back(At(X, Y) != BtnFace);
    L->SetTextStyle(Style);
    L->SetEnabled(WasEnabled);
    return Ink;
  }

  // Every pixel of the label has the colour of the last pass that puts ink there, or the form's
  // face; the passes are given in drawing order, the main text last.
  void ExpectPasses(const std::vector<TPass>& Passes) {
    const std::vector<bool> Ink = InkMask();
    const int W = L->Width(), H = L->Height();
    ASSERT_GT(std::count(Ink.begin(), Ink.end(), true), 10) << "the caption shows no ink";
    const auto Inked = [&](int X, int Y) {
      return X >= 0 && Y >= 0 && X < W && Y < H && Ink[static_cast<std::size_t>(Y * W + X)];
    };
    int Wrong = 0;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        TColor Expected = BtnFace;
        for (const TPass& P : Passes)
          if (Inked(X - P.DX, Y - P.DY)) Expected = P.Color;
        if (At(X, Y) != Expected && Wrong++ < 3)
          ADD_FAILURE() << "at " << X << "," << Y << ": " << std::hex << At(X, Y) << " instead of "
                        << Expected;
      }
  }

  TKVLabel* L = nullptr;
};

// ---- Text styles ------------------------------------------------------------------------------

struct TStyleLook {
  TKVTextStyle Style;
  bool Enabled;
  std::vector<TPass> Passes; // drawing order, main text last
};

class LabelStyleLook : public LabelLook, public testing::WithParamInterface<TStyleLook> {};

TEST_P(LabelStyleLook, DrawsItsPassesInOrder) {
  L->SetTextStyle(GetParam().Style);
  L->SetEnabled(GetParam().Enabled);
  ExpectPasses(GetParam().Passes);
}

// A disabled label keeps its passes in the normal colours; only the text turns DisabledColor.
INSTANTIATE_TEST_SUITE_P(
    Styles, LabelStyleLook,
    testing::Values(
        TStyleLook{tsNone, true, {{0, 0, Main.Normal}}},
        TStyleLook{tsRaised, true, {{-1, -1, Light.Normal}, {0, 0, Main.Normal}}},
        TStyleLook{tsHeavyRaised,
                   true,
                   {{1, 1, Shadow.Normal}, {-1, -1, Light.Normal}, {0, 0, Main.Normal}}},
        TStyleLook{tsLowered, true, {{1, 1, Light.Normal}, {0, 0, Main.Normal}}},
        TStyleLook{tsHeavyLowered,
                   true,
                   {{1, 1, Light.Normal}, {-1, -1, Shadow.Normal}, {0, 0, Main.Normal}}},
        TStyleLook{tsShadow, true, {{1, 1, Shadow.Normal}, {0, 0, Main.Normal}}},
        TStyleLook{tsNone, false, {{0, 0, Disabled}}},
        TStyleLook{tsRaised, false, {{-1, -1, Light.Normal}, {0, 0, Disabled}}},
        TStyleLook{tsHeavyRaised,
                   false,
                   {{1, 1, Shadow.Normal}, {-1, -1, Light.Normal}, {0, 0, Disabled}}},
        TStyleLook{tsLowered, false, {{1, 1, Light.Normal}, {0, 0, Disabled}}},
        TStyleLook{tsHeavyLowered,
                   false,
                   {{1, 1, Light.Normal}, {-1, -1, Shadow.Normal}, {0, 0, Disabled}}},
        TStyleLook{tsShadow, false, {{1, 1, Shadow.Normal}, {0, 0, Disabled}}}));

// The shadow is cut at the label's edge: the size is that of the plain caption.
TEST_F(LabelLook, ShadowIndentMovesTheShadow) {
  L->SetTextStyle(tsShadow);
  L->SetShadowIndent(3);
  ExpectPasses({{3, 3, Shadow.Normal}, {0, 0, Main.Normal}});
}

// The disabled default look of the demo's headings: the light copy up and left in the system's
// highlight text colour, the caption in gray text.
TEST_F(LabelLook, DisabledRaisedWithTheConstructorsColours) {
  auto* Fresh = new TKVLabel(Form);
  Fresh->SetParent(Form);
  Fresh->SetBounds(LL, LT + 40, 0, 0);
  Fresh->Font()->SetHeight(-16);
  Fresh->SetCaption("Hello");
  Fresh->SetEnabled(false);
  L->Font()->Assign(Fresh->Font());
  L->TextColors()->Assign(Fresh->TextColors());
  L->SetEnabled(false);
  ExpectPasses({{-1, -1, clWhite}, {0, 0, clGray}});
  // Both labels draw alike.
  for (int Y = 0; Y < L->Height(); ++Y)
    for (int X = 0; X < L->Width(); ++X)
      ASSERT_EQ(Pixel(LL + X, LT + 40 + Y), At(X, Y)) << X << "," << Y;
}

// ---- State colours ----------------------------------------------------------------------------

TEST_F(LabelLook, HoverAndPressPickTheirColours) {
  L->SetTextStyle(tsHeavyRaised);
  const auto Passes = [](TColor M, TColor Li, TColor S) {
    return std::vector<TPass>{{1, 1, S}, {-1, -1, Li}, {0, 0, M}};
  };
  // The mask is taken with the mouse where the look is to be checked.
  MoveTo(L, 2, 2);
  ExpectPasses(Passes(Main.Hover, Light.Hover, Shadow.Hover));
  // A right press repaints but changes no state.
  Press(kv::backend::MouseButton::Right);
  ExpectPasses(Passes(Main.Hover, Light.Hover, Shadow.Hover));
  Release(kv::backend::MouseButton::Right);
  Press();
  ExpectPasses(Passes(Main.Down, Light.Down, Shadow.Down));
  // Pressed with the cursor gone: the normal colours.
  MoveTo(ScreenPoint(Form, 390, 290));
  EXPECT_FALSE(L->MouseOver());
  EXPECT_FALSE(L->Released());
  ExpectPasses(Passes(Main.Normal, Light.Normal, Shadow.Normal));
  Release();
  EXPECT_TRUE(L->Released());
}

TEST_F(LabelLook, AnEnterHandlerLeavesTheRepaintToTheNextPaint) {
  L->SetTextStyle(tsNone);
  int Entered = 0;
  L->OnMouseEnter = [&](TObject* Sender) {
    EXPECT_EQ(Sender, L);
    ++Entered;
  };
  const std::vector<bool> Ink = InkMask();
  const auto FirstInk = [&] {
    for (int I = 0; I < static_cast<int>(Ink.size()); ++I)
      if (Ink[static_cast<std::size_t>(I)]) return Point(I % L->Width(), I / L->Width());
    return Point(0, 0);
  };
  const TPoint P = FirstInk();
  MoveTo(L, 1, 1);
  EXPECT_EQ(Entered, 1);
  EXPECT_TRUE(L->MouseOver());
  EXPECT_EQ(At(P.x, P.y), Main.Normal);
  L->Invalidate();
  EXPECT_EQ(At(P.x, P.y), Main.Hover);
}

// ---- Frames -----------------------------------------------------------------------------------

struct TFrameLook {
  TPanelBevel Bevel;
  TBorderStyle Border;
  // Colours of the outer ring (top-left, bottom-right) and of the ring inside it; BtnFace for
  // none.
  TColor OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
};

class LabelFrameLook : public LabelLook, public testing::WithParamInterface<TFrameLook> {};

TEST_P(LabelFrameLook, RingsAtTheEdges) {
  const TFrameLook& F = GetParam();
  L->SetCaption("");
  L->SetAutoSize(false);
  L->SetBounds(LL, LT, 30, 20);
  L->SetBevel(F.Bevel);
  L->SetBorder(F.Border);
  const int R = 29, B = 19;
  // Each ring: top and left edges in one colour, bottom and right (with the two far corners
  // of the top and left edges) in the other.
  const struct {
    int X, Y;
    TColor Color;
  } Expected[] = {
      {0, 0, F.OuterTopLeft},
      {15, 0, F.OuterTopLeft},
      {0, 10, F.OuterTopLeft},
      {R, 0, F.OuterBottomRight},
      {R, 10, F.OuterBottomRight},
      {15, B, F.OuterBottomRight},
      {0, B, F.OuterBottomRight},
      {R, B, F.OuterBottomRight},
      {1, 1, F.InnerTopLeft},
      {15, 1, F.InnerTopLeft},
      {1, 10, F.InnerTopLeft},
      {R - 1, 10, F.InnerBottomRight},
      {15, B - 1, F.InnerBottomRight},
      {R - 1, B - 1, F.InnerBottomRight},
      {15, 10, BtnFace},
  };
  for (const auto& E : Expected)
    EXPECT_EQ(At(E.X, E.Y), E.Color) << E.X << "," << E.Y;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LabelFrameLook,
    testing::Values(TFrameLook{bvNone, bsNone, BtnFace, BtnFace, BtnFace, BtnFace},
                    TFrameLook{bvLowered, bsNone, clGray, clWhite, BtnFace, BtnFace},
                    TFrameLook{bvRaised, bsNone, clWhite, clGray, BtnFace, BtnFace},
                    TFrameLook{bvSpace, bsNone, BtnFace, BtnFace, BtnFace, BtnFace},
                    TFrameLook{bvNone, bsSingle, clBlack, clBlack, BtnFace, BtnFace},
                    // A bevel is the outer ring, the border lies inside it.
                    TFrameLook{bvLowered, bsSingle, clGray, clWhite, clBlack, clBlack},
                    TFrameLook{bvRaised, bsSingle, clWhite, clGray, clBlack, clBlack},
                    // A blank bevel draws nothing and leaves the border at the edge.
                    TFrameLook{bvSpace, bsSingle, clBlack, clBlack, BtnFace, BtnFace}));

// Neither frame moves the caption: it starts at the label's top-left corner all the same.
TEST_F(LabelLook, FramesDoNotMoveTheCaption) {
  L->SetTextStyle(tsNone);
  L->SetCaption("Hello");
  const std::vector<bool> Plain = InkMask();
  const int W = L->Width();
  L->SetBevel(bvLowered);
  L->SetBorder(bsSingle);
  ASSERT_EQ(L->Width(), W + 2);
  // Away from the two rings the ink is where it was.
  for (int Y = 2; Y < L->Height() - 2; ++Y)
    for (int X = 2; X < W; ++X)
      EXPECT_EQ(At(X, Y) == Main.Normal, Plain[static_cast<std::size_t>(Y * W + X)])
          << X << "," << Y;
}

// ---- Background -------------------------------------------------------------------------------

TEST_F(LabelLook, TransparentShowsTheParentAlsoAfterItRepaints) {
  auto* Panel = new TPanel(Form);
  Panel->SetParent(Form);
  Panel->SetBevelOuter(bvNone);
  Panel->SetBounds(200, 100, 150, 100);
  Panel->SetColor(clRed);
  auto* OnPanel = new TKVLabel(Form);
  OnPanel->SetParent(Panel);
  OnPanel->SetCaption("");
  // A label that sizes itself takes its caption's size back at once, so it stops first.
  OnPanel->SetAutoSize(false);
  OnPanel->SetBounds(10, 10, 40, 20);
  OnPanel->SetColor(clBlue);
  EXPECT_EQ(Pixel(200 + 30, 100 + 20), clRed);
  Panel->SetColor(clLime);
  EXPECT_EQ(Pixel(200 + 30, 100 + 20), clLime);
  // Opaque, it fills itself with its own colour.
  OnPanel->SetTransparent(false);
  EXPECT_EQ(Pixel(200 + 30, 100 + 20), clBlue);
  EXPECT_EQ(Pixel(200 + 9, 100 + 20), clLime);
}

} // namespace
