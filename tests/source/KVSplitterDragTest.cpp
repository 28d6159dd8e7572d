// The splitter driven through the headless backend with real input: dragging with each kind of
// feedback, collapsing and restoring, Escape, the cursor, and neighbours or hooked controls
// that go away in the middle of a drag.

#include "ExtCtrls.h"
#include "Forms.h"
#include "KVButtons.h"
#include "KVMiscCtrl.h"
#include "Streaming.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

using kv::backend::KeyModifiers;

constexpr TColor Navy = 0x800000;
constexpr TColor Silver = 0xC0C0C0;

// A focusable control that keeps Escape for itself, as a multi-line editor does: the key then
// reaches its key-down handler, where the splitter hooks in during a drag.
class TKeyTaker : public TCustomControl {
  KV_CLASS(TKeyTaker, TCustomControl)
public:
  explicit TKeyTaker(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_GETDLGCODE) {
      Message.Result = DLGC_WANTALLKEYS;
      return;
    }
    inherited::WndProc(Message);
  }
};

// The description of a splitter between Near, the neighbour it resizes on its aligned side,
// and Far, which takes the rest of a 400 x 300 form.
String LayoutText(TAlign Align, TResizeStyle Style) {
  const char* Styles[] = {"rsNone", "rsLine", "rsUpdate", "rsPattern"};
  String Near, Bar;
  switch (Align) {
  case alLeft:
    Near = "Left = 0\n Top = 0\n Width = 180\n Height = 300\n Align = alLeft\n";
    Bar = "Left = 180\n Top = 0\n Width = 7\n Height = 300\n";
    break;
  case alRight:
    Near = "Left = 280\n Top = 0\n Width = 120\n Height = 300\n Align = alRight\n";
    Bar = "Align = alRight\n Left = 273\n Top = 0\n Width = 7\n Height = 300\n";
    break;
  case alTop:
    Near = "Left = 0\n Top = 0\n Width = 400\n Height = 100\n Align = alTop\n";
    Bar = "Align = alTop\n Left = 0\n Top = 100\n Width = 400\n Height = 7\n";
    break;
  default:
    Near = "Left = 0\n Top = 200\n Width = 400\n Height = 100\n Align = alBottom\n";
    Bar = "Align = alBottom\n Left = 0\n Top = 193\n Width = 400\n Height = 7\n";
    break;
  }
  return "object TestForm: TForm\n"
         " object Splitter: TKVSplitter\n " +
         Bar + " ResizeStyle = " + Styles[Style] +
         "\n end\n"
         " object Near: TPanel\n " +
         Near +
         " end\n"
         " object Far: TPanel\n Align = alClient\n end\n"
         "end\n";
}

class SplitterDrag : public FormFixture {
protected:
  void Load(TAlign Align, TResizeStyle Style = rsLine) {
    ReadComponentText(LayoutText(Align, Style), Form);
    S = dynamic_cast<TKVSplitter*>(Form->FindComponent("Splitter"));
    Near = dynamic_cast<TControl*>(Form->FindComponent("Near"));
    Far = dynamic_cast<TControl*>(Form->FindComponent("Far"));
    ASSERT_NE(S, nullptr);
    S->OnMoved = [this](TObject* Sender) {
      EXPECT_EQ(Sender, S);
      ++Moved;
    };
    Park();
  }

  // The mouse away from everything, and all painted.
  void Park() {
    MoveTo(Point(FormLeft + 390, FormTop + 290));
    MoveTo(Point(FormLeft + 391, FormTop + 290));
  }

  bool Vertical() const { return S->Align() == alLeft || S->Align() == alRight; }
  int NearSize() const { return Vertical() ? Near->Width() : Near->Height(); }

  // Presses on the bar away from its handle (or on the handle's middle) and remembers where.
  void PressOnBar(bool OnHandle = false) {
    const int Along = OnHandle ? (Vertical() ? S->Height() : S->Width()) / 2 : 20;
    Start = Vertical() ? ScreenPoint(S, 3, Along) : ScreenPoint(S, Along, 3);
    Across = Vertical();
    // Two moves: the splitter judges the handle from where the mouse was before.
    MoveTo(Start);
    MoveTo(Start);
    Press();
  }
  // Moves the pressed mouse D pixels along the drag axis from where it was pressed.
  void DragBy(int D) { MoveTo(Across ? Point(Start.x + D, Start.y) : Point(Start.x, Start.y + D)); }

