/*
 * Tests the headless backend, an in-memory screen that keeps windows with bounds, titles, kinds
 * and a z-order, a first-in first-out event queue, a simulated clock, clipboard text, a beep
 * counter and cursor state. It also composites presented surfaces into window and screen captures.
 * The fixture's Open creates and shows a window, and Drain takes every queued event with
 * PollEvent. Tests push events and read them back to check ordering, mouse routing, capture and
 * cursor movement. They also compare captured pixels against expected frame and client colours.
 * The last two tests cover picking a backend by name and Install replacing the current one.
 */
#include "backend/HeadlessBackend.h"
#include "Colors.h"
#include "Forms.h"
#include "VirtualKeys.h"
#include "raster/Png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace kv;

using namespace kv::backend;
using kv::raster::Surface;

namespace {

// Each test gets a fresh HeadlessBackend, so windows, queue, clock and clipboard start empty.
class HeadlessBackendTest : public testing::Test {
protected:
  HeadlessBackend Screen;

  // CreateWindow leaves a window hidden, so Open shows it at once, which also raises it to the
  // top; Client is the client rectangle, and the frame is drawn outside it.
  WindowId Open(RECT Client, WindowKind Kind = WindowKind::Normal, const char* Title = "") {
    const WindowId Id = Screen.CreateWindow(WindowParams{Kind, Title, Client});
    Screen.ShowWindow(Id, true);
    return Id;
  }

  // PollEvent returns an empty optional once the queue is empty, which ends the loop.
  std::vector<Event> Drain() {
    std::vector<Event> Events;
    while (auto E = Screen.PollEvent())
      Events.push_back(*E);
    return Events;
  }
};

} // namespace

TEST_F(HeadlessBackendTest, WindowsKeepTheirPlaceTitleAndKind) {
  // The braces hold kind, title and client rectangle as left, top, right, bottom.
  const WindowId Main = Screen.CreateWindow({WindowKind::ToolWindow, "Demo", {100, 50, 400, 250}});
  const WindowId Menu = Screen.CreateWindow({WindowKind::Popup, "", {10, 10, 60, 90}});
  EXPECT_NE(Main, NoWindow);
  EXPECT_NE(Main, Menu);
  EXPECT_FALSE(Screen.WindowVisible(Main)); // new windows start hidden
  EXPECT_EQ(Screen.WindowBounds(Main), Rect(100, 50, 400, 250));
  EXPECT_EQ(Screen.WindowTitle(Main), "Demo");
  EXPECT_EQ(Screen.KindOf(Menu), WindowKind::Popup);

  Screen.SetWindowTitle(Main, "Renamed");
  Screen.SetWindowBounds(Main, Rect(0, 0, 30, 20));
  EXPECT_EQ(Screen.WindowTitle(Main), "Renamed");
  EXPECT_EQ(Screen.WindowBounds(Main), Rect(0, 0, 30, 20));
  // CaptureWindow covers the client area only, so the 30-pixel-wide bounds give a 30-pixel-wide
  // surface.
  EXPECT_EQ(Screen.CaptureWindow(Main).Width, 30);

  Screen.DestroyWindow(Menu);
  // Main was never shown, yet it is still listed, so ZOrder holds hidden windows too.
  EXPECT_EQ(Screen.ZOrder(), std::vector<WindowId>{Main});
  // Any use of a destroyed id throws EInvalidOperation, a second DestroyWindow included.
  EXPECT_THROW(Screen.WindowBounds(Menu), EInvalidOperation);
  EXPECT_THROW(Screen.ShowWindow(Menu, true), EInvalidOperation);
  EXPECT_THROW(Screen.DestroyWindow(Menu), EInvalidOperation);
  EXPECT_THROW(Screen.PresentAll(Menu, Surface(1, 1)), EInvalidOperation);
}

