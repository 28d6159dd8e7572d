#pragma once
// What the SDL backend asks of the X server itself, where SDL's own answers fall short. Kept
// apart because Xlib's headers define macros (None, FocusIn, KeyPress...) that clash with the
// platform's names.

struct SDL_Window;

namespace kv::backend::x11 {

// The exit code of a program whose display went away.
constexpr int DisplayLostExitCode = 1;

// Makes a broken connection to the X server end the program at once with a message on
// standard error and DisplayLostExitCode, and a failed request (a window destroyed meanwhile)
// no longer end it.
void HandleServerErrors();

// The X connection SDL uses for Window, or nullptr when it is not an X11 window.
void* DisplayOf(SDL_Window* Window);

// The resolution the desktop asks for through the X resource database (the Xft.dpi resource,
// what GNOME, KDE and Xfce set), read on a connection of its own to the display SDL uses; 0
// when there is no X display or the resource is missing or makes no sense.
int ResourceDpi();

// The pointer's position on the screen, asked of the X server; false when it cannot tell.
bool PointerPosition(void* Display, int& X, int& Y);

// Takes back the place SDL gave a window that is not mapped yet, so that the window manager
// places it by its own rules (SDL always names one, the screen's centre when asked for none).
// Does nothing for a window that is not an X11 window.
void LeavePlacementToWindowManager(SDL_Window* Window);

// True when the X server gives Window the keyboard focus (SDL tells nothing of the focus of
// popup windows).
bool HasInputFocus(SDL_Window* Window);

// Before Window is mapped: tells the window manager that it is a dialog box (the dialog window
// type, and the Motif hints that leave it moving and closing only, so it has no minimise or
// maximise button). Does nothing for a window that is not an X11 window.
void MarkAsDialog(SDL_Window* Window);

// Before Window is mapped for the first time: a window manager puts its frame's corner where the
// window was asked to be, which moves the client area down and right by the frame's width. This
// asks the window manager how wide the frame will be and moves the window up and left by as
// much, so that the client area appears at ClientX, ClientY. Returns false, changing nothing,
// where no window manager answers such a question within 200 ms (without one there is no frame).
bool AllowForFrame(SDL_Window* Window, int ClientX, int ClientY);

} // namespace kv::backend::x11