  // What the window shows: the drag line must reach the screen, and leave it again.
  kv::raster::Surface Shown() {
    Process();
    return Headless().CaptureWindow(Form->WindowId());
  }
  std::vector<kv::raster::Pixel> Snapshot() { return Shown().Pixels; }
  // The pixels that differ from Before, in the form's client coordinates.
  std::vector<TPoint> ChangedSince(const std::vector<kv::raster::Pixel>& Before) {
    const kv::raster::Surface Now = Shown();
    std::vector<TPoint> Result;
    for (int Y = 0; Y < Now.Height; ++Y)
      for (int X = 0; X < Now.Width; ++X)
        if (Now.At(X, Y) != Before[static_cast<std::size_t>(Y) * Now.Width + X])
          Result.push_back(Point(X, Y));
    return Result;
  }
  // Whether exactly the drag line's pixels of the bar's size at Offset from the bar are
  // inverted, all of them (rsLine) or every other one (rsPattern), and nothing else changed.
  void ExpectLineAt(const std::vector<kv::raster::Pixel>& Before, int Offset, bool Pattern) {
    const TRect Bar = S->BoundsRect();
    TRect Line = Bar;
    if (Vertical())
      OffsetRect(&Line, Offset, 0);
    else
      OffsetRect(&Line, 0, Offset);
    const kv::raster::Surface Now = Shown();
    const std::vector<TPoint> Changed = ChangedSince(Before);
    std::size_t Expected = 0;
    for (int Y = std::max<int>(Line.top, 0); Y < std::min<int>(Line.bottom, Now.Height); ++Y)
      for (int X = std::max<int>(Line.left, 0); X < std::min<int>(Line.right, Now.Width); ++X) {
        const bool Inverted = !Pattern || (X + Y) % 2 == 0;
        const auto Old = Before[static_cast<std::size_t>(Y) * Now.Width + X];
        if (Inverted) ++Expected;
        ASSERT_EQ(Now.At(X, Y), Inverted ? (~Old & 0xFFFFFF) : Old) << X << "," << Y;
      }
    EXPECT_EQ(Changed.size(), Expected) << "pixels changed outside the line";
  }

  TKVSplitter* S = nullptr;
  TControl* Near = nullptr;
  TControl* Far = nullptr;
  int Moved = 0;
  TPoint Start{};
  bool Across = true; // the drag axis of the last press: x for a bar aligned left or right
};

// A left splitter between a 180-pixel panel and the rest of a 400-pixel form: the panel can
// take any width from MinSize (30) to 400 - 30 - 7 = 363, and the line stops at either end.
TEST_F(SplitterDrag, DragRangeWithTheLineHeldAtBothEnds) {
  struct Case {
    int By;
    int LineOffset;
    int Width;
  };
  const Case Cases[] = {{50, 50, 230},    {-140, -140, 40}, {-150, -150, 30},
                        {-200, -150, 30}, {183, 183, 363},  {400, 183, 363}};
  for (const Case& C : Cases) {
    Load(alLeft);
    const auto Before = Snapshot();
    PressOnBar();
    DragBy(C.By / 2);
    DragBy(C.By);
    ExpectLineAt(Before, C.LineOffset, false);
    EXPECT_EQ(Near->Width(), 180) << C.By;
    Release();
    EXPECT_EQ(Near->Width(), C.Width) << C.By;
    EXPECT_EQ(S->Left(), C.Width) << C.By;
    EXPECT_EQ(Far->Left(), C.Width + 7) << C.By;
    EXPECT_EQ(Moved, 2) << C.By; // the size applied, then the end of the drag
    EXPECT_FALSE(S->Sizing());
    delete S;
    delete Near;
    delete Far;
    Moved = 0;
  }
}

// The line moves with the mouse, solid or halftone, and each step and the release leave no
// trace: only the line's own pixels ever differ from the picture before the drag.
TEST_F(SplitterDrag, LineMovesWithoutTrace) {
  for (const TResizeStyle Style : {rsLine, rsPattern})
    for (const TAlign Align : {alLeft, alRight, alTop, alBottom}) {
      SCOPED_TRACE(Format("style %d align %d", static_cast<int>(Style), static_cast<int>(Align)));
      Load(Align, Style);
      const auto Before = Snapshot();
      PressOnBar();
      ExpectLineAt(Before, 0, Style == rsPattern);
      DragBy(-25);
      ExpectLineAt(Before, -25, Style == rsPattern);
      DragBy(12);
      ExpectLineAt(Before, 12, Style == rsPattern);
      EXPECT_EQ(Moved, 0);
      Release();
      EXPECT_EQ(NearSize(), Align == alLeft || Align == alTop ? (Vertical() ? 192 : 112)
                                                              : (Vertical() ? 108 : 88));
      delete S;
      delete Near;
      delete Far;
      Moved = 0;
    }
}

