// The SDL backend against a real X server. The cli.sdl_smoke test runs these under Xvfb with
// KV_SDL_TESTS set; elsewhere they skip, so a test run on a desktop opens no windows.
#include "backend/SdlBackend.h"
#include "VirtualKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace kv;

using namespace kv::backend;

namespace {

bool DisplaySet() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

class SdlBackendTest : public testing::Test {
protected:
  void SetUp() override {
    if (!DisplaySet()) GTEST_SKIP() << "no display";
    Sdl = CreateSdlBackend(SdlRequirement::Required);
  }

  // Pushes a native event as if SDL had received it and takes what the backend makes of it.
  std::optional<Event> Translate(SDL_Event Native) {
    EXPECT_EQ(SDL_PushEvent(&Native), 1) << SDL_GetError();
    std::optional<Event> Result;
    while (auto E = Sdl->PollEvent())
      if (E->Type != EventType::FocusIn && E->Type != EventType::FocusOut &&
          E->Type != EventType::Exposed && E->Type != EventType::MouseMove)
        Result = E;
    return Result;
  }

  std::unique_ptr<Backend> Sdl;
};

} // namespace

TEST(SdlBackendChoice, NoDisplayMeansNoSdlBackendUnlessRequired) {
  if (DisplaySet()) GTEST_SKIP() << "a display is set";
  EXPECT_EQ(CreateSdlBackend(SdlRequirement::IfDisplayAvailable), nullptr);

  // Asked for by name, SDL must say why it cannot start; the X11 driver is pinned so that no
  // console driver of this machine happens to succeed.
  const char* Driver = std::getenv("SDL_VIDEODRIVER");
  const String Saved = Driver ? Driver : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  try {
    CreateBackend("sdl");
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidOperation& E) {
    EXPECT_NE(E.Message().find("The SDL backend cannot start: "), String::npos) << E.Message();
  }
  if (Driver)
    setenv("SDL_VIDEODRIVER", Saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(SdlBackendTest, AWindowShowsPresentedPixelsInTheirColours) {
  const WindowId W = Sdl->CreateWindow({WindowKind::Dialog, "SDL smoke", {100, 80, 164, 128}});
  EXPECT_EQ(Sdl->WindowBounds(W), Rect(100, 80, 164, 128));
  Sdl->ShowWindow(W, true);
  kv::raster::Surface Image(64, 48, 0x0000FF); // red
  Image.At(10, 5) = 0xFF0000;                  // blue
  Image.At(63, 47) = 0x00FF00;                 // outside the dirty rectangle below
  const RECT Dirty[] = {Rect(0, 0, 32, 24)};
  Sdl->Present(W, Image, Dirty);

  SDL_Surface* Shown = SDL_GetWindowSurface(SDL_GetWindowFromID(W));
  ASSERT_NE(Shown, nullptr);
  const auto RgbAt = [Shown](int X, int Y) {
    Uint32 Native = 0;
    std::memcpy(&Native,
                static_cast<const Uint8*>(Shown->pixels) + Y * Shown->pitch +
                    X * Shown->format->BytesPerPixel,
                Shown->format->BytesPerPixel);
    Uint8 R = 0, G = 0, B = 0;
    SDL_GetRGB(Native, Shown->format, &R, &G, &B);
    return std::uint32_t(R) | std::uint32_t(G) << 8 | std::uint32_t(B) << 16;
  };
  EXPECT_EQ(RgbAt(0, 0), 0x0000FFu);
  EXPECT_EQ(RgbAt(10, 5), 0xFF0000u);
  EXPECT_NE(RgbAt(63, 47), 0x00FF00u);

  Sdl->SetWindowTitle(W, "Renamed");
  EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(W)), "Renamed");
  Sdl->DestroyWindow(W);
  EXPECT_THROW(Sdl->WindowBounds(W), EInvalidOperation);
}

TEST_F(SdlBackendTest, KeysBecomeVirtualKeyCodes) {
  const WindowId W = Sdl->CreateWindow({WindowKind::Normal, "keys", {0, 0, 50, 50}});
  const struct {
    SDL_Keycode Sdl;
    WORD Virtual;
  } Cases[] = {
      {SDLK_a, 'A'},
      {SDLK_z, 'Z'},
      {SDLK_0, '0'},
      {SDLK_9, '9'},
      {SDLK_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_KP_0, VK_NUMPAD0},
      {SDLK_KP_7, VK_NUMPAD0 + 7},
      {SDLK_F1, VK_F1},
      {SDLK_F12, VK_F12},
      {SDLK_F13, VK_F12 + 1},
      {SDLK_PAGEUP, VK_PRIOR},
      {SDLK_PAGEDOWN, VK_NEXT},
      {SDLK_RSHIFT, VK_SHIFT},
      {SDLK_LALT, VK_MENU},
      {SDLK_MINUS, VK_OEM_MINUS},
      {SDLK_KP_PERIOD, VK_DECIMAL},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(SDL_GetKeyName(C.Sdl));
    SDL_Event Native{};
    Native.type = SDL_KEYDOWN;
    Native.key.windowID = W;
    Native.key.keysym.sym = C.Sdl;
    Native.key.keysym.mod = KMOD_LCTRL;
    const auto E = Translate(Native);
    ASSERT_TRUE(E.has_value());
    EXPECT_EQ(E->Type, EventType::KeyDown);
    EXPECT_EQ(E->Key, C.Virtual);
    EXPECT_EQ(E->Modifiers, (KeyModifiers{.Ctrl = true}));
  }
}

