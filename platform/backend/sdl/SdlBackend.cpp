// Real windows through SDL2. Each top-level window is an SDL window drawn through its window
// surface; SDL's events become our plain events, with screen coordinates worked out from the
// window position, since the library thinks in screen coordinates and SDL in window ones.
#include "backend/SdlBackend.h"

#include "VirtualKeys.h"

#include "SdlX11.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

namespace kv::backend {

namespace {

// SDL key codes of the keys with a virtual-key code; letters, digits and function keys are
// ranges and handled before this table is searched.
constexpr std::pair<SDL_Keycode, WORD> KeyTable[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    // Windows reports either Shift, Ctrl or Alt key with the common code.
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_HELP, VK_HELP},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// 0 for keys Windows has no code for; those produce no key events, only their text.
WORD VirtualKeyOf(SDL_Keycode Key) {
  if (Key >= SDLK_a && Key <= SDLK_z) return static_cast<WORD>('A' + (Key - SDLK_a));
  if (Key >= SDLK_0 && Key <= SDLK_9) return static_cast<WORD>(Key);
  if (Key >= SDLK_F1 && Key <= SDLK_F12) return static_cast<WORD>(VK_F1 + (Key - SDLK_F1));
  if (Key >= SDLK_F13 && Key <= SDLK_F24) return static_cast<WORD>(VK_F1 + 12 + (Key - SDLK_F13));
  if (Key >= SDLK_KP_1 && Key <= SDLK_KP_9)
    return static_cast<WORD>(VK_NUMPAD0 + 1 + (Key - SDLK_KP_1));
  for (const auto& [Sdl, Virtual] : KeyTable)
    if (Sdl == Key) return Virtual;
  return 0;
}

KeyModifiers ModifiersOf(Uint16 Mod) {
  return KeyModifiers{(Mod & KMOD_SHIFT) != 0, (Mod & KMOD_CTRL) != 0, (Mod & KMOD_ALT) != 0};
}

std::optional<MouseButton> MouseButtonOf(Uint8 Button) {
  switch (Button) {
  case SDL_BUTTON_LEFT:
    return MouseButton::Left;
  case SDL_BUTTON_RIGHT:
    return MouseButton::Right;
  case SDL_BUTTON_MIDDLE:
    return MouseButton::Middle;
  default:
    return std::nullopt;
  }
}

// The nearest system cursor; the classic shapes without one show the arrow.
SDL_SystemCursor SystemCursorOf(CursorShape Shape) {
  switch (Shape) {
  case CursorShape::Cross:
    return SDL_SYSTEM_CURSOR_CROSSHAIR;
  case CursorShape::IBeam:
    return SDL_SYSTEM_CURSOR_IBEAM;
  case CursorShape::SizeNESW:
    return SDL_SYSTEM_CURSOR_SIZENESW;
  case CursorShape::SizeNS:
  case CursorShape::VSplit:
    return SDL_SYSTEM_CURSOR_SIZENS;
  case CursorShape::SizeNWSE:
    return SDL_SYSTEM_CURSOR_SIZENWSE;
  case CursorShape::SizeWE:
  case CursorShape::HSplit:
    return SDL_SYSTEM_CURSOR_SIZEWE;
  case CursorShape::SizeAll:
    return SDL_SYSTEM_CURSOR_SIZEALL;
  case CursorShape::HourGlass:
    return SDL_SYSTEM_CURSOR_WAIT;
  case CursorShape::SQLWait:
  case CursorShape::AppStart:
    return SDL_SYSTEM_CURSOR_WAITARROW;
  case CursorShape::No:
  case CursorShape::NoDrop:
    return SDL_SYSTEM_CURSOR_NO;
  case CursorShape::HandPoint:
    return SDL_SYSTEM_CURSOR_HAND;
  default:
    return SDL_SYSTEM_CURSOR_ARROW;
  }
}

[[noreturn]] void FailSdl(const char* What) {
  throw EOutOfResources(String(What) + " failed: " + SDL_GetError());
}

class SdlBackend final : public Backend {
public:
  SdlBackend() {
    SDL_StartTextInput();
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) x11::HandleServerErrors();
  }
  ~SdlBackend() override;

  String Name() const override { return "sdl"; }
  bool Interactive() const override { return true; }

