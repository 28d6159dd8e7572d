// The SDL backend's own handling of the X server's errors, on a real X server (the cli.sdl_smoke
// test runs it under Xvfb; without a display it skips). A file of its own: Xlib's macros (None,
// Bool, Status...) clash with the platform's names.
#include "backend/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <SDL_syswm.h>
#include <X11/Xlib.h>

using namespace kv;

// A request about a window that was destroyed meanwhile fails on the server; Xlib's own handler
// would end the program for it, the backend's passes it over.
TEST(SdlBackendX11, ARequestOnAVanishedWindowDoesNotEndTheProgram) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const auto Sdl = kv::backend::CreateSdlBackend(kv::backend::SdlRequirement::Required);
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) GTEST_SKIP() << "not on X11";
  SDL_Window* Probe = SDL_CreateWindow("probe", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
  ASSERT_NE(Probe, nullptr) << SDL_GetError();
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(Probe, &Info)) << SDL_GetError();
  Display* Dpy = Info.info.x11.display;
  const ::Window Gone = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(Dpy, Gone);
  XMapWindow(Dpy, Gone);
  XSync(Dpy, 0);
  SDL_DestroyWindow(Probe);
  SUCCEED() << "the program is still running";
}
