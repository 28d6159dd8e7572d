// The demo at twice the classic resolution (KV_DPI=192): the window is twice as wide and high,
// and everything but text and gradients is the 96-dpi picture with each pixel made a 2 x 2
// square, so frames stay frames; the controls keep the numbers the program set.
#include "DemoFixture.h"

#include "KVButtons.h"
#include "KVSearch.h"
#include "Win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class DemoScale : public DemoFixture {
protected:
  // The demo's picture at Dpi, from a fresh demo window.
  raster::Surface PictureAt(int Dpi) {
    delete Demo;
    Demo = nullptr;
    Screen->SetPixelsPerInch(Dpi);
    Application->CreateForm(Demo);
    Demo->Show();
    Process();
    return Demo->Surface();
  }
  void TearDown() override {
    Screen->SetPixelsPerInch(96);
    DemoFixture::TearDown();
  }
};

TEST_F(DemoScale, AtTwiceTheResolutionEveryFlatPixelBecomesATwoByTwoSquare) {
  const raster::Surface Classic = PictureAt(96);
  const raster::Surface Double = PictureAt(192);
  ASSERT_EQ(Double.Width, 2 * Classic.Width);
  ASSERT_EQ(Double.Height, 2 * Classic.Height);
  EXPECT_EQ(Demo->ClientWidth(), Classic.Width);
  EXPECT_EQ(Demo->KVButton1->Width(), 75);

  // Text is rendered afresh at the larger size: where a square is not of one colour there is
  // text. Its lines may end a little sooner or later than at 96 dpi, so each control's text is
  // left out as the box around those squares, widened by a tenth of the control's width. The
  // gradient button's face is left out too.
  const int W = Classic.Width, H = Classic.Height;
  const auto Split = [&](int X, int Y) {
    const auto P = Double.At(2 * X, 2 * Y);
    return P != Double.At(2 * X + 1, 2 * Y) || P != Double.At(2 * X, 2 * Y + 1) ||
           P != Double.At(2 * X + 1, 2 * Y + 1);
  };
  std::vector<TRect> TextBoxes;
  for (int I = 0; I < Demo->ComponentCount(); ++I) {
    auto* C = dynamic_cast<TControl*>(Demo->Components(I));
    auto* Holder = dynamic_cast<TWinControl*>(C);
    if (C == nullptr || (Holder != nullptr && Holder->ControlCount() > 0)) continue;
    const TRect R = C->RectInForm();
    TRect Ink{R.right, R.bottom, R.left, R.top};
    for (int Y = std::max<int>(R.top, 0); Y < std::min<int>(R.bottom, H); ++Y)
      for (int X = std::max<int>(R.left, 0); X < std::min<int>(R.right, W); ++X)
        if (Split(X, Y))
          Ink = Rect(std::min<int>(Ink.left, X), std::min<int>(Ink.top, Y),
                     std::max<int>(Ink.right, X + 1), std::max<int>(Ink.bottom, Y + 1));
    if (IsRectEmpty(&Ink)) continue;
    const int Slack = std::max<int>(2, (R.right - R.left) / 10);
    InflateRect(&Ink, Slack, 2);
    TextBoxes.push_back(Intersection(Ink, R));
  }
  const TRect Gradient = Demo->KVGradButton1->RectInForm();
  int Compared = 0, Wrong = 0;
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const POINT P = Point(X, Y);
      if (PtInRect(&Gradient, P) ||
          std::any_of(TextBoxes.begin(), TextBoxes.end(),
                      [&](const TRect& R) { return PtInRect(&R, P) != FALSE; }))
        continue;
      ++Compared;
      if (Double.At(2 * X, 2 * Y) != Classic.At(X, Y)) {
        if (++Wrong <= 5) ADD_FAILURE() << "pixel " << X << ", " << Y << " differs";
      }
    }
  EXPECT_EQ(Wrong, 0);
  // Most of the window is compared: the exclusions are the text and the gradient alone.
  EXPECT_GT(Compared, W * H * 7 / 10);
}

TEST_F(DemoScale, AtTwiceTheResolutionClicksLandWhereThePointerIs) {
  PictureAt(192);
  // The search dialog's button, hit at a device pixel in its last row and column.
  int Shown = 0;
  const TRect R = Demo->KVButton2->RectInForm();
  const TPoint Origin = Demo->ClientOrigin();
  const POINT Device{2 * (Origin.x + R.right) - 1, 2 * (Origin.y + R.bottom) - 1};
  WhileModal<TKVFindForm>({[&](TKVFindForm& Dialog) {
    ++Shown;
    Dialog.Close();
  }});
  for (const auto& E : {kv::backend::Event::MouseMove(Device),
                        kv::backend::Event::MouseDown(kv::backend::MouseButton::Left, Device),
                        kv::backend::Event::MouseUp(kv::backend::MouseButton::Left, Device)}) {
    auto Logical = E;
    Logical.Screen = Headless().ToLogical(E.Screen);
    Headless().PushEvent(Logical);
  }
  Process();
  EXPECT_EQ(Shown, 1);
}

TEST_F(DemoScale, AtOneAndAHalfTimesTheResolutionTheFormIsScaledAndKeepsItsColours) {
  const raster::Surface Picture = PictureAt(144);
  EXPECT_EQ(Picture.Width, 549); // 366 and 208 times 1.5
  EXPECT_EQ(Picture.Height, 312);
  const struct {
    TControl* Control;
    TRect Bounds;
  } Expected[] = {
      {Demo->Panel1, Rect(0, 0, 270, 312)},        // aligned left, 180 wide
      {Demo->KVButton1, Rect(60, 72, 173, 110)},   // 40, 48, 115, 73
      {Demo->KVButton5, Rect(144, 264, 257, 302)}, // 96, 176, 171, 201
  };
  for (const auto& E : Expected)
    EXPECT_EQ(E.Control->BoundsRect(), E.Bounds) << E.Control->Name();
  EXPECT_EQ(Demo->Font()->Height(), -17);
  EXPECT_EQ(Demo->KVButton5->Font()->Height(), -17);
  // The scaled font is no new choice of font: the Close button's caption stays yellow.
  EXPECT_EQ(Demo->KVButton5->TextColors()->Colors()->Color(), clYellow);
  EXPECT_EQ(Demo->PixelsPerInch(), 144);
}

} // namespace