// The classic metrics: a 4-pixel sizing frame or a 3-pixel fixed one, a caption of 19 pixels
// with its line (16 for tool windows). Forms size themselves by the same margins that the
// headless screen draws, for every border style.
TEST_F(HeadlessBackendTest, FrameMarginsAreTheClassicOnesForEveryBorderStyle) {
  // Margins are left, top, right, bottom; the top is frame plus caption, e.g. sizeable 4 + 19 =
  // 23, dialog 3 + 19 = 22, sizable tool window 4 + 16 = 20.
  const struct {
    TFormBorderStyle Style;
    WindowKind Kind;
    RECT Margins;
  } Cases[] = {
      {bsSizeable, WindowKind::Normal, Rect(4, 23, 4, 4)},
      {bsDialog, WindowKind::Dialog, Rect(3, 22, 3, 3)},
      {bsSingle, WindowKind::Dialog, Rect(3, 22, 3, 3)},
      {bsToolWindow, WindowKind::ToolWindow, Rect(3, 19, 3, 3)},
      {bsSizeToolWin, WindowKind::SizableToolWindow, Rect(4, 20, 4, 4)},
      {bsNone, WindowKind::Popup, Rect(0, 0, 0, 0)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Style));
    EXPECT_EQ(FormFrameMargins(C.Style), C.Margins);
    // The window stays hidden; its margins depend only on its kind.
    EXPECT_EQ(Screen.FrameMargins(Screen.CreateWindow({C.Kind, "", {0, 0, 10, 10}})), C.Margins);
  }
}

TEST_F(HeadlessBackendTest, ShowingAWindowBringsItToTheTop) {
  const WindowId A = Open(Rect(0, 0, 100, 100));
  const WindowId B = Open(Rect(50, 50, 150, 150));
  // B was shown last, so it is on top where the two overlap at (60, 60).
  EXPECT_EQ(Screen.WindowAt(Point(60, 60)), B);
  // Showing an already visible window raises it again.
  Screen.ShowWindow(A, true);
  EXPECT_EQ(Screen.WindowAt(Point(60, 60)), A);
  Screen.ShowWindow(A, false);
  EXPECT_EQ(Screen.WindowAt(Point(60, 60)), B);
  // (10, 10) lies inside hidden A only, so hit testing skips hidden windows.
  EXPECT_EQ(Screen.WindowAt(Point(10, 10)), NoWindow);
  // The frame belongs to its window: one pixel above the client area is the caption.
  EXPECT_EQ(Screen.WindowAt(Point(60, 49)), B);
}

TEST_F(HeadlessBackendTest, EventsComeOutInTheOrderTheyWentIn) {
  const WindowId W = Open(Rect(0, 0, 100, 100));
  Screen.PushEvent(Event::KeyDown(VK_TAB, {.Shift = true}));
  Screen.PushEvent(Event::TextInput("ä"));
  Screen.PushEvent(Event::MouseWheel(-120, Point(5, 5)));
  Screen.PushEvent(Event::OfWindow(EventType::CloseRequest, W));
  Screen.PushEvent(Event::KeyUp(VK_TAB));

  const std::vector<Event> Got = Drain();
  ASSERT_EQ(Got.size(), 5u);
  EXPECT_EQ(Got[0].Type, EventType::KeyDown);
  EXPECT_EQ(Got[0].Key, VK_TAB);
  EXPECT_TRUE(Got[0].Modifiers.Shift);
  EXPECT_EQ(Got[1].Text, "ä");
  EXPECT_EQ(Got[2].WheelDelta, -120);
  EXPECT_EQ(Got[2].Window, W);
  EXPECT_EQ(Got[3].Type, EventType::CloseRequest);
  EXPECT_EQ(Got[4].Type, EventType::KeyUp);
}

