// Scrolling containers through the headless screen: a scroll box's bars appear when its
// children reach beyond it, scroll them by arrow, page, thumb and wheel, keep them inside the
// border and the bars (painting and hit-testing), bring a control into view, and a form with
// AutoScroll does the same; descriptions keep what is not worked out from the children.

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

using kv::backend::Event;

class ScrollBoxTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Box = new TScrollBox(Form);
    Box->SetName("Box");
    Box->SetParent(Form);
    Box->SetBounds(20, 20, 150, 100); // 146 x 96 inside the border
    Near = new TPanel(Form);
    Near->SetParent(Box);
    Near->SetBounds(0, 0, 50, 30);
    Far = new TPanel(Form);
    Far->SetParent(Box);
    Far->SetBounds(10, 200, 60, 40);
    Far->SetColor(clRed);
    Far->SetBevelOuter(bvNone);
    Process();
  }

  TScrollBox* Box = nullptr;
  TPanel* Near = nullptr;
  TPanel* Far = nullptr;
};

TEST_F(ScrollBoxTest, BarsFollowTheChildren) {
  TControlScrollBar* V = Box->VertScrollBar();
  TControlScrollBar* H = Box->HorzScrollBar();
  EXPECT_TRUE(V->IsScrollBarVisible());
  EXPECT_FALSE(H->IsScrollBarVisible());
  EXPECT_EQ(V->Range(), 240);
  EXPECT_EQ(Box->ClientWidth(), 146 - 16);
  // A child beyond the right edge brings the horizontal bar, which narrows the vertical room.
  Near->SetLeft(120);
  EXPECT_TRUE(H->IsScrollBarVisible());
  EXPECT_EQ(H->Range(), 170);
  EXPECT_EQ(Box->ClientHeight(), 96 - 16);
  // Scrolled to the end, a child that moves back inside takes the bars away and the children
  // return to where the range begins.
  V->SetPosition(1000);
  EXPECT_EQ(V->Position(), 240 - 80);
  EXPECT_EQ(Far->Top(), 200 - 160);
  Near->SetLeft(0);
  Far->SetTop(Far->Top() - 150);
  EXPECT_FALSE(H->IsScrollBarVisible());
  EXPECT_FALSE(V->IsScrollBarVisible());
  EXPECT_EQ(V->Position(), 0);
  EXPECT_EQ(Far->Top(), 50 + 160 - 160);
  // Without AutoScroll the range is what code says.
  Box->SetAutoScroll(false);
  V->SetRange(500);
  EXPECT_TRUE(V->IsScrollBarVisible());
  V->SetVisible(false);
  EXPECT_FALSE(V->IsScrollBarVisible());
}

TEST_F(ScrollBoxTest, ArrowsPagesThumbAndWheelScroll) {
  TControlScrollBar* V = Box->VertScrollBar();
  // The bar lies at x 132..148 of the box, y 2..98: arrows of 16, a track of 64.
  MoveTo(Box, 140, 90);
  Press();
  Release();
  EXPECT_EQ(V->Position(), 8);
  EXPECT_EQ(Far->Top(), 192);
  EXPECT_EQ(Near->Top(), -8);
  MoveTo(Box, 140, 75); // below the thumb: a page
  Press();
  Release();
  EXPECT_EQ(V->Position(), 8 + 96);
  const TPoint At = ScreenPoint(Box, 60, 50);
  Queue(Event::MouseWheel(120, POINT{At.x, At.y}));
  Process();
  EXPECT_EQ(V->Position(), 104 - 24);
  // The thumb (64 * 96 / 240 = 25 pixels) dragged to the top of the track.
  const int ThumbTop = 2 + 16 + (64 - 25) * 80 / 144;
  MoveTo(Box, 140, ThumbTop + 5);
  Press();
  MoveTo(Box, 140, 0);
  Release();
  EXPECT_EQ(V->Position(), 0);
  EXPECT_EQ(Far->Top(), 200);
}

