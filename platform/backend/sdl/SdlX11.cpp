// Xlib calls for the SDL backend (SdlX11.h).
#include "SdlX11.h"

#include "backend/Dpi.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <unistd.h>

namespace kv::backend::x11 {

namespace {

// Xlib calls this when the connection to the X server breaks (the server ended or went away).
// Its own handler calls exit(), whose clean-up then talks to the dead connection again and
// never ends; nothing can be drawn or read any more, so the program ends here at once, with a
// message that says why and a code that says it failed. Only async-signal-safe calls: the
// handler may run inside any Xlib call, from any loop.
int DisplayLost(Display* Lost) {
  const char* Name = Lost != nullptr ? DisplayString(Lost) : nullptr;
  const auto Say = [](const char* Text) {
    if (Text != nullptr) (void)!write(STDERR_FILENO, Text, std::strlen(Text));
  };
  Say(program_invocation_short_name);
  Say(": the connection to the display ");
  Say(Name != nullptr && *Name != '\0' ? Name : "(unknown)");
  Say(" was lost; the program ends\n");
  _exit(DisplayLostExitCode);
}

// Xlib calls this for an error the X server reports about one request. Its own handler ends
// the program, yet in an asynchronous protocol some such errors are ordinary races: a request
// about a window that was destroyed meanwhile (a closed dialog, or one the window manager let go
// of first) fails, and nothing is lost by that. Those are passed over; any other error is
// reported on standard error and the program goes on, since only that request failed.
int RequestFailed(Display* Dpy, XErrorEvent* Error) {
  if (Error->error_code == BadWindow || Error->error_code == BadDrawable) return 0;
  char Text[256] = "";
  XGetErrorText(Dpy, Error->error_code, Text, sizeof Text);
  std::fprintf(stderr, "%s: an X request failed and was passed over: %s (request %d.%d)\n",
               program_invocation_short_name, Text, Error->request_code, Error->minor_code);
  return 0;
}

// Whether the window manager says it supports Feature (in the root window's _NET_SUPPORTED).
bool WindowManagerSupports(Display* Dpy, Atom Feature) {
  Atom Type = 0;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  if (XGetWindowProperty(Dpy, DefaultRootWindow(Dpy), XInternAtom(Dpy, "_NET_SUPPORTED", False), 0,
                         4096, False, XA_ATOM, &Type, &Format, &Count, &After, &Data) != Success)
    return false;
  bool Found = false;
  if (Data != nullptr && Type == XA_ATOM && Format == 32) {
    const auto* Atoms = reinterpret_cast<const Atom*>(Data);
    for (unsigned long I = 0; I < Count && !Found; ++I)
      Found = Atoms[I] == Feature;
  }
  if (Data != nullptr) XFree(Data);
  return Found;
}

// Reads the four numbers of _NET_FRAME_EXTENTS (left, right, top, bottom) from Win.
bool ReadFrameExtents(Display* Dpy, ::Window Win, Atom Extents, long (&Sides)[4]) {
  Atom Type = 0;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  if (XGetWindowProperty(Dpy, Win, Extents, 0, 4, False, XA_CARDINAL, &Type, &Format, &Count,
                         &After, &Data) != Success)
    return false;
  const bool Complete = Data != nullptr && Type == XA_CARDINAL && Format == 32 && Count == 4;
  if (Complete) std::memcpy(Sides, Data, sizeof Sides);
  if (Data != nullptr) XFree(Data);
  return Complete;
}

} // namespace

void HandleServerErrors() {
  XSetIOErrorHandler(DisplayLost);
  XSetErrorHandler(RequestFailed);
}

void* DisplayOf(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (!SDL_GetWindowWMInfo(Window, &Info) || Info.subsystem != SDL_SYSWM_X11) return nullptr;
  return Info.info.x11.display;
}

int ResourceDpi() {
  Display* Dpy = XOpenDisplay(nullptr);
  if (Dpy == nullptr) return 0;
  const char* Database = XResourceManagerString(Dpy);
  const std::optional<int> Dpi = Database ? XftDpiOf(Database) : std::nullopt;
  XCloseDisplay(Dpy);
  return Dpi.value_or(0);
}

bool PointerPosition(void* Connection, int& X, int& Y) {
  auto* Dpy = static_cast<Display*>(Connection);
  ::Window Root = 0, Child = 0;
  int WindowX = 0, WindowY = 0;
  unsigned Mask = 0;
  return XQueryPointer(Dpy, DefaultRootWindow(Dpy), &Root, &Child, &X, &Y, &WindowX, &WindowY,
                       &Mask) != 0;
}

void LeavePlacementToWindowManager(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (!SDL_GetWindowWMInfo(Window, &Info) || Info.subsystem != SDL_SYSWM_X11) return;
  XSizeHints* Hints = XAllocSizeHints();
  if (Hints == nullptr) return;
  long Supplied = 0;
  if (XGetWMNormalHints(Info.info.x11.display, Info.info.x11.window, Hints, &Supplied) != 0) {
    Hints->flags &= ~(USPosition | PPosition);
    XSetWMNormalHints(Info.info.x11.display, Info.info.x11.window, Hints);
  }
  XFree(Hints);
}

bool HasInputFocus(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (!SDL_GetWindowWMInfo(Window, &Info) || Info.subsystem != SDL_SYSWM_X11) return false;
  ::Window Focus = 0;
  int Revert = 0;
  XGetInputFocus(Info.info.x11.display, &Focus, &Revert);
  return Focus == Info.info.x11.window;
}

void MarkAsDialog(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (!SDL_GetWindowWMInfo(Window, &Info) || Info.subsystem != SDL_SYSWM_X11) return;
  Display* Dpy = Info.info.x11.display;
  const ::Window Win = Info.info.x11.window;
  const Atom Type = XInternAtom(Dpy, "_NET_WM_WINDOW_TYPE", False);
  const Atom DialogType = XInternAtom(Dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(Dpy, Win, Type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&DialogType), 1);
  // _MOTIF_WM_HINTS: flags (functions and decorations given), functions, decorations, input
  // mode, status. Functions: move and close; decorations: border, title bar and window menu.
  constexpr long MotifFunctions = 1L << 0, MotifDecorations = 1L << 1;
  constexpr long FunctionMove = 1L << 2, FunctionClose = 1L << 5;
  constexpr long DecorBorder = 1L << 1, DecorTitle = 1L << 3, DecorMenu = 1L << 4;
  const long Motif[5] = {MotifFunctions | MotifDecorations, FunctionMove | FunctionClose,
                         DecorBorder | DecorTitle | DecorMenu, 0, 0};
  const Atom MotifHints = XInternAtom(Dpy, "_MOTIF_WM_HINTS", False);
  XChangeProperty(Dpy, Win, MotifHints, MotifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Motif), 5);
}

