// The demo's gradient button: its place and tab order, the default centre ramp it shows when
// the window opens, and the ramp reversed while it is pressed.

#include "Unit1.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kv;

namespace {

class DemoGradButton : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    MoveTo(Point(5, 5));
    Demo = NewForm<TForm1>(nullptr);
    Demo->Show();
    Process();
    B = Demo->KVGradButton1;
  }

  // A pixel of the button, in its own coordinates.
  TColor At(int X, int Y) {
    Process();
    const TRect R = B->RectInForm();
    return static_cast<TColor>(Demo->Surface().At(R.left + X, R.top + Y));
  }

  TForm1* Demo = nullptr;
  TKVGradButton* B = nullptr;
};

TEST_F(DemoGradButton, SecondInThePanelsTabOrder) {
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Parent(), Demo->Panel1);
  EXPECT_EQ(B->BoundsRect(), Rect(40, 80, 115, 105));
  EXPECT_EQ(B->Caption(), "KVGradButton1");
  EXPECT_EQ(B->TabOrder(), 1);
  EXPECT_TRUE(B->TabStop());
  EXPECT_EQ(B->Colors()->Color(), static_cast<TColor>(0xC0DCC0));
  std::vector<TWinControl*> Order;
  Demo->GetTabOrderList(Order);
  const auto First = std::find(Order.begin(), Order.end(), Demo->KVButton1);
  ASSERT_NE(First, Order.end());
  ASSERT_NE(First + 1, Order.end());
  EXPECT_EQ(*(First + 1), B);
}

// Yellow at the edges turning red towards the middle column; reversed while pressed.
TEST_F(DemoGradButton, ShowsTheCentreRampReversedWhilePressed) {
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(At(1, 3), static_cast<TColor>(0x00F9FF));
  EXPECT_EQ(At(37, 3), clRed);
  EXPECT_EQ(At(73, 3), static_cast<TColor>(0x00F2FF));
  MoveTo(B);
  Press();
  EXPECT_EQ(At(37, 3), clYellow);
  EXPECT_EQ(At(1, 3), static_cast<TColor>(0x0006FF));
  Release();
  EXPECT_EQ(At(37, 3), clRed);
}

} // namespace