  WindowId CreateWindow(const WindowParams& Params) override;
  void DestroyWindow(WindowId Window) override;
  void ShowWindow(WindowId Window, bool Visible) override;
  void SetWindowTitle(WindowId Window, const String& Title) override;
  void SetWindowIcon(WindowId Window, const raster::Surface& Image,
                     raster::Pixel Transparent) override;
  void SetWindowBounds(WindowId Window, const RECT& Client) override;
  RECT WindowBounds(WindowId Window) const override;
  RECT FrameMargins(WindowId Window) const override;
  void Present(WindowId Window, const raster::Surface& Image, std::span<const RECT> Dirty) override;

  void SetCursorShape(CursorShape Shape) override;
  POINT CursorPos() const override;
  void SetCursorPos(POINT Screen) override;
  String ClipboardText() override;
  void SetClipboardText(const String& Text) override;
  void Beep() override;
  SIZE ScreenSize() const override;
  int PixelsPerInch() const override;
  std::uint64_t Ticks() const override { return SDL_GetTicks64(); }

protected:
  void Fetch(int TimeoutMs) override;
  void Delivering(Event& E) override;

private:
  SDL_Window* Find(WindowId Id) const;
  // The window's client area in the window system's own pixels.
  RECT DeviceBounds(WindowId Id) const;
  POINT ClientOrigin(WindowId Id) const;
  std::optional<Event> Translate(const SDL_Event& Native) const;
  std::optional<Event> TranslateWindowEvent(const SDL_WindowEvent& Native) const;
  std::optional<Event> MouseEventAt(EventType Type, Uint32 WindowId, POINT Client) const;

  bool IsClampedLeave(const SDL_MouseMotionEvent& Motion) const;
  std::optional<Event> LeaveEvent(WindowId Window) const;

  std::map<WindowId, SDL_Window*> FWindows; // keyed by SDL's window id
  std::set<WindowId> FNeverShown;           // framed windows placed by the program, not shown yet
  std::set<WindowId> FPresented;            // windows whose surface holds what was presented
  void* FDisplay = nullptr;                 // the X server's connection, on X11
  std::map<SDL_SystemCursor, SDL_Cursor*> FCursors;
  std::optional<CursorShape> FCursorShape;
};

SdlBackend::~SdlBackend() {
  for (const auto& [Id, Window] : FWindows)
    SDL_DestroyWindow(Window);
  for (const auto& [Shape, Cursor] : FCursors)
    SDL_FreeCursor(Cursor);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

// Windows ----------------------------------------------------------------------------------

Uint32 FlagsOf(WindowKind Kind) {
  switch (Kind) {
  case WindowKind::Normal:
    return SDL_WINDOW_RESIZABLE;
  case WindowKind::ToolWindow:
    return SDL_WINDOW_UTILITY;
  case WindowKind::SizableToolWindow:
    return SDL_WINDOW_UTILITY | SDL_WINDOW_RESIZABLE;
  case WindowKind::Dialog:
    return 0;
  case WindowKind::Popup:
    return SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_POPUP_MENU |
           SDL_WINDOW_SKIP_TASKBAR;
  }
  return 0;
}

WindowId SdlBackend::CreateWindow(const WindowParams& Params) {
  const RECT C = ToDevice(Params.Client);
  SDL_Window* Window =
      SDL_CreateWindow(Params.Title.c_str(), C.left, C.top, std::max(C.right - C.left, 1),
                       std::max(C.bottom - C.top, 1), SDL_WINDOW_HIDDEN | FlagsOf(Params.Kind));
  if (!Window) FailSdl("Creating a window");
  const WindowId Id = SDL_GetWindowID(Window);
  FWindows[Id] = Window;
  if (FDisplay == nullptr) FDisplay = x11::DisplayOf(Window);
  // Only X11 knows owned windows; elsewhere the dialog is a window of its own, which is harmless.
  if (Params.Owner != NoWindow) SDL_SetWindowModalFor(Window, Find(Params.Owner));
  if (Params.Kind == WindowKind::Dialog) x11::MarkAsDialog(Window);
  if (Params.SystemPlaces)
    x11::LeavePlacementToWindowManager(Window);
  else if (Params.Kind != WindowKind::Popup)
    FNeverShown.insert(Id);
  return Id;
}

void SdlBackend::DestroyWindow(WindowId Id) {
  SDL_DestroyWindow(Find(Id));
  FWindows.erase(Id);
  FNeverShown.erase(Id);
  FPresented.erase(Id);
  ForgetEvents(Id);
}

void SdlBackend::ShowWindow(WindowId Id, bool Visible) {
  SDL_Window* Window = Find(Id);
  if (Visible) {
    // The place asked for is the client area's. Once a window has been shown, SDL knows the
    // window manager's frame and allows for it when it moves the window; before, only the window
    // manager can tell.
    if (FNeverShown.erase(Id) != 0 && FDisplay != nullptr) {
      int X = 0, Y = 0;
      SDL_GetWindowPosition(Window, &X, &Y);
      x11::AllowForFrame(Window, X, Y);
    }
    SDL_ShowWindow(Window);
    // A popup opens above everything as it is, and must not take the keyboard focus from the
    // form it belongs to: the form would take that as the application losing it, and close
    // the popup at once.
    if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_POPUP_MENU) == 0) SDL_RaiseWindow(Window);
    // What was presented before the window was mapped never reached the screen.
    if (FPresented.contains(Id)) SDL_UpdateWindowSurface(Window);
  } else {
    SDL_HideWindow(Window);
  }
}