// The headless screen is not interactive, so WaitEvent never blocks: an empty queue answers at
// once and the clock moves by the timeout, 0 to 250.
TEST_F(HeadlessBackendTest, AnEmptyQueueAnswersAtOnceAndTheClockMovesByTheWait) {
  EXPECT_FALSE(Screen.Interactive());
  EXPECT_EQ(Screen.Ticks(), 0u);
  EXPECT_FALSE(Screen.WaitEvent(250).has_value());
  EXPECT_EQ(Screen.Ticks(), 250u);
  EXPECT_FALSE(Screen.WaitEvent().has_value()); // waiting for ever must not hang
  EXPECT_FALSE(Screen.PollEvent().has_value());
  EXPECT_EQ(Screen.Ticks(), 250u);
  Screen.PushEvent(Event::KeyDown('A'));
  // A queued event is returned without waiting, so no ticks are added.
  EXPECT_TRUE(Screen.WaitEvent(1000).has_value());
  EXPECT_EQ(Screen.Ticks(), 250u); // nothing to wait for
}

TEST_F(HeadlessBackendTest, MouseEventsGoToTheWindowUnderThemUntilAButtonIsHeld) {
  const WindowId Left = Open(Rect(0, 0, 100, 100));
  const WindowId Right = Open(Rect(200, 0, 300, 100));
  Screen.PushEvent(Event::MouseMove(Point(10, 20)));
  Screen.PushEvent(Event::MouseDown(MouseButton::Left, Point(10, 20)));
  Screen.PushEvent(Event::MouseMove(Point(250, 20))); // dragged over the other window
  Screen.PushEvent(Event::MouseDown(MouseButton::Right, Point(500, 500)));
  Screen.PushEvent(Event::MouseUp(MouseButton::Left, Point(500, 500)));
  Screen.PushEvent(Event::MouseUp(MouseButton::Right, Point(250, 20)));
  Screen.PushEvent(Event::MouseMove(Point(250, 20))); // free again
  Screen.PushEvent(Event::MouseMove(Point(150, 20))); // between the windows

  // Each row is the target window, client point and buttons held after the event. While a button
  // is held, every event goes to Left with coordinates relative to its client origin (0, 0), even
  // at (500, 500) outside all windows. Once both buttons are up, (250, 20) falls in Right, whose
  // origin is (200, 0), giving (50, 20). (150, 20) hits nothing, so it has NoWindow and client (0,
  // 0).
  const struct {
    WindowId Window;
    POINT Client;
    MouseButtons Held;
  } Expected[] = {
      {Left, Point(10, 20), {}},
      {Left, Point(10, 20), {.Left = true}},
      {Left, Point(250, 20), {.Left = true}},
      {Left, Point(500, 500), {.Left = true, .Right = true}},
      {Left, Point(500, 500), {.Right = true}},
      {Left, Point(250, 20), {}},
      {Right, Point(50, 20), {}},
      {NoWindow, Point(0, 0), {}},
  };
  const std::vector<Event> Got = Drain();
  ASSERT_EQ(Got.size(), std::size(Expected));
  for (std::size_t I = 0; I < Got.size(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Got[I].Window, Expected[I].Window);
    EXPECT_EQ(Got[I].Client, Expected[I].Client);
    EXPECT_EQ(Got[I].Buttons, Expected[I].Held);
  }
}

TEST_F(HeadlessBackendTest, TheCursorFollowsMouseEventsAsTheyAreTaken) {
  Open(Rect(0, 0, 100, 100));
  Screen.SetCursorPos(Point(7, 8));
  EXPECT_EQ(Screen.CursorPos(), Point(7, 8));
  Screen.PushEvent(Event::MouseMove(Point(30, 40)));
  Screen.PushEvent(Event::MouseDoubleClick(MouseButton::Left, Point(31, 41)));
  Screen.PushEvent(Event::KeyDown(VK_RETURN));
  // A script pushed all at once must see the cursor where each event happened.
  EXPECT_EQ(Screen.CursorPos(), Point(7, 8));
  Screen.PollEvent();
  EXPECT_EQ(Screen.CursorPos(), Point(30, 40));
  EXPECT_TRUE(Screen.PollEvent()->DoubleClick);
  // The key-down taken here leaves the cursor where the double click put it.
  Screen.PollEvent();
  EXPECT_EQ(Screen.CursorPos(), Point(31, 41));
}

