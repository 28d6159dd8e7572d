#include "support/FormFixture.h"
#include "support/ProbeControls.h"

#include <gtest/gtest.h>

namespace {

using kv::backend::MouseButton;

class MouseInput : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    A = new TProbeControl(Form, Log, "A");
    A->SetParent(Form);
    A->SetBounds(10, 10, 50, 20);
    G = new TProbeGraphic(Form, Log, "G");
    G->SetParent(Form);
    G->SetBounds(100, 10, 40, 20);
    MoveTo(ScreenPoint(Form, 300, 250));
    Log.clear();
  }

  TEventLog Log;
  TProbeControl* A = nullptr;
  TProbeGraphic* G = nullptr;
};

// A left release over the pressed control clicks it before its MouseUp.
TEST_F(MouseInput, ReleaseInsideClicksBeforeMouseUp) {
  for (TControl* C : {static_cast<TControl*>(A), static_cast<TControl*>(G)}) {
    Log.clear();
    MoveTo(C, 5, 6);
    Press();
    Release();
    const String N = C->Name();
    EXPECT_EQ(Log, (TEventLog{N + " enter", N + " down 0 5,6", N + " click", N + " up 0 5,6"}));
    MoveTo(ScreenPoint(Form, 300, 250));
  }
}

// The pressed control keeps the mouse until the release; released elsewhere, it gets its
// MouseUp (in its own coordinates) and no click. While it holds the capture, only it hears of
// entering and leaving.
TEST_F(MouseInput, CaptureAndReleaseOutsideGiveNoClick) {
  MoveTo(A, 5, 5);
  Press();
  A->LogMoves = true;
  MoveTo(G, 1, 1); // over the graphic control, which is not told
  Release();
  EXPECT_EQ(Log, (TEventLog{"A enter", "A down 0 5,5", "A leave", "A move 91,1", "A up 0 91,1"}));
}

TEST_F(MouseInput, DraggingBackOntoThePressedControlEntersItAgain) {
  MoveTo(A, 5, 5);
  Press();
  MoveTo(ScreenPoint(Form, 300, 250));
  MoveTo(A, 6, 6);
  Release();
  EXPECT_EQ(Log,
            (TEventLog{"A enter", "A down 0 5,5", "A leave", "A enter", "A click", "A up 0 6,6"}));
  EXPECT_FALSE(A->ControlState().Contains(csLButtonDown));
}

TEST_F(MouseInput, CrossingControlsSendsLeaveThenEnter) {
  MoveTo(A, 1, 1);
  MoveTo(G, 1, 1);
  MoveTo(A, 2, 2);
  MoveTo(ScreenPoint(Form, 300, 250));
  EXPECT_EQ(Log, (TEventLog{"A enter", "A leave", "G enter", "G leave", "A enter", "A leave"}));
}

// The window system may put the window elsewhere than the form asked, or the user moves it:
// the form follows, so the screen rectangles of its controls are where their pixels are.
TEST_F(MouseInput, AMovedWindowMovesTheFormAndItsControls) {
  Headless().SetWindowBounds(Form->WindowId(),
                             Rect(250, 200, 250 + FormClientWidth, 200 + FormClientHeight));
  kv::backend::Event Moved =
      kv::backend::Event::OfWindow(kv::backend::EventType::Resized, Form->WindowId());
  Moved.ClientSize = SIZE{FormClientWidth, FormClientHeight};
  Application->Backend().PushEvent(Moved);
  Process();
  EXPECT_EQ(Form->ClientOrigin(), Point(250, 200));
  EXPECT_EQ(A->ClientToScreen(Point(0, 0)), Point(260, 210));
  EXPECT_EQ(Form->ClientWidth(), FormClientWidth);
  EXPECT_EQ(Headless().WindowBounds(Form->WindowId()),
            Rect(250, 200, 250 + FormClientWidth, 200 + FormClientHeight));
  MoveTo(Point(262, 212));
  EXPECT_EQ(Log, (TEventLog{"A enter"}));
}

// Overlapping controls: windowed ones lie above graphic ones, later siblings above earlier;
// hidden and disabled controls let the mouse through.
TEST_F(MouseInput, TheTopmostVisibleEnabledControlGetsTheMouse) {
  auto* B = new TProbeControl(Form, Log, "B");
  B->SetParent(Form);
  B->SetBounds(100, 10, 20, 20); // over G, though G came first
  auto* C = new TProbeControl(Form, Log, "C");
  C->SetParent(Form);
  C->SetBounds(20, 10, 20, 20); // over A
  G->BringToFront();            // still under the windowed B

  MoveTo(ScreenPoint(Form, 25, 15));
  MoveTo(ScreenPoint(Form, 105, 15));
  C->SetEnabled(false);
  MoveTo(ScreenPoint(Form, 26, 15));
  B->SetVisible(false);
  MoveTo(ScreenPoint(Form, 105, 15));
  EXPECT_EQ(Log, (TEventLog{"C enter", "C leave", "B enter", "B leave", "A enter", "A leave",
                            "G enter"}));
}

TEST_F(MouseInput, DoubleClickFiresDblClickAndNoSecondClick) {
  MoveTo(A, 3, 3);
  Log.clear();
  DoubleClick();
  EXPECT_EQ(Log, (TEventLog{"A down 0 3,3", "A click", "A up 0 3,3", "A dblclick",
                            "A down 0 3,3 double", "A up 0 3,3"}));
}

class TestPopup : public TComponent, public IPopupMenu {
public:
  using TComponent::TComponent;
  void SetPopupComponent(TComponent* C) override { Component = C; }
  void Popup(int X, int Y) override { Shown.push_back(Point(X, Y)); }
  TComponent* Component = nullptr;
  std::vector<TPoint> Shown;
};

TEST_F(MouseInput, RightReleaseShowsThePopupMenuOfTheControlOrItsParent) {
  auto* Menu = new TestPopup(Form);
  Form->SetPopupMenu(Menu);
  MoveTo(G, 4, 5);
  Press(MouseButton::Right);
  Release(MouseButton::Right);
  ASSERT_EQ(Menu->Shown.size(), 1u);
  EXPECT_EQ(Menu->Shown[0], ScreenPoint(G, 4, 5));
  EXPECT_EQ(Menu->Component, G);
  // A right press is no click.
  EXPECT_EQ(Log, (TEventLog{"G enter", "G down 1 4,5", "G up 1 4,5", "G contextmenu"}));

  // The menu going away leaves no dangling reference behind.
  delete Menu;
  EXPECT_EQ(Form->PopupMenu(), nullptr);
  Click(G, MouseButton::Right);
}

TEST_F(MouseInput, DeletingTheCapturingControlLeavesNoDanglingTarget) {
  MoveTo(A, 5, 5);
  Press();
  delete A;
  A = nullptr;
  MoveTo(ScreenPoint(Form, 22, 20));
  Release();
  EXPECT_EQ(Form->CaptureControl(), nullptr);
  EXPECT_EQ(Form->MouseControl(), Form);
}

TEST_F(MouseInput, TheCursorFollowsTheControlUnderTheMouse) {
  G->SetCursor(crHSplit);
  MoveTo(G, 1, 1);
  EXPECT_EQ(Headless().CurrentCursorShape(), kv::backend::CursorShape::HSplit);
  MoveTo(A, 1, 1);
  EXPECT_EQ(Headless().CurrentCursorShape(), kv::backend::CursorShape::Default);
}

} // namespace