void SdlBackend::SetWindowTitle(WindowId Id, const String& Title) {
  SDL_SetWindowTitle(Find(Id), Title.c_str());
}

void SdlBackend::SetWindowIcon(WindowId Id, const raster::Surface& Image,
                               raster::Pixel Transparent) {
  // A surface pixel is 0x00BBGGRR; SDL's ABGR8888 reads the same bytes with alpha on top.
  std::vector<std::uint32_t> Pixels(Image.Pixels.begin(), Image.Pixels.end());
  for (std::uint32_t& P : Pixels)
    P = P == Transparent ? 0 : (P | 0xFF000000u);
  SDL_Surface* Icon = SDL_CreateRGBSurfaceWithFormatFrom(
      Pixels.data(), Image.Width, Image.Height, 32, Image.Width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (Icon == nullptr) return; // The window keeps the system's icon.
  SDL_SetWindowIcon(Find(Id), Icon);
  SDL_FreeSurface(Icon);
}

void SdlBackend::SetWindowBounds(WindowId Id, const RECT& LogicalClient) {
  SDL_Window* Window = Find(Id);
  const RECT Client = ToDevice(LogicalClient);
  SDL_SetWindowPosition(Window, Client.left, Client.top);
  SDL_SetWindowSize(Window, std::max(Client.right - Client.left, 1),
                    std::max(Client.bottom - Client.top, 1));
}

RECT SdlBackend::WindowBounds(WindowId Id) const {
  return ToLogical(DeviceBounds(Id));
}

RECT SdlBackend::DeviceBounds(WindowId Id) const {
  SDL_Window* Window = Find(Id);
  int X = 0, Y = 0, W = 0, H = 0;
  SDL_GetWindowPosition(Window, &X, &Y);
  SDL_GetWindowSize(Window, &W, &H);
  return RECT{X, Y, X + W, Y + H};
}

RECT SdlBackend::FrameMargins(WindowId Id) const {
  int Top = 0, Left = 0, Bottom = 0, Right = 0;
  // Without a window manager, or before the window is mapped, there is no frame to measure.
  if (SDL_GetWindowBordersSize(Find(Id), &Top, &Left, &Bottom, &Right) != 0) return RECT{};
  return ToLogical(RECT{Left, Top, Right, Bottom});
}

// Blits the dirty rectangles into the window surface, which SDL converts from our pixel layout
// (0x00BBGGRR is SDL's XBGR8888), then shows only those rectangles.
void SdlBackend::Present(WindowId Id, const raster::Surface& Image, std::span<const RECT> Dirty) {
  SDL_Window* Window = Find(Id);
  if (Image.Width <= 0 || Image.Height <= 0 || Dirty.empty()) return;
  SDL_Surface* Target = SDL_GetWindowSurface(Window);
  if (!Target) FailSdl("Getting a window surface");
  SDL_Surface* Source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<raster::Pixel*>(Image.Pixels.data()), Image.Width, Image.Height, 32,
      Image.Width * 4, SDL_PIXELFORMAT_XBGR8888);
  if (!Source) FailSdl("Wrapping a surface");
  SDL_SetSurfaceBlendMode(Source, SDL_BLENDMODE_NONE);

  std::vector<SDL_Rect> Shown;
  for (const RECT& Logical : Dirty) {
    const RECT R = ToDevice(Logical);
    const int Left = std::max<int>(R.left, 0), Top = std::max<int>(R.top, 0);
    const int Right = std::min<int>({R.right, Image.Width, Target->w});
    const int Bottom = std::min<int>({R.bottom, Image.Height, Target->h});
    if (Right <= Left || Bottom <= Top) continue;
    SDL_Rect Area{Left, Top, Right - Left, Bottom - Top};
    SDL_Rect At = Area;
    if (SDL_BlitSurface(Source, &Area, Target, &At) == 0) Shown.push_back(Area);
  }
  SDL_FreeSurface(Source);
  FPresented.insert(Id);
  if (!Shown.empty())
    SDL_UpdateWindowSurfaceRects(Window, Shown.data(), static_cast<int>(Shown.size()));
}

