// The demo's splitter between its panels: its place, its handle and arrows as they are
// painted, the range its drag covers, collapsing the left panel, and Escape in the middle of a
// drag on a window whose Close button takes Escape.

#include "DemoFixture.h"
#include "KVMiscCtrl.h"
#include "Unit1.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

constexpr TColor Face = 0xC8D0D4;
constexpr TColor Shadow = 0x808080;
constexpr TColor Highlight = 0xFFFFFF;
constexpr TColor Navy = 0x800000;
constexpr TColor Silver = 0xC0C0C0;

class DemoSplitter : public DemoFixture {
protected:
  void SetUp() override {
    DemoFixture::SetUp();
    S = Demo->KVSplitter1;
    ASSERT_NE(S, nullptr);
    S->OnMoved = [this](TObject*) { ++Moved; };
  }

  // The arrow drawn with its top-left corner at (X, Y): '#' navy, '.' silver.
  std::vector<String> ArrowAt(int X, int Y, int Width, int Height) {
    std::vector<String> Rows;
    for (int R = 0; R < Height; ++R) {
      String Row;
      for (int C = 0; C < Width; ++C) {
        const TColor P = DemoPixel(X + C, Y + R);
        Row += P == Navy ? '#' : P == Silver ? '.' : '?';
      }
      Rows.push_back(Row);
    }
    return Rows;
  }
  void DragBarBy(int D) {
    MoveTo(S, 3, 20);
    Press();
    MoveTo(S, 3 + D / 2, 20);
    MoveTo(S, 3 + D, 20);
    Release();
  }
  void ClickHandle() {
    MoveTo(S, 3, 104);
    Click(S);
  }

  TKVSplitter* S = nullptr;
  int Moved = 0;
};

const std::vector<String> LeftArrow{"..#.", ".##.", "###.", ".##.", "..#."};
const std::vector<String> RightArrow{".#..", ".##.", ".###", ".##.", ".#.."};

TEST_F(DemoSplitter, BetweenThePanels) {
  EXPECT_EQ(S->BoundsRect(), Rect(180, 0, 187, 208));
  EXPECT_EQ(Demo->Panel1->BoundsRect(), Rect(0, 0, 180, 208));
  EXPECT_EQ(Demo->Panel2->BoundsRect(), Rect(187, 0, 366, 208));
  EXPECT_EQ(S->Align(), alLeft);
  EXPECT_EQ(S->Cursor(), crHSplit);
  EXPECT_EQ(S->Color(), clBtnFace);
}

// The default 7 x 208 bar: an 80-pixel handle from y 64 to 143 with a shadow outline, a
// highlight inside its top and left edges, and left arrows 4 pixels in from each end.
TEST_F(DemoSplitter, HandleAndArrowsPainted) {
  struct Spot {
    int X, Y;
    TColor Color;
  };
  const Spot Spots[] = {
      {3, 10, Face},      {3, 63, Face},       {3, 144, Face},   {3, 200, Face},
      {0, 64, Shadow},    {6, 64, Shadow},     {0, 143, Shadow}, {6, 143, Shadow},
      {0, 100, Shadow},   {6, 100, Shadow},    {3, 143, Shadow}, {1, 65, Highlight},
      {5, 65, Highlight}, {1, 142, Highlight}, {2, 100, Face},   {5, 66, Face},
  };
  for (const Spot& P : Spots)
    EXPECT_EQ(DemoPixel(180 + P.X, P.Y), P.Color) << P.X << "," << P.Y;
  EXPECT_EQ(ArrowAt(182, 68, 4, 5), LeftArrow);
  EXPECT_EQ(ArrowAt(182, 135, 4, 5), LeftArrow);
}

// Panel1 can be dragged to any width from 30 to 366 - 30 - 7 = 329, and no further.
TEST_F(DemoSplitter, DragRangeThirtyTo329) {
  struct Case {
    int By;
    int Width;
  };
  // Each size differs from the one before: the splitter skips a size equal to the one it last
  // applied, even after the panel was resized in code as here.
  for (const Case& C : {Case{100, 280}, Case{149, 329}, Case{-150, 30}, Case{300, 329},
                        Case{-300, 30}, Case{-100, 80}}) {
    Demo->Panel1->SetWidth(180);
    Process();
    DragBarBy(C.By);
    EXPECT_EQ(Demo->Panel1->Width(), C.Width) << C.By;
    EXPECT_EQ(S->Left(), C.Width) << C.By;
    EXPECT_EQ(Demo->Panel2->Left(), C.Width + 7) << C.By;
  }
}

// A click on the handle collapses Panel1 and turns the arrows; the next brings it back.
TEST_F(DemoSplitter, HandleCollapsesPanel1AndBringsItBack) {
  ClickHandle();
  EXPECT_EQ(Demo->Panel1->Width(), 0);
  EXPECT_EQ(S->BoundsRect(), Rect(0, 0, 7, 208));
  EXPECT_EQ(Demo->Panel2->BoundsRect(), Rect(7, 0, 366, 208));
  EXPECT_EQ(Moved, 2);
  EXPECT_EQ(ArrowAt(2, 68, 4, 5), RightArrow);
  EXPECT_EQ(ArrowAt(2, 135, 4, 5), RightArrow);
  ClickHandle();
  EXPECT_EQ(Demo->Panel1->Width(), 180);
  EXPECT_EQ(S->BoundsRect(), Rect(180, 0, 187, 208));
  EXPECT_EQ(Moved, 4);
  EXPECT_EQ(ArrowAt(182, 68, 4, 5), LeftArrow);
}

// Escape during a drag ends the drag; Close (the Cancel button) takes Escape only afterwards.
TEST_F(DemoSplitter, EscapeEndsTheDragNotTheProgram) {
  // What the window shows, not only what the form drew.
  const auto Shown = [this] {
    Process();
    return Headless().CaptureWindow(Demo->WindowId()).Pixels;
  };
  const auto Before = Shown();
  MoveTo(S, 3, 20);
  Press();
  MoveTo(S, 60, 20);
  EXPECT_NE(Shown(), Before);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(Moved, 1);
  EXPECT_EQ(Shown(), Before);
  Release();
  EXPECT_EQ(Shown(), Before);
  EXPECT_EQ(Demo->Panel1->Width(), 180);
  Key(VK_ESCAPE);
  EXPECT_TRUE(Application->Terminated());
  Application->Run(); // takes the request back
}

} // namespace