// Escape ends a line drag: the line goes, the neighbour keeps its size, OnMoved fires once,
// and the release that follows does nothing. It works both as a dialog key (before a Cancel
// button can close the form) and through the hooked key handler of a control that keeps
// Escape for itself; other keys still reach that control's own handler.
TEST_F(SplitterDrag, EscapeCancelsTheDrag) {
  for (const bool KeyTaker : {false, true}) {
    SCOPED_TRACE(KeyTaker ? "focused control keeps Escape" : "Cancel button");
    Load(alLeft);
    TWinControl* Focused = nullptr;
    int CancelClicks = 0;
    int OwnKeys = 0;
    if (KeyTaker) {
      auto* K = new TKeyTaker(Form);
      K->SetBounds(250, 10, 40, 20);
      K->SetParent(dynamic_cast<TWinControl*>(Far));
      K->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++OwnKeys; };
      Focused = K;
    } else {
      auto* B = new TKVButton(Form);
      B->SetBounds(250, 10, 60, 25);
      B->SetParent(dynamic_cast<TWinControl*>(Far));
      B->SetCancel(true);
      B->OnClick = [&](TObject*) { ++CancelClicks; };
      Focused = B;
    }
    Form->FocusControl(Focused);
    Process();
    const auto Before = Snapshot();
    PressOnBar();
    DragBy(60);
    Key('A');
    EXPECT_EQ(OwnKeys, KeyTaker ? 1 : 0);
    Key(VK_ESCAPE);
    EXPECT_TRUE(ChangedSince(Before).empty());
    EXPECT_EQ(Moved, 1);
    EXPECT_EQ(CancelClicks, 0);
    EXPECT_FALSE(S->Sizing());
    DragBy(80);
    Release();
    EXPECT_EQ(Near->Width(), 180);
    EXPECT_EQ(Moved, 1);
    EXPECT_TRUE(ChangedSince(Before).empty());
    // The control's own handler is back: Escape now goes to it (or clicks Cancel).
    Key(VK_ESCAPE);
    EXPECT_EQ(OwnKeys, KeyTaker ? 2 : 0);
    EXPECT_EQ(CancelClicks, KeyTaker ? 0 : 1);
    delete Focused;
    delete S;
    delete Near;
    delete Far;
    Moved = 0;
  }
}

// rsUpdate: the neighbour follows the mouse, with OnMoved on every accepted move and once more
// at the release. rsNone: nothing shows until the release.
TEST_F(SplitterDrag, UpdateFollowsAndNoneWaits) {
  Load(alLeft, rsUpdate);
  PressOnBar();
  DragBy(20);
  EXPECT_EQ(Near->Width(), 200);
  EXPECT_EQ(S->Left(), 200);
  EXPECT_EQ(Moved, 1);
  DragBy(-30);
  EXPECT_EQ(Near->Width(), 150);
  EXPECT_EQ(Moved, 2);
  Release();
  EXPECT_EQ(Near->Width(), 150);
  EXPECT_EQ(Moved, 3);
  delete S;
  delete Near;
  delete Far;
  Moved = 0;

  Load(alLeft, rsNone);
  const auto Before = Snapshot();
  PressOnBar();
  DragBy(-40);
  EXPECT_TRUE(ChangedSince(Before).empty());
  EXPECT_EQ(Near->Width(), 180);
  Release();
  EXPECT_EQ(Near->Width(), 140);
  EXPECT_EQ(Moved, 2);
}

// OnCanResize sees each new size: a size it lowers below MinSize becomes MinSize, and a refused
// move leaves the line where it was while the drag goes on.
TEST_F(SplitterDrag, CanResizeCorrectsOrVetoes) {
  Load(alLeft);
  std::vector<int> Asked;
  bool Refuse = false;
  S->OnCanResize = [&](TObject* Sender, int& NewSize, bool& Accept) {
    EXPECT_EQ(Sender, S);
    Asked.push_back(NewSize);
    if (Refuse)
      Accept = false;
    else if (NewSize > 200)
      NewSize = 10;
  };
  const auto Before = Snapshot();
  PressOnBar();
  DragBy(10);
  ExpectLineAt(Before, 10, false);
  Refuse = true;
  DragBy(15);
  ExpectLineAt(Before, 10, false);
  Refuse = false;
  DragBy(30);
  EXPECT_EQ(Asked, (std::vector<int>{190, 195, 210}));
  Release();
  EXPECT_EQ(Near->Width(), 30);
}

