// The demo's five buttons: where the description puts them, what it stores for them, how they
// look when the window opens, and the Close button on Escape.

#include "DemoFixture.h"
#include "KVButtons.h"
#include "Unit1.h"
#include "support/FormFixture.h"
#include "support/SurfaceProbe.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class DemoButtons : public DemoFixture {
protected:
  // A point of a button, in the window's client coordinates.
  static TPoint InForm(const TKVButton* B, int X, int Y) {
    const TRect R = B->RectInForm();
    return Point(R.left + X, R.top + Y);
  }
};

struct ButtonPlace {
  const char* Name;
  const char* Panel;
  TRect Bounds;
  const char* Caption;
  int TabOrder;
  TColor Face;
};

TEST_F(DemoButtons, InTheirPanelsWithTheirStoredValues) {
  const ButtonPlace Places[] = {
      {"KVButton1", "Panel1", Rect(40, 48, 115, 73), "KVButton1", 0, clMoneyGreen},
      {"KVButton2", "Panel2", Rect(40, 48, 140, 73), "SearchDialog", 0, clBtnFace},
      {"KVButton3", "Panel2", Rect(40, 80, 140, 105), "ReplaceDialog", 1, clBtnFace},
      {"KVButton4", "Panel2", Rect(40, 112, 140, 137), "AboutDialog", 2, clBtnFace},
      {"KVButton5", "Panel2", Rect(96, 176, 171, 201), "Close", 3, clBlack},
  };
  for (const ButtonPlace& P : Places) {
    auto* B = dynamic_cast<TKVButton*>(Demo->FindComponent(P.Name));
    ASSERT_NE(B, nullptr) << P.Name;
    EXPECT_EQ(B->Parent()->Name(), P.Panel) << P.Name;
    EXPECT_EQ(B->BoundsRect(), P.Bounds) << P.Name;
    EXPECT_EQ(B->Caption(), P.Caption) << P.Name;
    EXPECT_EQ(B->TabOrder(), P.TabOrder) << P.Name;
    EXPECT_TRUE(B->TabStop()) << P.Name;
    EXPECT_EQ(B->Colors()->Color(), P.Face) << P.Name;
    EXPECT_EQ(B->Colors()->HoverColor(), clBtnFace) << P.Name;
    EXPECT_EQ(B->Colors()->DownColor(), clBtnFace) << P.Name;
    EXPECT_EQ(B->Cancel(), B == Demo->KVButton5) << P.Name;
    EXPECT_EQ(static_cast<bool>(B->OnClick), B != Demo->KVButton1) << P.Name;
  }
  EXPECT_EQ(Demo->KVButton1->Parent(), Demo->Panel1);
  EXPECT_EQ(Demo->KVButton5->TextColors()->Colors()->Color(), clYellow);
  EXPECT_EQ(Demo->KVButton5->TextColors()->Colors()->HoverColor(), clWindowText);
  EXPECT_EQ(Demo->KVButton5->TextStyle(), tsNone);
  EXPECT_EQ(Demo->KVButton5->Font()->Color(), clWindowText) << "the stream sets the triple only";
}

// Each button in its normal look: its face, highlight top-left, shadow bottom-right; the first
// of the tab order has the focus ring; the Close caption is yellow.
TEST_F(DemoButtons, DefaultLooks) {
  const std::pair<TKVButton*, TColor> Faces[] = {
      {Demo->KVButton1, clMoneyGreen}, {Demo->KVButton2, BtnFace},  {Demo->KVButton3, BtnFace},
      {Demo->KVButton4, BtnFace},      {Demo->KVButton5, 0x000000},
  };
  for (const auto& [B, Face] : Faces) {
    EXPECT_EQ(DemoPixel(InForm(B, 3, 3)), Face) << B->Name();
    EXPECT_EQ(DemoPixel(InForm(B, 0, 12)), clWhite) << B->Name();
    EXPECT_EQ(DemoPixel(InForm(B, B->Width() - 1, 12)), clGray) << B->Name();
    EXPECT_EQ(DemoPixel(InForm(B, 10, 24)), clGray) << B->Name();
  }
  ASSERT_TRUE(Demo->KVButton1->Focused());
  EXPECT_NE(DemoPixel(InForm(Demo->KVButton1, 2, 2)) == clMoneyGreen,
            DemoPixel(InForm(Demo->KVButton1, 3, 2)) == clMoneyGreen);
  int Yellow = 0;
  for (int Y = 3; Y < 22; ++Y)
    for (int X = 3; X < 72; ++X)
      Yellow += DemoPixel(InForm(Demo->KVButton5, X, Y)) == static_cast<TColor>(0x00FFFF);
  EXPECT_GT(Yellow, 20);
  // Kept for review: the window as it opens.
  Headless().SaveWindowShot(Demo->WindowId(), String(KV_BINARY_DIR) + "/demo-buttons.png");
}

// Escape, with the focus anywhere and no modifier, clicks Close, which ends the program.
TEST_F(DemoButtons, EscapeClosesTheProgram) {
  ASSERT_EQ(Application->MainForm(), Demo);
  Demo->KVButton3->SetFocus();
  Key(VK_ESCAPE, {true, false, false});
  EXPECT_FALSE(Application->Terminated());
  Key(VK_ESCAPE);
  EXPECT_TRUE(Application->Terminated());
  Application->Run(); // takes the request back
}

} // namespace
