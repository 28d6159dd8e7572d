#pragma once
// A window that pops up over the forms while its opener runs a loop: a popup menu, the list of
// a combo box. While it is open it takes every input event (window-system news still reaches
// the forms through the hook it replaces), no control keeps the mouse, and it paints from an
// off-screen image whenever something changed.

#include "Graphics.h"
#include "backend/Backend.h"

#include <functional>

namespace kv {

class TPopupWindow {
public:
  TPopupWindow(const TPopupWindow&) = delete;
  TPopupWindow& operator=(const TPopupWindow&) = delete;

  // The loop's question after each event: repaints what changed, then tells whether the window
  // is to close.
  bool Closed();
  kv::backend::WindowId Window() const { return FWindow; }

  // The popups open now, the first opened first, each with its place on the screen and its
  // picture: a picture of a form shows them as the screen does.
  static void
  ForEachOpen(const std::function<void(const TRect& Bounds, const raster::Surface& Image)>& Proc);

protected:
  TPopupWindow() = default;
  // Gives the input back to what had it before and destroys the window.
  virtual ~TPopupWindow();

  // Makes the window at Bounds (screen coordinates, the size of the image), paints it, shows it
  // and takes the input (unless its opener takes the input for several windows itself). Called
  // by the derived class's constructor once it is ready to paint.
  void Open(const TRect& Bounds, bool TakeInput = true);
  // One input event while open; true when it was handled here.
  virtual bool Take(const kv::backend::Event& E) = 0;
  // Draws the whole window into the image and presents it.
  virtual void Paint() = 0;
  void Close() { FClosed = true; }
  // The end of Paint: puts the image on the screen.
  void PresentImage();

  TRect FBounds{}; // on the screen
  TBitmap FImage;
  bool FDirty = true; // set by whatever changes the picture; Closed() then repaints

private:
  kv::backend::WindowId FWindow = kv::backend::NoWindow;
  std::function<bool(const kv::backend::Event&)> FOuterHook;
  bool FClosed = false;
  bool FTakesInput = false;
};

} // namespace kv