// A release over the handle collapses the neighbour, and the next brings its width back; the
// arrows turn with it. A release that follows no movement elsewhere applies the neighbour's
// own size, held within its bounds.
TEST_F(SplitterDrag, HandleCollapsesAndRestores) {
  struct Case {
    TAlign Align;
    int Size;
    TRect Collapsed; // the splitter's bounds while its neighbour is collapsed
  };
  const Case Cases[] = {{alLeft, 180, Rect(0, 0, 7, 300)},
                        {alRight, 120, Rect(393, 0, 400, 300)},
                        {alTop, 100, Rect(0, 0, 400, 7)},
                        {alBottom, 100, Rect(0, 293, 400, 300)}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Align));
    Load(C.Align);
    const TRect Open = S->BoundsRect();
    PressOnBar(true);
    Release();
    EXPECT_EQ(NearSize(), 0);
    EXPECT_EQ(S->BoundsRect(), C.Collapsed);
    EXPECT_EQ(Moved, 2);
    PressOnBar(true);
    Release();
    EXPECT_EQ(NearSize(), C.Size);
    EXPECT_EQ(S->BoundsRect(), Open);
    EXPECT_EQ(Moved, 4);
    delete S;
    delete Near;
    delete Far;
    Moved = 0;
  }

  Load(alLeft);
  Near->SetWidth(12);
  PressOnBar();
  Release();
  EXPECT_EQ(Near->Width(), 30);
  EXPECT_EQ(Moved, 2);
}

// The arrows on the handle of a 300-pixel left bar: 80 pixels centred from y 110, arrows 4
// pixels in from each end, left-pointing while the neighbour is open and right-pointing while
// it is collapsed.
TEST_F(SplitterDrag, ArrowsFollowTheCollapse) {
  Load(alLeft);
  const auto ArrowAt = [&](int Y) {
    const int X = S->Left();
    return std::vector<TColor>{Pixel(X + 2, Y), Pixel(X + 3, Y), Pixel(X + 4, Y), Pixel(X + 5, Y)};
  };
  const std::vector<TColor> LeftTip{Silver, Silver, Navy, Silver};
  const std::vector<TColor> RightTip{Silver, Navy, Silver, Silver};
  for (const int Y : {114, 181})
    EXPECT_EQ(ArrowAt(Y), LeftTip) << Y;
  PressOnBar(true);
  Release();
  for (const int Y : {114, 181})
    EXPECT_EQ(ArrowAt(Y), RightTip) << Y;
  PressOnBar(true);
  Release();
  for (const int Y : {114, 181})
    EXPECT_EQ(ArrowAt(Y), LeftTip) << Y;
}

// The cursor is the bar's over the bar and the default over the handle, judged one move late
// as the splitter does.
TEST_F(SplitterDrag, CursorOverBarAndHandle) {
  Load(alLeft);
  const auto Shape = [&] { return static_cast<TCursor>(Headless().CurrentCursorShape()); };
  MoveTo(S, 3, 20);
  EXPECT_EQ(Shape(), crHSplit);
  MoveTo(S, 3, 150);
  EXPECT_EQ(S->Cursor(), crHSplit);
  MoveTo(S, 3, 151);
  EXPECT_EQ(S->Cursor(), crDefault);
  EXPECT_EQ(Shape(), crDefault);
  MoveTo(S, 3, 20);
  MoveTo(S, 3, 21);
  EXPECT_EQ(Shape(), crHSplit);
}