TEST_F(HeadlessBackendTest, DestroyingAWindowDropsItsQueuedEvents) {
  const WindowId Gone = Open(Rect(0, 0, 10, 10));
  const WindowId Stays = Open(Rect(20, 0, 30, 10));
  // Both events are queued before the destroy; only the one for the surviving window is left.
  Screen.PushEvent(Event::OfWindow(EventType::Exposed, Gone));
  Screen.PushEvent(Event::OfWindow(EventType::Exposed, Stays));
  Screen.DestroyWindow(Gone);
  const std::vector<Event> Got = Drain();
  ASSERT_EQ(Got.size(), 1u);
  EXPECT_EQ(Got[0].Window, Stays);
}

TEST_F(HeadlessBackendTest, ClipboardBeepAndCursorShapeAreKept) {
  EXPECT_EQ(Screen.ClipboardText(), "");
  Screen.SetClipboardText("12,5 €");
  EXPECT_EQ(Screen.ClipboardText(), "12,5 €");
  Screen.Beep();
  Screen.Beep();
  // Beep only counts its calls.
  EXPECT_EQ(Screen.BeepCount(), 2);
  Screen.SetCursorShape(CursorShape::HSplit);
  EXPECT_EQ(Screen.CurrentCursorShape(), CursorShape::HSplit);
}

TEST_F(HeadlessBackendTest, TheScreenSizeIsSettableWithinReason) {
  // The default screen is 1024 by 768; a zero, negative or over-large size throws and leaves the
  // size unchanged, so the capture below is still 800 wide.
  EXPECT_EQ(Screen.ScreenSize(), (SIZE{1024, 768}));
  Screen.SetScreenSize({800, 600});
  EXPECT_EQ(Screen.ScreenSize(), (SIZE{800, 600}));
  EXPECT_THROW(Screen.SetScreenSize({0, 600}), EInvalidOperation);
  EXPECT_THROW(Screen.SetScreenSize({800, -1}), EInvalidOperation);
  EXPECT_THROW(Screen.SetScreenSize({100000, 600}), EInvalidOperation);
  EXPECT_EQ(Screen.CaptureScreen().Width, 800);
}

TEST_F(HeadlessBackendTest, PresentCopiesOnlyTheDirtyRectangles) {
  const WindowId W = Open(Rect(0, 0, 4, 3));
  Surface Image(4, 3, 0x0000FF);
  Image.At(3, 2) = 0x00FF00;
  // The second rectangle is clipped to the 4 by 3 client, covering columns 2 to 3 of rows 1 to 2.
  const RECT Dirty[] = {Rect(0, 0, 1, 1), Rect(2, 1, 9, 9)}; // the second reaches outside
  Screen.Present(W, Image, Dirty);

  const Surface Shown = Screen.CaptureWindow(W);
  // Pixels never presented read as black in the capture.
  const kv::raster::Pixel Never = 0x000000;
  // Row 0 gets only (0, 0) from the first rectangle; the green (3, 2) arrives through the clipped
  // second one.
  const kv::raster::Pixel Expected[3][4] = {
      {0x0000FF, Never, Never, Never},
      {Never, Never, 0x0000FF, 0x0000FF},
      {Never, Never, 0x0000FF, 0x00FF00},
  };
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 4; ++X)
      EXPECT_EQ(Shown.At(X, Y), Expected[Y][X]) << X << "," << Y;
}

TEST_F(HeadlessBackendTest, AWindowShotIsThePresentedClientAreaInPng) {
  // The client rectangle from (40, 30) to (45, 34) is 5 by 4, the same size as the image.
  const WindowId W = Open(Rect(40, 30, 45, 34), WindowKind::Dialog, "Shot");
  Surface Image(5, 4, ColorToRGB(clBtnFace));
  Image.At(0, 0) = 0x0000FF;
  Image.At(4, 3) = 0xFF0000;
  Screen.PresentAll(W, Image);

  // The process id keeps parallel runs apart; the file is removed before the asserts, so a failing
  // check leaves nothing behind.
  const String Path = testing::TempDir() + "/" + std::to_string(::getpid()) + "-window.png";
  Screen.SaveWindowShot(W, Path);
  const Surface Back = kv::raster::ReadPng(Path);
  std::filesystem::remove(Path);
  ASSERT_EQ(Back.Width, 5);
  ASSERT_EQ(Back.Height, 4);
  EXPECT_EQ(Back.At(0, 0), 0x0000FFu);
  EXPECT_EQ(Back.At(4, 3), 0xFF0000u);
  EXPECT_EQ(Back.At(2, 2), ColorToRGB(clBtnFace));
}