TEST_F(ScrollBoxTest, ChildrenStayInsideTheBorderAndTheBars) {
  // Far, red, reaches under the bar at the bottom; the bar and the border stay on top, and a
  // press on the bar goes to the box.
  Far->SetBounds(0, 60, 200, 60);
  Process();
  const TPoint Origin = Point(20, 20);
  EXPECT_EQ(Pixel(Origin.x + 100, Origin.y + 70), ColorToRGB(clRed));
  EXPECT_NE(Pixel(Origin.x + 140, Origin.y + 70), ColorToRGB(clRed));
  EXPECT_EQ(Pixel(Origin.x + 3, Origin.y + 83), ColorToRGB(clBtnHighlight)); // the left arrow
  EXPECT_EQ(Pixel(Origin.x + 1, Origin.y + 64), ColorToRGB(cl3DDkShadow));
  // Children count from inside the border.
  EXPECT_EQ(Near->ClientToScreen(Point(0, 0)).x, Box->ClientToScreen(Point(2, 0)).x);
  int Clicks = 0;
  Far->OnClick = [&](TObject*) { ++Clicks; };
  MoveTo(Box, 100, 90); // on the horizontal bar's track, over Far: a page, as far as it goes
  Press();
  Release();
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Box->HorzScrollBar()->Position(), 200 - 130);
}

TEST_F(ScrollBoxTest, ScrollInViewShowsAControlWhole) {
  auto* Edit = new TEdit(Form);
  Edit->SetParent(Far);
  Edit->SetBounds(5, 10, 40, 21);
  Box->ScrollInView(Edit);
  // Far's edit ends at 200 + 31 = 231 in the content; the view is 96 high.
  EXPECT_EQ(Box->VertScrollBar()->Position(), 231 - 96);
  Box->ScrollInView(Near);
  EXPECT_EQ(Box->VertScrollBar()->Position(), 0);
  // Taking the focus brings a control into view too.
  Edit->SetFocus();
  Process();
  EXPECT_EQ(Box->VertScrollBar()->Position(), 231 - 96);
}

TEST_F(ScrollBoxTest, FormWithAutoScroll) {
  auto* Low = new TPanel(Form);
  Low->SetParent(Form);
  Low->SetBounds(10, 350, 50, 50);
  Process();
  EXPECT_TRUE(Form->VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(Form->VertScrollBar()->Range(), 400);
  EXPECT_EQ(Pixel(FormClientWidth - 16, 0), ColorToRGB(cl3DLight));
  Form->VertScrollBar()->SetPosition(100);
  EXPECT_EQ(Low->Top(), 250);
  EXPECT_EQ(Box->Top(), -80);
  Form->SetAutoScroll(false);
  Form->VertScrollBar()->SetRange(0);
  EXPECT_FALSE(Form->VertScrollBar()->IsScrollBarVisible());
}

TEST_F(ScrollBoxTest, DescriptionsKeepWhatTheChildrenDoNotGive) {
  String Text = WriteComponentText(Box);
  EXPECT_EQ(Text.find("Range"), String::npos);
  Box->SetAutoScroll(false);
  Box->VertScrollBar()->SetRange(300);
  Box->VertScrollBar()->SetIncrement(20);
  Text = WriteComponentText(Box);
  EXPECT_NE(Text.find("VertScrollBar.Range = 300"), String::npos);
  EXPECT_NE(Text.find("VertScrollBar.Increment = 20"), String::npos);
  auto* Read = dynamic_cast<TScrollBox*>(TReader::ReadNew(
      "object B2: TScrollBox\n BorderStyle = bsNone\n VertScrollBar.Position = 30\n"
      " object P: TPanel\n  Top = -30\n  Height = 300\n end\nend\n",
      Form));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->VertScrollBar()->Position(), 30);
  EXPECT_EQ(Read->VertScrollBar()->Range(), 270 + 30);
  EXPECT_EQ(Read->BorderStyle(), bsNone);
}

} // namespace