SDL_Window* SdlBackend::Find(WindowId Id) const {
  const auto It = FWindows.find(Id);
  if (It == FWindows.end())
    throw EInvalidOperation("The SDL backend has no window " + std::to_string(Id));
  return It->second;
}

POINT SdlBackend::ClientOrigin(WindowId Id) const {
  const RECT Bounds = DeviceBounds(Id);
  return POINT{Bounds.left, Bounds.top};
}

// Input ------------------------------------------------------------------------------------

void SdlBackend::Fetch(int TimeoutMs) {
  SDL_Event Native;
  if (TimeoutMs != 0) {
    // SDL wakes up for events we do not pass on (key maps, clipboard updates), so wait again
    // for what is left of the time until something of ours arrives.
    const Uint64 Deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(TimeoutMs, 0));
    for (;;) {
      const Uint64 Now = SDL_GetTicks64();
      if (TimeoutMs > 0 && Now >= Deadline) break;
      const int Got = TimeoutMs < 0
                          ? SDL_WaitEvent(&Native)
                          : SDL_WaitEventTimeout(&Native, static_cast<int>(Deadline - Now));
      if (!Got) break;
      if (auto E = Translate(Native)) {
        PushEvent(ToLogical(*E));
        break;
      }
    }
  }
  while (SDL_PollEvent(&Native))
    if (auto E = Translate(Native)) PushEvent(ToLogical(*E));
}

// A mouse event the program pushed with a screen point only (a script's click on a menu bar
// item, say) goes to the shown window of ours under that point, open popups before the others,
// as one from the window system would.
void SdlBackend::Delivering(Event& E) {
  if (!IsMouseEvent(E.Type) || E.Window != NoWindow) return;
  for (const bool Popups : {true, false})
    for (const auto& [Id, Window] : FWindows) {
      const Uint32 Flags = SDL_GetWindowFlags(Window);
      if ((Flags & SDL_WINDOW_SHOWN) == 0 || ((Flags & SDL_WINDOW_POPUP_MENU) != 0) != Popups)
        continue;
      const RECT R = WindowBounds(Id);
      if (E.Screen.x < R.left || E.Screen.x >= R.right || E.Screen.y < R.top ||
          E.Screen.y >= R.bottom)
        continue;
      E.Window = Id;
      E.Client = POINT{E.Screen.x - R.left, E.Screen.y - R.top};
      return;
    }
}

std::optional<Event> SdlBackend::MouseEventAt(EventType Type, Uint32 Window, POINT Client) const {
  if (!FWindows.contains(Window)) return std::nullopt;
  const POINT Origin = ClientOrigin(Window);
  Event E;
  E.Type = Type;
  E.Window = Window;
  E.Client = Client;
  E.Screen = POINT{Origin.x + Client.x, Origin.y + Client.y};
  E.Modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
  return E;
}

// The pointer left the window (for the screen outside or for another window over it): the
// window hears of a move to where the pointer is now, which is on none of its controls, so the
// control that had the pointer gets its leave. A point inside the client area means another
// window covers it there; the move then goes just outside. While a button is held the window
// keeps the mouse, and SDL goes on reporting its motions.
std::optional<Event> SdlBackend::LeaveEvent(WindowId Window) const {
  if (HeldButtons().Any()) return std::nullopt;
  const POINT Origin = ClientOrigin(Window);
  const POINT Pointer = CursorPos();
  int W = 0, H = 0;
  SDL_GetWindowSize(Find(Window), &W, &H);
  POINT Client{Pointer.x - Origin.x, Pointer.y - Origin.y};
  if (Client.x >= 0 && Client.y >= 0 && Client.x < W && Client.y < H) Client = POINT{-1, -1};
  return MouseEventAt(EventType::MouseMove, Window, Client);
}

