// The demo's numeric edit: its place, its defaults, its turn in the tab order, and numbers typed
// into it on the demo window.

#include "DemoFixture.h"
#include "KVEdits.h"
#include "Unit1.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

class DemoNumEdit : public DemoFixture {};

TEST_F(DemoNumEdit, InPanel1WithItsDefaults) {
  TKVNumEdit* E = Demo->KVNumEdit1;
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Parent(), Demo->Panel1);
  EXPECT_EQ(E->BoundsRect(), Rect(40, 116, 161, 137));
  EXPECT_EQ(E->Numbers(), nRational);
  EXPECT_EQ(E->Alignment(), taRightJustify);
  EXPECT_TRUE(E->Beep());
  EXPECT_EQ(E->Text(), "");
  EXPECT_TRUE(E->TabStop());
}

// The edit is the last stop in Panel1, after the buttons there.
TEST_F(DemoNumEdit, LastTabStopOfPanel1) {
  std::vector<TWinControl*> Order;
  Demo->Panel1->GetTabOrderList(Order);
  ASSERT_FALSE(Order.empty());
  EXPECT_EQ(Order.back(), Demo->KVNumEdit1);
  EXPECT_EQ(Demo->KVNumEdit1->TabOrder(), static_cast<int>(Order.size()) - 1);
  Demo->KVButton1->SetFocus();
  for (std::size_t I = 1; I < Order.size(); ++I)
    Key(VK_TAB);
  EXPECT_TRUE(Demo->KVNumEdit1->Focused());
}

TEST_F(DemoNumEdit, TypedLettersAreDropped) {
  Click(Demo->KVNumEdit1);
  Type("12a.5");
  EXPECT_EQ(Demo->KVNumEdit1->Text(), "12.5");
  Type(".");
  EXPECT_EQ(Demo->KVNumEdit1->Text(), "12.5");
}

} // namespace
