// The demo window as its description builds it: title, size, panels in place, tab order, and
// the Close handler.

#include "DemoFixture.h"
#include "Unit1.h"
#include "support/FormFixture.h"

#include <algorithm>
#include <vector>

using namespace kv;

namespace {

class DemoFormTest : public DemoFixture {};

TEST_F(DemoFormTest, WindowAsDescribed) {
  EXPECT_EQ(Demo->Name(), "Form1");
  EXPECT_EQ(Demo->Caption(), "KV Library (all components) Demo");
  EXPECT_EQ(Headless().WindowTitle(Demo->WindowId()), "KV Library (all components) Demo");
  EXPECT_EQ(Headless().KindOf(Demo->WindowId()), kv::backend::WindowKind::ToolWindow);
  EXPECT_EQ(Demo->BorderStyle(), bsToolWindow);
  EXPECT_EQ(Demo->Position(), poDefaultPosOnly);
  EXPECT_EQ(Demo->ClientWidth(), 366);
  EXPECT_EQ(Demo->ClientHeight(), 208);
  EXPECT_EQ(Demo->Surface().Width, 366);
  EXPECT_EQ(Demo->Surface().Height, 208);
  EXPECT_EQ(Demo->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(Demo->Font()->Height(), -11);
  EXPECT_EQ(Demo->PixelsPerInch(), 96);
  EXPECT_EQ(Demo->TextHeight(), 13);
}

// Panel1 keeps its place on the left; Panel2 takes everything right of what is aligned left.
TEST_F(DemoFormTest, PanelsInTheirPlaces) {
  ASSERT_NE(Demo->Panel1, nullptr);
  ASSERT_NE(Demo->Panel2, nullptr);
  EXPECT_EQ(Demo->Panel1->Align(), alLeft);
  EXPECT_EQ(Demo->Panel1->BoundsRect(), Rect(0, 0, 180, 208));
  EXPECT_EQ(Demo->Panel2->Align(), alClient);
  int LeftEdge = 0;
  for (int I = 0; I < Demo->ControlCount(); ++I)
    if (Demo->Controls(I)->Align() == alLeft)
      LeftEdge = std::max(LeftEdge, Demo->Controls(I)->Left() + Demo->Controls(I)->Width());
  EXPECT_EQ(Demo->Panel2->BoundsRect(), Rect(LeftEdge, 0, 366, 208));
}

// Both panels show the raised frame at their edges.
TEST_F(DemoFormTest, PanelsPaintRaised) {
  const auto Hi = static_cast<TColor>(ColorToRGB(clBtnHighlight));
  const auto Sh = static_cast<TColor>(ColorToRGB(clBtnShadow));
  const auto Face = static_cast<TColor>(ColorToRGB(clBtnFace));
  for (const TPanel* P : {Demo->Panel1, Demo->Panel2}) {
    const TRect R = P->BoundsRect();
    EXPECT_EQ(DemoPixel(R.left, R.top), Hi) << P->Name();
    EXPECT_EQ(DemoPixel(R.right - 1, R.top), Sh) << P->Name();
    EXPECT_EQ(DemoPixel(R.right - 1, R.bottom - 1), Sh) << P->Name();
    EXPECT_EQ(DemoPixel(R.left + 20, R.top + 20), Face) << P->Name();
  }
}

TEST_F(DemoFormTest, TabOrderRunsThroughThePanels) {
  std::vector<TWinControl*> Order;
  Demo->GetTabOrderList(Order);
  ASSERT_GE(Order.size(), 2u);
  EXPECT_EQ(Order.front(), Demo->Panel1);
  const auto Second = std::find(Order.begin(), Order.end(), Demo->Panel2);
  ASSERT_NE(Second, Order.end());
  // Everything inside Panel1 comes before Panel2.
  for (auto It = Order.begin(); It != Second; ++It)
    EXPECT_TRUE(Demo->Panel1->ContainsControl(*It)) << (*It)->Name();
  EXPECT_EQ(Demo->Panel1->TabOrder(), 0);
  EXPECT_EQ(Demo->Panel2->TabOrder(), 1);
}

TEST_F(DemoFormTest, CloseHandlerEndsTheProgram) {
  ASSERT_EQ(Application->MainForm(), Demo);
  Demo->KVButton5Click(Demo);
  EXPECT_TRUE(Application->Terminated());
  // Run takes the request back when its loop ends.
  Application->Run();
  EXPECT_FALSE(Application->Terminated());
}

} // namespace