// When the pointer leaves a window, SDL first reports a motion to the point where it left,
// pulled onto the window's edge, and then the leaving. The pointer was never on that edge, so
// the control there must not see it pass: such a motion is dropped when the leave is already
// waiting. A pressed button captures the mouse, and SDL then reports the real point.
bool SdlBackend::IsClampedLeave(const SDL_MouseMotionEvent& Motion) const {
  if (Motion.state != 0 || !FWindows.contains(Motion.windowID)) return false;
  int W = 0, H = 0;
  SDL_GetWindowSize(Find(Motion.windowID), &W, &H);
  if (Motion.x > 0 && Motion.y > 0 && Motion.x < W - 1 && Motion.y < H - 1) return false;
  SDL_Event Waiting[16];
  const int Count = SDL_PeepEvents(Waiting, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int I = 0; I < Count; ++I)
    if (Waiting[I].window.windowID == Motion.windowID &&
        Waiting[I].window.event == SDL_WINDOWEVENT_LEAVE)
      return true;
  return false;
}

std::optional<Event> SdlBackend::Translate(const SDL_Event& Native) const {
  switch (Native.type) {
  case SDL_MOUSEMOTION:
    if (IsClampedLeave(Native.motion)) return std::nullopt;
    return MouseEventAt(EventType::MouseMove, Native.motion.windowID,
                        POINT{Native.motion.x, Native.motion.y});
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    const auto Button = MouseButtonOf(Native.button.button);
    if (!Button) return std::nullopt;
    const bool Down = Native.type == SDL_MOUSEBUTTONDOWN;
    auto E = MouseEventAt(Down ? EventType::MouseDown : EventType::MouseUp, Native.button.windowID,
                          POINT{Native.button.x, Native.button.y});
    if (E) {
      E->Button = *Button;
      // Windows counts a third quick press as a new first one.
      E->DoubleClick = Down && Native.button.clicks % 2 == 0;
    }
    return E;
  }
  case SDL_MOUSEWHEEL: {
    const int Notches =
        Native.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -Native.wheel.y : Native.wheel.y;
    if (Notches == 0) return std::nullopt;
    auto E = MouseEventAt(EventType::MouseWheel, Native.wheel.windowID,
                          POINT{Native.wheel.mouseX, Native.wheel.mouseY});
    if (E) E->WheelDelta = Notches * 120;
    return E;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    const WORD Key = VirtualKeyOf(Native.key.keysym.sym);
    if (Key == 0 || !FWindows.contains(Native.key.windowID)) return std::nullopt;
    const KeyModifiers Modifiers = ModifiersOf(Native.key.keysym.mod);
    Event E =
        Native.type == SDL_KEYDOWN ? Event::KeyDown(Key, Modifiers) : Event::KeyUp(Key, Modifiers);
    E.Window = Native.key.windowID;
    E.Repeat = Native.key.repeat != 0;
    return E;
  }
  case SDL_TEXTINPUT: {
    // Alt and Ctrl combinations are commands, not typing: Windows sends them no WM_CHAR.
    if ((SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) != 0 ||
        !FWindows.contains(Native.text.windowID))
      return std::nullopt;
    Event E = Event::TextInput(Native.text.text);
    E.Window = Native.text.windowID;
    return E;
  }
  case SDL_TEXTEDITING: {
    if (!FWindows.contains(Native.edit.windowID)) return std::nullopt;
    Event E = Event::TextEditing(Native.edit.text);
    E.Window = Native.edit.windowID;
    return E;
  }
  case SDL_WINDOWEVENT:
    return TranslateWindowEvent(Native.window);
  case SDL_QUIT:
    return Event{};
  default:
    return std::nullopt;
  }
}