// The bar as painted: a plain strip without a handle; a lying bar's handle at either end with
// its up or down arrows; the dotted XOR frame at design time; OnPaint drawing last.
TEST_F(SplitterDrag, PaintedLooks) {
  const TColor Face = static_cast<TColor>(ColorToRGB(clBtnFace));
  const TColor Shadow = static_cast<TColor>(ColorToRGB(clBtnShadow));
  const TColor Light = static_cast<TColor>(ColorToRGB(clBtnHighlight));
  struct Spot {
    int X, Y;
    TColor Color;
  };
  struct Case {
    const char* Name;
    std::function<void(TKVSplitter*)> Set;
    std::vector<Spot> Spots;
  };
  const Case Cases[] = {
      {"unhandled",
       [](TKVSplitter* B) { B->SetHandled(false); },
       {{0, 150, Face}, {6, 110, Face}, {4, 114, Face}, {6, 189, Face}}},
      {"top, handle at the left end",
       [](TKVSplitter* B) {
         B->SetAlign(alTop);
         B->SetHeight(7);
         B->SetHandleAlign(haLeft);
       },
       {{0, 0, Shadow},
        {79, 0, Shadow},
        {0, 6, Shadow},
        {79, 6, Shadow},
        {79, 3, Shadow},
        {1, 1, Light},
        {78, 1, Light},
        {1, 5, Light},
        {80, 3, Face},
        {6, 2, Navy},
        {5, 2, Silver},
        {4, 4, Navy},
        {8, 4, Navy},
        {4, 5, Silver},
        {73, 2, Navy},
        {71, 4, Navy},
        {40, 3, Face}}},
      {"bottom, handle at the right end",
       [](TKVSplitter* B) {
         B->SetAlign(alBottom);
         B->SetHeight(7);
         B->SetHandleAlign(haRight);
       },
       {{319, 3, Face},
        {320, 0, Shadow},
        {399, 6, Shadow},
        {324, 2, Silver},
        {324, 3, Navy},
        {326, 5, Navy},
        {325, 5, Silver},
        {393, 5, Navy}}},
      {"design time",
       [](TKVSplitter* B) {
         B->SetHandled(false);
         B->SetDesigning(true);
       },
       {{0, 0, static_cast<TColor>(ColorToRGB(clBtnFace) ^ 0xFFD8CE)}, {3, 50, Face}}},
      {"OnPaint last",
       [](TKVSplitter* B) {
         B->OnPaint = [B](TObject* Sender) {
           EXPECT_EQ(Sender, B);
           B->Canvas()->SetPixels(3, 114, clRed);
         };
       },
       {{3, 114, clRed}, {4, 114, Navy}}},
  };
  for (const Case& C : Cases) {
    auto* Bar = new TKVSplitter(Form);
    Bar->SetParent(Form);
    C.Set(Bar);
    const TRect At = Bar->BoundsRect();
    Bar->Invalidate();
    for (const Spot& P : C.Spots)
      EXPECT_EQ(Pixel(At.left + P.X, At.top + P.Y), P.Color) << C.Name << ": " << P.X << "," << P.Y;
    delete Bar;
  }
}

// A splitter made in code has no neighbours until it lies beside some: alone it does nothing
// (its cursor turning to the default at the first move); aligned into a parent with a
// neighbour, it resizes that neighbour.
TEST_F(SplitterDrag, SplitterMadeInCode) {
  auto* Made = new TKVSplitter(Form);
  Made->SetParent(Form);
  Made->OnMoved = [this](TObject*) { ++Moved; };
  Process();
  MoveTo(Made, 3, 20);
  EXPECT_EQ(Made->Cursor(), crDefault);
  MoveTo(Made, 3, 150);
  Press();
  MoveTo(Made, 40, 150);
  Release();
  MoveTo(Made, 3, 151);
  Press();
  Release();
  EXPECT_EQ(Moved, 0);
  EXPECT_EQ(Made->Left(), 0);

  auto* Panel = new TPanel(Form);
  Panel->SetParent(Form);
  Panel->SetBounds(0, 0, 100, 300);
  Panel->SetAlign(alLeft);
  Made->SetLeft(100);
  Process();
  ASSERT_EQ(Made->Left(), 100);
  MoveTo(Made, 3, 20);
  Press();
  MoveTo(Made, 53, 20);
  Release();
  EXPECT_EQ(Panel->Width(), 150);
  EXPECT_EQ(Moved, 2);
}

