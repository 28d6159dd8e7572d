#pragma once
// The window system as the rest of the platform sees it: top-level windows that show a surface,
// one queue of input events, the cursor, the clipboard, a beep, the screen and a clock. Two
// implementations exist, SDL2 for real windows and a headless one that keeps a virtual screen in
// memory for tests and scripts; Current() picks one, and nothing above this header knows which.
//
// Coordinates are screen pixels unless a name says Client. A window's position is the top-left
// of its client area on the screen; FrameMargins tells how far the decoration reaches beyond it,
// so the caller can place (and centre) the outer frame.
//
// Above the backend every coordinate is a logical pixel. At a device scale of N (192 dpi and
// above) the window system's pixels are N times smaller: a backend with real devices multiplies
// what it hands to the window system by N and divides what it gets back, and the surfaces it
// presents are N times the client size. Events pushed by tests and scripts are logical already.

#include "System.h"
#include "Win32Types.h"
#include "raster/Surface.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace kv::backend {

using WindowId = std::uint32_t;
constexpr WindowId NoWindow = 0;

enum class WindowKind : std::uint8_t {
  Normal,            // caption, sizable frame
  ToolWindow,        // small caption, fixed size
  SizableToolWindow, // small caption, sizable frame
  Dialog,            // caption, fixed size
  Popup,             // no decoration, stays on top: drop-down and context menus
};

// The classic decoration of each kind: a frame of four pixels around a sizable window and three
// around a fixed one, a caption band of 18 pixels (15 for tool windows) with one line of frame
// colour below it. Popups draw their own border. Forms size themselves by these, and the
// headless screen draws them.
struct Decoration {
  int Frame = 0;
  int Caption = 0; // the band, without the line below it
};
Decoration DecorationOf(WindowKind Kind);
// How far the decoration reaches beyond the client area on each side.
RECT FrameMarginsOf(WindowKind Kind);

struct WindowParams {
  WindowKind Kind = WindowKind::Normal;
  String Title;
  RECT Client{0, 0, 320, 240}; // the client area on the screen
  // The window this one belongs to (a dialog's main window): the window system keeps it above
  // its owner and treats both as one application window.
  WindowId Owner = NoWindow;
  // The window system chooses where the window goes (a form that leaves its place to the
  // system); Client's corner is then only what a backend without a window manager uses.
  bool SystemPlaces = false;
};

// The classic cursor shapes, numbered as TCursor numbers them, so a control's Cursor converts
// with a cast. Numbers outside this list (custom cursors) show the arrow.
enum class CursorShape : int {
  Default = 0,
  None = -1,
  Arrow = -2,
  Cross = -3,
  IBeam = -4,
  SizeNESW = -6,
  SizeNS = -7,
  SizeNWSE = -8,
  SizeWE = -9,
  UpArrow = -10,
  HourGlass = -11,
  Drag = -12,
  NoDrop = -13,
  HSplit = -14,
  VSplit = -15,
  MultiDrag = -16,
  SQLWait = -17,
  No = -18,
  AppStart = -19,
  Help = -20,
  HandPoint = -21,
  SizeAll = -22,
};

enum class MouseButton : std::uint8_t { Left, Right, Middle };

struct KeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

struct MouseButtons {
  bool Left = false;
  bool Right = false;
  bool Middle = false;
  bool& operator[](MouseButton B) {
    return B == MouseButton::Left ? Left : B == MouseButton::Right ? Right : Middle;
  }
  bool Any() const { return Left || Right || Middle; }
  friend bool operator==(const MouseButtons&, const MouseButtons&) = default;
};

enum class EventType : std::uint8_t {
  MouseMove,
  MouseDown,
  MouseUp,
  MouseWheel,
  KeyDown,
  KeyUp,
  TextInput,    // printable text only; Enter, Backspace, Escape, Tab and Ctrl+letter arrive as
                // KeyDown alone, and the caller derives their characters as TranslateMessage does
  TextEditing,  // an input method's composition so far (Text), shown at the caret until the
                // composed text arrives as TextInput; empty Text ends the composition
  CloseRequest, // the user asked to close the window (its close box, Alt+F4)
  Exposed,      // the window system lost the window's pixels: present it whole again
  Resized,      // the client area has a new size; SDL also reports sizes the caller set itself
  FocusIn,
  FocusOut,
  Quit, // the session ends
};

// One input event as a plain value. Fields that a type does not use keep their defaults.
struct Event {
  EventType Type = EventType::Quit;
  // Mouse events pushed with NoWindow are given the window under the point when they are taken
  // from the queue, or the window that got the press while a button is held.
  WindowId Window = NoWindow;
  POINT Screen{};           // mouse events: the cursor on the screen
  POINT Client{};           // mouse events: the same relative to Window's client area
  MouseButton Button{};     // MouseDown, MouseUp
  bool DoubleClick = false; // MouseDown: the second press of a double click
  int WheelDelta = 0;       // MouseWheel: 120 per notch, positive when turned away from the user
  MouseButtons Buttons;     // mouse events: the buttons held after this event
  WORD Key = 0;             // KeyDown, KeyUp: the virtual-key code (VirtualKeys.h)
  bool Repeat = false;      // KeyDown: generated by holding the key
  KeyModifiers Modifiers;   // mouse and key events: Shift, Ctrl and Alt held
  String Text;              // TextInput, TextEditing: UTF-8
  SIZE ClientSize{};        // Resized

