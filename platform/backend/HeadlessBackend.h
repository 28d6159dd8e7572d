#pragma once
// The headless backend: a virtual screen in memory. Windows are surfaces at positions in a
// z-order; input comes only from the event queue that tests and scripts fill, so an empty queue
// answers at once instead of waiting. The cursor follows the mouse events as they are taken from
// the queue, the clipboard is a string, beeps are counted, and the clock moves only when a wait
// runs out or a test advances it, which keeps every run the same. Screenshots of one window's
// client area or of the whole screen (windows with a simple frame and title bar) go to PNG.

#include "backend/Backend.h"

#include <map>
#include <vector>

namespace kv::backend {

class HeadlessBackend : public Backend {
public:
  static constexpr SIZE DefaultScreenSize{1024, 768};

  HeadlessBackend() = default;

  String Name() const override { return "headless"; }
  bool Interactive() const override { return false; }

  WindowId CreateWindow(const WindowParams& Params) override;
  void DestroyWindow(WindowId Window) override;
  void ShowWindow(WindowId Window, bool Visible) override;
  void SetWindowTitle(WindowId Window, const String& Title) override;
  void SetWindowBounds(WindowId Window, const RECT& Client) override;
  RECT WindowBounds(WindowId Window) const override;
  RECT FrameMargins(WindowId Window) const override;
  void Present(WindowId Window, const raster::Surface& Image, std::span<const RECT> Dirty) override;

  void SetCursorShape(CursorShape Shape) override { FCursorShape = Shape; }
  POINT CursorPos() const override { return FCursor; }
  // The virtual screen does not confine the cursor: tests may park it anywhere.
  void SetCursorPos(POINT Screen) override { FCursor = Screen; }

  String ClipboardText() override { return FClipboard; }
  void SetClipboardText(const String& Text) override { FClipboard = Text; }

  void Beep() override { ++FBeeps; }
  SIZE ScreenSize() const override { return FScreenSize; }
  std::uint64_t Ticks() const override { return FClock; }

  // What tests and scripts see and set.
  void SetScreenSize(SIZE Size);
  int BeepCount() const { return FBeeps; }
  CursorShape CurrentCursorShape() const { return FCursorShape; }
  void AdvanceClock(std::uint64_t Milliseconds) { FClock += Milliseconds; }
  bool WindowVisible(WindowId Window) const;
  String WindowTitle(WindowId Window) const;
  WindowKind KindOf(WindowId Window) const;
  WindowId OwnerOf(WindowId Window) const;
  // Every window, bottom of the z-order first.
  const std::vector<WindowId>& ZOrder() const { return FZOrder; }
  // The topmost visible window whose frame holds the point, or NoWindow.
  WindowId WindowAt(POINT Screen) const;

  // The client area as last presented; parts never presented are black.
  raster::Surface CaptureWindow(WindowId Window) const;
  // The desktop with every visible window, frame and title bar included.
  raster::Surface CaptureScreen() const;
  void SaveWindowShot(WindowId Window, const String& Path) const;
  void SaveScreenShot(const String& Path) const;

protected:
  void Fetch(int TimeoutMs) override;
  void Delivering(Event& E) override;

private:
  struct Window {
    WindowKind Kind = WindowKind::Normal;
    WindowId Owner = NoWindow;
    String Title;
    RECT Client{};
    bool Visible = false;
    raster::Surface Image;
  };

  const Window& Find(WindowId Id) const;
  Window& Find(WindowId Id);
  RECT OuterRect(const Window& W) const;
  WindowId ActiveWindow() const;
  void DrawDecoration(raster::Surface& Screen, const Window& W, bool Active) const;

  std::map<WindowId, Window> FWindows;
  std::vector<WindowId> FZOrder;
  WindowId FNextId = 1;
  SIZE FScreenSize = DefaultScreenSize;
  POINT FCursor{};
  CursorShape FCursorShape = CursorShape::Default;
  WindowId FCapture = NoWindow; // gets the mouse while a button is held
  String FClipboard;
  int FBeeps = 0;
  std::uint64_t FClock = 0;
};

// The backend of this process when it is the headless one, otherwise nullptr.
HeadlessBackend* CurrentHeadless();

} // namespace kv::backend
