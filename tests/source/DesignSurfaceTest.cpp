// The designer's surface: what an aligned control lets it change, and the grab handles, the grid
// and the form's size handle drawn where a large, scrolled form shows them.

#include "DesignSurface.h"
#include "support/FormFixture.h"

using namespace kv::designer;

namespace {

TEST(DesignGeometryTest, AlignedControlsChangeAlongTheirFreeEdgeOnly) {
  struct Case {
    TAlign Align;
    TPoint Move;                // what a move or size change of (5, 7) keeps
    std::vector<THandle> Works; // the handles that size
  };
  const Case Cases[] = {
      {alNone,
       Point(5, 7),
       {THandle::TopLeft, THandle::Top, THandle::TopRight, THandle::Right, THandle::BottomRight,
        THandle::Bottom, THandle::BottomLeft, THandle::Left}},
      {alTop, Point(0, 7), {THandle::Bottom}},
      {alBottom, Point(0, 7), {THandle::Top}},
      {alLeft, Point(5, 0), {THandle::Right}},
      {alRight, Point(5, 0), {THandle::Left}},
      {alClient, Point(0, 0), {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Align);
    const TPoint D = AlongFreeAxis(C.Align, 5, 7);
    EXPECT_EQ(D.x, C.Move.x);
    EXPECT_EQ(D.y, C.Move.y);
    for (int H = 0; H <= 8; ++H) {
      const auto Handle = static_cast<THandle>(H);
      const bool Expected = std::find(C.Works.begin(), C.Works.end(), Handle) != C.Works.end();
      EXPECT_EQ(HandleWorks(C.Align, Handle), Expected) << "handle " << H;
    }
  }
}

// Three controls stacked against an edge of a 400 x 300 parent, 40 pixels each; the one in the
// middle asks to pass its neighbour one way or the other. The alignment pass then stacks it
// after (or before) that neighbour.
TEST(DesignGeometryTest, StackedPastPassesTheNeighbourThatWay) {
  struct Case {
    TAlign Align;
    std::vector<TRect> Others;
    TRect Middle;
    int Dir;
    TRect Expected;
  };
  const TRect Top1 = Rect(0, 0, 400, 40), Top2 = Rect(0, 40, 400, 80), Top3 = Rect(0, 80, 400, 120);
  const TRect Bottom1 = Rect(0, 260, 400, 300), Bottom2 = Rect(0, 220, 400, 260),
              Bottom3 = Rect(0, 180, 400, 220);
  const TRect Left1 = Rect(0, 0, 40, 300), Left2 = Rect(40, 0, 80, 300),
              Left3 = Rect(80, 0, 120, 300);
  const TRect Right1 = Rect(360, 0, 400, 300), Right2 = Rect(320, 0, 360, 300),
              Right3 = Rect(280, 0, 320, 300);
  const Case Cases[] = {
      // Down past the third: a pixel below its top; up past the first: a pixel above its top.
      {alTop, {Top1, Top3}, Top2, 1, Rect(0, 81, 400, 121)},
      {alTop, {Top1, Top3}, Top2, -1, Rect(0, -1, 400, 39)},
      // Nothing lies that way: the control stays.
      {alTop, {Top1, Top2}, Top3, 1, Top3},
      {alTop, {}, Top1, -1, Top1},
      // At the bottom the order runs upward from the bottom edge.
      {alBottom, {Bottom1, Bottom3}, Bottom2, 1, Rect(0, 261, 400, 301)},
      {alBottom, {Bottom1, Bottom3}, Bottom2, -1, Rect(0, 179, 400, 219)},
      {alLeft, {Left1, Left3}, Left2, 1, Rect(81, 0, 121, 300)},
      {alRight, {Right1, Right3}, Right2, -1, Rect(279, 0, 319, 300)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Align);
    SCOPED_TRACE(C.Dir);
    const TRect R = StackedPast(C.Align, C.Middle, C.Others, C.Dir);
    EXPECT_EQ(R, C.Expected);
  }
}

class DesignSurfaceTest : public FormFixture {
protected:
  // A pixel of the designed form's client area, after painting what is pending.
  TColor DesignedPixel(const TDesignSurface& Surface, int X, int Y) {
    Process();
    const auto& S = Surface.Form()->Surface();
    return static_cast<TColor>(S.At(X, Y + Surface.Form()->MenuBarHeight()));
  }
};

const TColor Black = ColorToRGB(clBlack);
const TColor Grey = ColorToRGB(clGray);

// An alTop panel selected alone: its bottom handle sizes it and is black; the others, whose edges
// the form holds, are grey.
TEST_F(DesignSurfaceTest, HandlesThatDoNothingAreGrey) {
  TDesignSurface Surface;
  Surface.OpenText("object Form1: TForm1\n  Left = 0\n  Top = 0\n  ClientHeight = 300\n"
                   "  ClientWidth = 400\n  object Panel1: TPanel\n    Left = 0\n    Top = 0\n"
                   "    Width = 400\n    Height = 41\n    Align = alTop\n  end\nend\n",
                   "");
  Surface.SelectOnly(Surface.Form()->FindComponent("Panel1"));
  struct Case {
    int X, Y;
    TColor Expected;
  };
  // Inside each handle, a pixel the form shows (the right ones reach beyond the client area).
  const Case Cases[] = {{200, 42, Black}, {200, 1, Grey},  {1, 1, Grey},  {399, 1, Grey},
                        {399, 20, Grey},  {399, 42, Grey}, {1, 42, Grey}, {1, 20, Grey}};
  for (const Case& C : Cases)
    EXPECT_EQ(DesignedPixel(Surface, C.X, C.Y), C.Expected) << C.X << "," << C.Y;
}

// A form of 1600 x 1200 placed at (100, 50) on the 1024 x 768 screen: its window fits (924 x 718,
// 900 x 675 beside the bars) and its description keeps the designed size. Scrolled to the end,
// the handles of the button far down, the form's size handle and the grid's dots show where the
// designed places are, less the scroll offset.
TEST_F(DesignSurfaceTest, ScrolledFormDrawsTheLayerWhereItsPlacesShow) {
  TDesignSurface Surface;
  Surface.OpenText("object Form1: TForm1\n  Left = 100\n  Top = 50\n  ClientHeight = 1200\n"
                   "  ClientWidth = 1600\n  object Button1: TButton\n    Left = 1400\n"
                   "    Top = 1100\n  end\nend\n",
                   "");
  TCustomForm* F = Surface.Form();
  EXPECT_EQ(F->Width(), 924);
  EXPECT_EQ(F->Height(), 718);
  EXPECT_NE(Surface.FormText().find("ClientHeight = 1200\n  ClientWidth = 1600\n"), String::npos);
  F->HorzScrollBar()->SetPosition(10000);
  F->VertScrollBar()->SetPosition(10000);
  EXPECT_EQ(Surface.ScrollOffset(), Point(700, 525));
  Surface.SelectOnly(F->FindComponent("Button1"));
  struct Case {
    int X, Y;
    TColor Expected;
  };
  const Case Cases[] = {
      {700, 575, Black},                 // the button's top-left handle
      {737, 600, Black},                 // its bottom handle, at the middle of 75
      {896, 671, Black},                 // the form's size handle, at 1594..1598
      {300, 475, Black},                 // a grid dot at 1000, 1000
      {304, 475, ColorToRGB(clBtnFace)}, // beside it, off the grid
  };
  for (const Case& C : Cases)
    EXPECT_EQ(DesignedPixel(Surface, C.X, C.Y), C.Expected) << C.X << "," << C.Y;
  // The inspector shows the designed size and place, not the window's or the scrolled ones.
  TComponent* Button = F->FindComponent("Button1");
  EXPECT_EQ(Surface.PropertyText(Button, "Top"), "1100");
  EXPECT_EQ(Surface.PropertyText(F, "ClientWidth"), "1600");
  // A place typed in is one at the form's origin, and the form stays scrolled.
  Surface.SetProperty("Top", "1000");
  EXPECT_NE(Surface.FormText().find("Left = 1400\n    Top = 1000\n"), String::npos);
  EXPECT_EQ(Surface.ScrollOffset(), Point(700, 525));
  Surface.SetProperty("Top", "1100");
  // The mouse at a point of the window finds what lies there in the designed form.
  EXPECT_EQ(Surface.ComponentAt(Point(1410, 1110)), F->FindComponent("Button1"));
  EXPECT_EQ(Surface.DesignRect(static_cast<TControl*>(F->FindComponent("Button1"))),
            Rect(1400, 1100, 1475, 1125));
}

// A button decides its hover look from the pointer when it paints. Selected by a click, it
// repaints under the pointer; once the pointer has left it, it shows its own face again, although
// the layer over the form keeps it from seeing the pointer go.
TEST_F(DesignSurfaceTest, NoHoverLookStaysBehindThePointer) {
  TDesignSurface Surface;
  Surface.OpenText("object Form1: TForm1\n  Left = 0\n  Top = 0\n  ClientHeight = 200\n"
                   "  ClientWidth = 300\n  object KVButton1: TKVButton\n    Left = 40\n"
                   "    Top = 48\n  end\nend\n",
                   "");
  const TColor Face = ColorToRGB(static_cast<TColor>(0xC0DCC0));
  EXPECT_EQ(DesignedPixel(Surface, 77, 55), Face);
  MoveTo(Surface.Form(), 77, 60);
  Press();
  Release();
  EXPECT_EQ(DesignedPixel(Surface, 77, 55), ColorToRGB(clBtnFace)); // the hover face
  MoveTo(Surface.Form(), 200, 150);
  EXPECT_EQ(DesignedPixel(Surface, 77, 55), Face);
}

} // namespace