TEST_F(SdlBackendTest, MouseTextAndWindowEventsAreTranslated) {
  const WindowId W = Sdl->CreateWindow({WindowKind::ToolWindow, "mouse", {200, 100, 300, 200}});
  const RECT Bounds = Sdl->WindowBounds(W);

  SDL_Event Press{};
  Press.type = SDL_MOUSEBUTTONDOWN;
  Press.button.windowID = W;
  Press.button.button = SDL_BUTTON_RIGHT;
  Press.button.clicks = 2;
  Press.button.x = 7;
  Press.button.y = 9;
  auto E = Translate(Press);
  ASSERT_TRUE(E.has_value());
  EXPECT_EQ(E->Type, EventType::MouseDown);
  EXPECT_EQ(E->Button, MouseButton::Right);
  EXPECT_TRUE(E->DoubleClick);
  EXPECT_EQ(E->Client, Point(7, 9));
  EXPECT_EQ(E->Screen, Point(Bounds.left + 7, Bounds.top + 9));
  EXPECT_TRUE(E->Buttons.Right);

  SDL_Event Text{};
  Text.type = SDL_TEXTINPUT;
  Text.text.windowID = W;
  std::strcpy(Text.text.text, "ü");
  E = Translate(Text);
  ASSERT_TRUE(E.has_value());
  EXPECT_EQ(E->Text, "ü");

  // An input method's composition in progress, then its end.
  SDL_Event Editing{};
  Editing.type = SDL_TEXTEDITING;
  Editing.edit.windowID = W;
  std::strcpy(Editing.edit.text, "\u306B\u307B");
  E = Translate(Editing);
  ASSERT_TRUE(E.has_value());
  EXPECT_EQ(E->Type, EventType::TextEditing);
  EXPECT_EQ(E->Text, "\u306B\u307B");
  EXPECT_EQ(E->Window, W);
  Editing.edit.text[0] = '\0';
  E = Translate(Editing);
  ASSERT_TRUE(E.has_value());
  EXPECT_EQ(E->Type, EventType::TextEditing);
  EXPECT_EQ(E->Text, "");

  SDL_Event Close{};
  Close.type = SDL_WINDOWEVENT;
  Close.window.windowID = W;
  Close.window.event = SDL_WINDOWEVENT_CLOSE;
  E = Translate(Close);
  ASSERT_TRUE(E.has_value());
  EXPECT_EQ(E->Type, EventType::CloseRequest);
  EXPECT_EQ(E->Window, W);

  Press.button.windowID = W + 1000; // not one of ours
  EXPECT_FALSE(Translate(Press).has_value());
}

TEST_F(SdlBackendTest, ClipboardCursorAndScreenWork) {
  Sdl->SetClipboardText("12,5 €");
  EXPECT_EQ(Sdl->ClipboardText(), "12,5 €");
  for (int Shape = 0; Shape >= -22; --Shape)
    Sdl->SetCursorShape(static_cast<CursorShape>(Shape));
  Sdl->SetCursorShape(CursorShape::Default);
  Sdl->SetCursorPos(Point(30, 40));
  EXPECT_EQ(Sdl->CursorPos(), Point(30, 40));
  const SIZE Screen = Sdl->ScreenSize();
  EXPECT_GT(Screen.cx, 0);
  EXPECT_GT(Screen.cy, 0);
  EXPECT_TRUE(Sdl->Interactive());
  Sdl->Beep();
}

// SDL reports a pointer leaving a window as a motion pulled onto the window's edge and then
// the leaving. The edge motion is not passed on (a real one on the edge is); the leaving
// becomes a move to a point off the window's client area, so the control that had the pointer
// is left. A move of the window is told as a new place and size (Resized), which the form reads.
TEST_F(SdlBackendTest, LeavingAndMovingAreTranslated) {
  const WindowId W = Sdl->CreateWindow({WindowKind::Dialog, "leave", {100, 100, 200, 160}});
  const auto Motion = [W](int X, int Y) {
    SDL_Event Native{};
    Native.type = SDL_MOUSEMOTION;
    Native.motion.windowID = W;
    Native.motion.x = X;
    Native.motion.y = Y;
    return Native;
  };
  const auto WindowEvent = [W](SDL_WindowEventID Id) {
    SDL_Event Native{};
    Native.type = SDL_WINDOWEVENT;
    Native.window.windowID = W;
    Native.window.event = Id;
    return Native;
  };
  Sdl->SetCursorPos(Point(500, 500));
  const POINT Off = Point(400, 400); // the pointer relative to the window: off its client area
  const struct {
    const char* Path;
    std::vector<SDL_Event> Native;
    std::vector<POINT> Moves; // the client points of the moves that come out
    bool Resized;
  } Cases[] = {
      {"moving inside, then leaving",
       {Motion(50, 30), WindowEvent(SDL_WINDOWEVENT_LEAVE)},
       {Point(50, 30), Off},
       false},
      {"the edge motion of a leaving",
       {Motion(50, 30), Motion(99, 30), WindowEvent(SDL_WINDOWEVENT_LEAVE)},
       {Point(50, 30), Off},
       false},
      {"a real motion on the edge", {Motion(0, 30)}, {Point(0, 30)}, false},
      {"a move of the window", {WindowEvent(SDL_WINDOWEVENT_MOVED)}, {}, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Path);
    for (SDL_Event Native : C.Native)
      ASSERT_EQ(SDL_PushEvent(&Native), 1) << SDL_GetError();
    std::vector<POINT> Moves;
    bool Resized = false;
    while (auto E = Sdl->PollEvent()) {
      if (E->Window != W) continue;
      if (E->Type == EventType::MouseMove) Moves.push_back(E->Client);
      if (E->Type == EventType::Resized) {
        Resized = true;
        EXPECT_EQ(E->ClientSize, (SIZE{100, 60}));
      }
    }
    EXPECT_EQ(Moves, C.Moves);
    EXPECT_EQ(Resized, C.Resized);
  }
}