// The window manager answers _NET_REQUEST_FRAME_EXTENTS by setting _NET_FRAME_EXTENTS on the
// window; the old value is removed first, so that only the answer counts.
bool AllowForFrame(SDL_Window* Window, int ClientX, int ClientY) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (!SDL_GetWindowWMInfo(Window, &Info) || Info.subsystem != SDL_SYSWM_X11) return false;
  Display* Dpy = Info.info.x11.display;
  const ::Window Win = Info.info.x11.window;
  const Atom Request = XInternAtom(Dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom Extents = XInternAtom(Dpy, "_NET_FRAME_EXTENTS", False);
  if (!WindowManagerSupports(Dpy, Request)) return false;

  XDeleteProperty(Dpy, Win, Extents);
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = Win;
  Event.xclient.message_type = Request;
  Event.xclient.format = 32;
  XSendEvent(Dpy, DefaultRootWindow(Dpy), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &Event);
  XSync(Dpy, False);

  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  long Sides[4] = {}; // left, right, top, bottom
  while (!ReadFrameExtents(Dpy, Win, Extents, Sides)) {
    if (std::chrono::steady_clock::now() >= Deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  XMoveWindow(Dpy, Win, ClientX - static_cast<int>(Sides[0]), ClientY - static_cast<int>(Sides[2]));
  XFlush(Dpy);
  return true;
}

} // namespace kv::backend::x11