TEST_F(HeadlessBackendTest, TheScreenShowsWindowsWithFramesInZOrder) {
  const WindowId Back = Open(Rect(20, 40, 120, 140), WindowKind::Normal, "Back");
  const WindowId Front = Open(Rect(100, 100, 200, 200), WindowKind::Dialog, "Front");
  const WindowId Menu = Open(Rect(300, 300, 310, 310), WindowKind::Popup);
  Screen.PresentAll(Back, Surface(100, 100, 0x0000FF));
  Screen.PresentAll(Front, Surface(100, 100, 0x00FF00));
  Screen.PresentAll(Menu, Surface(10, 10, 0xFF0000));
  // This window would cover (0, 0) if drawn; it is created and hidden, so the desktop shows there.
  Screen.ShowWindow(Screen.CreateWindow({WindowKind::Normal, "", {0, 0, 50, 50}}), false);

  const Surface Shot = Screen.CaptureScreen();
  // Back's client starts at (20, 40) with margins 4, 23, 4, 4, so its frame spans x 16 and y 17 to
  // 143 with two rings. The 19-pixel caption ends with its line at y 39. Front is drawn over Back
  // and keeps the active caption, although the popup was shown after it.
  const struct {
    POINT At;
    TColor Colour;
    const char* What;
  } Expected[] = {
      {Point(0, 0), clBackground, "desktop; the hidden window is not drawn"},
      {Point(16, 17), cl3DLight, "outer frame ring, top-left"},
      {Point(17, 18), clBtnHighlight, "inner frame ring, top-left"},
      {Point(16, 143), cl3DDkShadow, "outer frame ring, bottom"},
      {Point(17, 142), clBtnShadow, "inner frame ring, bottom"},
      {Point(60, 25), clInactiveCaption, "caption of the window behind"},
      {Point(60, 39), clBtnFace, "the line below the caption"},
      {Point(20, 40), 0x0000FF, "client area of the window behind"},
      {Point(150, 90), clActiveCaption, "caption of the front window"},
      {Point(100, 100), 0x00FF00, "the front window covers the one behind"},
      {Point(300, 300), 0xFF0000, "a popup has no frame"},
      {Point(299, 299), clBackground, "nothing around a popup"},
  };
  for (const auto& E : Expected)
    EXPECT_EQ(Shot.At(E.At.x, E.At.y), ColorToRGB(E.Colour)) << E.What;
}

TEST(BackendChoice, ExplicitChoicesAndBadNames) {
  // An unknown name throws EInvalidOperation whose message quotes the name.
  EXPECT_EQ(CreateBackend("headless")->Name(), "headless");
  try {
    CreateBackend("x11");
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidOperation& E) {
    EXPECT_NE(E.Message().find("\"x11\""), String::npos) << E.Message();
  }
}

TEST(BackendChoice, TheTestRunIsHeadlessAndInstallReplacesTheBackend) {
  ASSERT_NE(CurrentHeadless(), nullptr);
  // Raw keeps the address, because ownership moves into Install.
  auto Mine = std::make_unique<HeadlessBackend>();
  HeadlessBackend* Raw = Mine.get();
  Install(std::move(Mine));
  EXPECT_EQ(&Current(), Raw);
  // Installing nullptr drops the installed backend, and a headless one is current again.
  Install(nullptr);
  EXPECT_NE(CurrentHeadless(), nullptr); // chosen afresh from KV_BACKEND
}