// Neighbours, the hooked control and the splitter itself may be freed in the middle of a drag,
// by a handler or by the program: the drag ends, nothing freed is touched again, and the
// line does not outlive it.
TEST_F(SplitterDrag, FreedInTheMiddleOfADrag) {
  enum What { NeighbourByHandler, NeighbourBetweenMoves, NeighbourOnMoved, Hooked, Splitter };
  for (const What W :
       {NeighbourByHandler, NeighbourBetweenMoves, NeighbourOnMoved, Hooked, Splitter}) {
    SCOPED_TRACE(static_cast<int>(W));
    Load(alLeft, W == NeighbourOnMoved ? rsUpdate : rsPattern);
    auto* K = new TKeyTaker(Form);
    K->SetBounds(250, 10, 40, 20);
    K->SetParent(dynamic_cast<TWinControl*>(Far));
    int OwnKeys = 0;
    K->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++OwnKeys; };
    Form->FocusControl(K);
    if (W == NeighbourByHandler)
      S->OnCanResize = [&](TObject*, int&, bool&) {
        delete Near;
        Near = nullptr;
      };
    if (W == NeighbourOnMoved)
      S->OnMoved = [&](TObject*) {
        ++Moved;
        delete Near;
        Near = nullptr;
      };
    PressOnBar();
    DragBy(20);
    if (W == NeighbourBetweenMoves) {
      delete Near;
      Near = nullptr;
    }
    if (W == Hooked) {
      delete K;
      K = nullptr;
    }
    if (W == Splitter) {
      delete S;
      S = nullptr;
      Key('A');
      EXPECT_EQ(OwnKeys, 1); // the control's own handler is back
    }
    DragBy(40);
    Key(VK_ESCAPE);
    Release();
    Process();
    if (S != nullptr) {
      EXPECT_FALSE(S->Sizing());
    }
    if (Near != nullptr && W == Hooked) {
      EXPECT_EQ(Near->Width(), 180);
    }
    delete K;
    delete S;
    delete Near;
    delete Far;
    Moved = 0;
  }
}

// The line never reaches beyond the splitter's parent, even where a minimum larger than the
// parent puts it outside; a parent of no size, no parent at all, or a neighbour that was hidden
// or disabled when the form was read upset nothing.
TEST_F(SplitterDrag, StaysInsideItsParent) {
  auto* Box = new TPanel(Form);
  Box->SetParent(Form);
  Box->SetBounds(100, 100, 120, 80);
  auto* Inner = new TPanel(Form);
  Inner->SetParent(Box);
  Inner->SetBounds(0, 0, 50, 80);
  Inner->SetAlign(alLeft);
  auto* Bar = new TKVSplitter(Form);
  Bar->SetParent(Box);
  Bar->SetLeft(50);
  Bar->SetResizeStyle(rsLine);
  Bar->SetMinSize(500);
  Park();
  const auto Before = Snapshot();
  const TRect Inside = Box->RectInForm();
  MoveTo(Bar, 3, 10);
  Press();
  MoveTo(Bar, 20, 10);
  const std::vector<TPoint> Changed = ChangedSince(Before);
  EXPECT_TRUE(Changed.empty()); // the line stands 450 pixels to the right, beyond the box
  for (const TPoint& P : Changed)
    ASSERT_TRUE(PtInRect(&Inside, P)) << P.x << "," << P.y;
  Key(VK_ESCAPE);
  Release();
  EXPECT_EQ(Inner->Width(), 50);

  // Driven by messages, without a form to deliver them.
  const auto Drive = [](TControl* C) {
    C->Perform(WM_MOUSEMOVE, 0, MakeMousePos(3, 3));
    C->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeMousePos(3, 3));
    C->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(40, 3));
    C->Perform(WM_LBUTTONUP, 0, MakeMousePos(40, 3));
  };
  Box->SetBounds(100, 100, 0, 0);
  Bar->SetMinSize(30);
  Process();
  Drive(Bar);
  EXPECT_FALSE(Bar->Sizing());
  Process();
  auto* Alone = new TKVSplitter(nullptr);
  Alone->SetHandleWidthType(hwtPercentage);
  Drive(Alone);
  Alone->Repaint();
  delete Alone;

  for (const bool Hidden : {true, false}) {
    Load(alLeft);
    delete S;
    if (Hidden)
      Near->SetVisible(false);
    else
      Near->SetEnabled(false);
    ReadComponentText("object TestForm: TForm\n object Splitter: TKVSplitter\n Left = 180\n"
                      " Width = 7\n end\nend\n",
                      Form);
    S = dynamic_cast<TKVSplitter*>(Form->FindComponent("Splitter"));
    S->OnMoved = [this](TObject*) { ++Moved; };
    Process();
    PressOnBar();
    DragBy(30);
    Release();
    EXPECT_EQ(Moved, 0) << Hidden;
    EXPECT_EQ(Near->Width(), 180) << Hidden;
    delete S;
    delete Near;
    delete Far;
  }
}

} // namespace