std::optional<Event> SdlBackend::TranslateWindowEvent(const SDL_WindowEvent& Native) const {
  if (!FWindows.contains(Native.windowID)) return std::nullopt;
  const auto Of = [&](EventType Type) { return Event::OfWindow(Type, Native.windowID); };
  switch (Native.event) {
  case SDL_WINDOWEVENT_CLOSE:
    return Of(EventType::CloseRequest);
  case SDL_WINDOWEVENT_EXPOSED:
    // The window's surface keeps what was last presented: show it again at once, also for a
    // popup, which has no form to repaint it.
    if (FPresented.contains(Native.windowID)) SDL_UpdateWindowSurface(Find(Native.windowID));
    return Of(EventType::Exposed);
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    return Of(EventType::FocusIn);
  case SDL_WINDOWEVENT_FOCUS_LOST:
    // The focus that went to an open popup of ours (the X server gives an override-redirect
    // window the focus when it maps under some pointer states) stays in the application.
    for (const auto& [Id, Window] : FWindows)
      if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_POPUP_MENU) != 0 &&
          (SDL_GetWindowFlags(Window) & SDL_WINDOW_SHOWN) != 0 && x11::HasInputFocus(Window))
        return std::nullopt;
    return Of(EventType::FocusOut);
  case SDL_WINDOWEVENT_LEAVE:
    return LeaveEvent(Native.windowID);
  case SDL_WINDOWEVENT_MOVED: {
    // A move is told as a change of the window's place and size: the form reads both from
    // WindowBounds, so it follows where the window manager or the user put the window.
    int W = 0, H = 0;
    SDL_GetWindowSize(Find(Native.windowID), &W, &H);
    Event E = Of(EventType::Resized);
    E.ClientSize = SIZE{W, H};
    return E;
  }
  case SDL_WINDOWEVENT_SIZE_CHANGED: {
    Event E = Of(EventType::Resized);
    E.ClientSize = SIZE{Native.data1, Native.data2};
    return E;
  }
  default:
    return std::nullopt;
  }
}

// Cursor, clipboard, beep, screen -----------------------------------------------------------

void SdlBackend::SetCursorShape(CursorShape Shape) {
  if (FCursorShape == Shape) return;
  FCursorShape = Shape;
  if (Shape == CursorShape::None) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  const SDL_SystemCursor System = SystemCursorOf(Shape);
  SDL_Cursor*& Cursor = FCursors[System];
  if (!Cursor) Cursor = SDL_CreateSystemCursor(System);
  if (Cursor) SDL_SetCursor(Cursor);
  SDL_ShowCursor(SDL_ENABLE);
}

// On X11 the server is asked: SDL answers from a copy that only its raw input events refresh,
// and pointer moves that come without them (warps, test tools, some devices) leave the copy
// behind, so the answer would disagree with where the pointer is.
POINT SdlBackend::CursorPos() const {
  int X = 0, Y = 0;
  if (FDisplay == nullptr || !x11::PointerPosition(FDisplay, X, Y)) SDL_GetGlobalMouseState(&X, &Y);
  return ToLogical(POINT{X, Y});
}

void SdlBackend::SetCursorPos(POINT Logical) {
  const POINT Screen = ToDevice(Logical);
  SDL_WarpMouseGlobal(Screen.x, Screen.y);
}

String SdlBackend::ClipboardText() {
  char* Text = SDL_GetClipboardText();
  String Result = Text ? Text : "";
  SDL_free(Text);
  return Result;
}

void SdlBackend::SetClipboardText(const String& Text) {
  if (SDL_SetClipboardText(Text.c_str()) != 0)
    throw EInvalidOperation(String("Cannot put text on the clipboard: ") + SDL_GetError());
}

// No sound device is assumed: the terminal bell, and a brief flash of the focused window.
void SdlBackend::Beep() {
  if (isatty(STDERR_FILENO)) (void)!write(STDERR_FILENO, "\a", 1);
  if (SDL_Window* Focused = SDL_GetKeyboardFocus()) SDL_FlashWindow(Focused, SDL_FLASH_BRIEFLY);
}

SIZE SdlBackend::ScreenSize() const {
  SDL_Rect Bounds{};
  if (SDL_GetDisplayBounds(0, &Bounds) != 0) return SIZE{};
  const RECT Logical = ToLogical(RECT{0, 0, Bounds.w, Bounds.h});
  return SIZE{Logical.right, Logical.bottom};
}