  static Event MouseMove(POINT Screen);
  static Event MouseDown(MouseButton Button, POINT Screen);
  static Event MouseDoubleClick(MouseButton Button, POINT Screen);
  static Event MouseUp(MouseButton Button, POINT Screen);
  static Event MouseWheel(int Delta, POINT Screen);
  static Event KeyDown(WORD Key, KeyModifiers Modifiers = {});
  static Event KeyUp(WORD Key, KeyModifiers Modifiers = {});
  static Event TextInput(std::string_view Utf8);
  static Event TextEditing(std::string_view Utf8);
  static Event OfWindow(EventType Type, WindowId Window);
};

bool IsMouseEvent(EventType Type);

class Backend {
public:
  // A wait without a deadline.
  static constexpr int Forever = -1;

  virtual ~Backend() = default;
  // "sdl" or "headless", for messages.
  virtual String Name() const = 0;
  // False when nothing but the queue can produce input, so an idle wait would never end: the
  // caller decides what an idle nested loop means then.
  virtual bool Interactive() const = 0;

  // Windows. An unknown WindowId raises EInvalidOperation. New windows are hidden.
  virtual WindowId CreateWindow(const WindowParams& Params) = 0;
  virtual void DestroyWindow(WindowId Window) = 0;
  virtual void ShowWindow(WindowId Window, bool Visible) = 0;
  virtual void SetWindowTitle(WindowId Window, const String& Title) = 0;
  // The picture the window system shows for a window (title bar, task bar); pixels of the colour
  // Transparent are left out. A backend that draws no decoration keeps the default, which does
  // nothing.
  virtual void SetWindowIcon(WindowId Window, const raster::Surface& Image,
                             raster::Pixel Transparent) {}
  virtual void SetWindowBounds(WindowId Window, const RECT& Client) = 0;
  virtual RECT WindowBounds(WindowId Window) const = 0;
  // How far the decoration reaches beyond the client area on each side.
  virtual RECT FrameMargins(WindowId Window) const = 0;
  // Shows the given rectangles of Image (client coordinates) in the window.
  virtual void Present(WindowId Window, const raster::Surface& Image,
                       std::span<const RECT> Dirty) = 0;
  void PresentAll(WindowId Window, const raster::Surface& Image);

  // Device pixels per logical pixel on each axis (Forms.h: TScreen::DeviceScale).
  int DeviceScale() const { return FDeviceScale; }
  void SetDeviceScale(int Scale) { FDeviceScale = Scale > 1 ? Scale : 1; }
  // Between the window system's device pixels and logical ones. Division rounds down, so the
  // N x N device pixels of a logical pixel all map to it, left and above the origin too.
  POINT ToLogical(POINT Device) const;
  RECT ToLogical(const RECT& Device) const;
  POINT ToDevice(POINT Logical) const;
  RECT ToDevice(const RECT& Logical) const;
  // An event from the window system with its positions and sizes made logical.
  Event ToLogical(Event Device) const;

  // Input. Events are handed out in the order they were pushed or arrived.
  void PushEvent(const Event& E);
  std::optional<Event> PollEvent();
  // Waits up to TimeoutMs for an event; a non-interactive backend returns at once.
  std::optional<Event> WaitEvent(int TimeoutMs = Forever);
  bool HasPendingEvents() const { return !FQueue.empty(); }
  // The mouse buttons held after the last event handed out.
  MouseButtons HeldButtons() const { return FHeld; }

  virtual void SetCursorShape(CursorShape Shape) = 0;
  virtual POINT CursorPos() const = 0;
  virtual void SetCursorPos(POINT Screen) = 0;

  virtual String ClipboardText() = 0;
  virtual void SetClipboardText(const String& Text) = 0;

  virtual void Beep() = 0;
  virtual SIZE ScreenSize() const = 0;
  // The resolution the desktop asks for, in pixels per inch (KV_DPI aside, which the screen
  // object reads itself); a window system that says nothing keeps the classic 96.
  virtual int PixelsPerInch() const { return 96; }
  // Milliseconds since an arbitrary start; never goes back.
  virtual std::uint64_t Ticks() const = 0;

protected:
  // Moves what the window system has into the queue; when the queue is empty, first waits up to
  // TimeoutMs (0: do not wait) for something to arrive.
  virtual void Fetch(int TimeoutMs) = 0;
  // Completes an event as it leaves the queue (the window under the cursor); HeldButtons() is
  // still the state before the event.
  virtual void Delivering(Event& E) {}
  // Drops queued events of a window that is going away.
  void ForgetEvents(WindowId Window);

private:
  std::optional<Event> TakeNext();

  std::deque<Event> FQueue;
  MouseButtons FHeld;
  int FDeviceScale = 1;
};

// The backend of this process, made at first use: KV_BACKEND=sdl or KV_BACKEND=headless
// chooses; without it SDL2 runs when a display is set and SDL's video starts, otherwise the
// headless backend. An unknown KV_BACKEND value, or "sdl" without a usable display, ends the
// program with the reason on standard error and the status below.
Backend& Current();
inline constexpr int ExitBackendUnknown = 64;     // KV_BACKEND names no backend
inline constexpr int ExitBackendUnavailable = 69; // KV_BACKEND=sdl, and no window can open
// Replaces the backend of this process (tests); nullptr makes the next Current() choose again.
void Install(std::unique_ptr<Backend> Instance);
// The backend Choice names: "sdl", "headless" or "" for the automatic choice.
std::unique_ptr<Backend> CreateBackend(std::string_view Choice);

} // namespace kv::backend