// X11 desktops state their scale in the resource database; other drivers keep the classic 96.
int SdlBackend::PixelsPerInch() const {
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
    if (const int Dpi = x11::ResourceDpi(); Dpi > 0) return Dpi;
  return Backend::PixelsPerInch();
}

// The drivers that show windows on a display, in SDL's own order of preference, with the
// variable that names their display.
struct TVideoDriver {
  const char* Name;
  const char* DisplayVariable;
};
constexpr TVideoDriver WindowDrivers[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

// Whether SDL_VIDEODRIVER (one name or a comma-separated list) names Driver.
bool Names(std::string_view List, std::string_view Driver) {
  while (!List.empty()) {
    const std::size_t Comma = std::min(List.find(','), List.size());
    if (List.substr(0, Comma) == Driver) return true;
    List.remove_prefix(std::min(Comma + 1, List.size()));
  }
  return false;
}

// Starts SDL's video on a driver that shows windows: the one SDL_VIDEODRIVER names, else each
// whose display is set, in turn. SDL left to itself falls back to its offscreen or dummy
// driver when no display can be opened, and a program would then wait for input from windows
// nobody can see: so it did when the display could not be reached at all, and at a start that
// met the X server with every client slot taken for a moment (a busy server under input load
// refuses new connections until others close). A refused display is therefore asked again a
// few times over a third of a second before it counts as one that cannot be opened. Returns ""
// once video runs, otherwise why it cannot, naming the displays.
String StartVideo() {
  const char* Asked = std::getenv("SDL_VIDEODRIVER");
  const bool ByName = Asked != nullptr && *Asked != '\0';
  String Reasons;
  bool Tried = false;
  for (const TVideoDriver& Driver : WindowDrivers) {
    const char* Display = std::getenv(Driver.DisplayVariable);
    const bool Set = Display != nullptr && *Display != '\0';
    if (ByName ? !Names(Asked, Driver.Name) : !Set) continue;
    Tried = true;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, Driver.Name, SDL_HINT_OVERRIDE);
    // SDL keeps the X error handler it finds and puts it back when it closes its display, which
    // it does after the last windows are gone: the requests still on their way about those
    // windows fail then. Ours is installed first, so that they meet ours and not Xlib's, which
    // ends the program.
    if (std::strcmp(Driver.Name, "x11") == 0) x11::HandleServerErrors();
    for (const Uint32 Pause : {50u, 100u, 200u, 0u}) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        const char* Running = SDL_GetCurrentVideoDriver();
        if (Running != nullptr && std::strcmp(Running, Driver.Name) == 0) return String();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
      }
      if (Pause != 0) SDL_Delay(Pause);
    }
    if (!Reasons.empty()) Reasons += "; ";
    Reasons += Set ? "the display \"" + String(Display) + "\" cannot be opened"
                   : String(Driver.DisplayVariable) + " is not set";
    Reasons += String(" (") + Driver.Name + ": " + SDL_GetError() + ")";
  }
  if (Tried) return Reasons;
  if (ByName)
    return "SDL_VIDEODRIVER=" + String(Asked) +
           " names no driver that shows windows (x11, wayland)";
  return "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
}

} // namespace

// The module's entry point (SdlBackend.h). Nothing may escape it as an exception: the caller
// may be built with other options.
extern "C" __attribute__((visibility("default"))) Backend*
kv_create_sdl_backend(unsigned Interface, char* Error, std::size_t ErrorSize) {
  const auto Say = [Error, ErrorSize](const String& Reason) -> Backend* {
    if (ErrorSize > 0) {
      const std::size_t Length = std::min(Reason.size(), ErrorSize - 1);
      Reason.copy(Error, Length);
      Error[Length] = '\0';
    }
    return nullptr;
  };
  if (Interface != SdlModuleInterface)
    return Say("the SDL backend module was built for another version of the library");
  // Closing the last window is the application's business, a click that activates a window
  // also acts on it, and an ordinary application lets the screen saver start: all as on
  // Windows.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Our pixels are drawn in software: the window system's own framebuffer shows them without
  // starting an OpenGL renderer for every window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (const String Reason = StartVideo(); !Reason.empty()) {
    SDL_Quit();
    return Say(Reason);
  }
  try {
    return new SdlBackend;
  } catch (const std::exception& E) {
    SDL_Quit();
    return Say(E.what());
  }
}

} // namespace kv::backend
