/*
 * Keeps one process-wide list of the open popups, in the order they opened, which ForEachOpen
 * walks to hand out each popup's screen bounds and image. Open creates the backend window, adds it
 * to the list, paints and shows it, and may route every application event to Take. The destructor
 * undoes each of these steps. Closed repaints a dirty picture before the loop asks whether to
 * stop.
 */
#include "PopupWindow.h"

#include "Forms.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {

std::vector<const TPopupWindow*>& OpenPopups() {
  static std::vector<const TPopupWindow*> Open;
  return Open;
}

} // namespace

void TPopupWindow::ForEachOpen(
    const std::function<void(const TRect& Bounds, const raster::Surface& Image)>& Proc) {
  for (const TPopupWindow* Popup : OpenPopups())
    Proc(Popup->FBounds, Popup->FImage.Image());
}

void TPopupWindow::Open(const TRect& Bounds, bool TakeInput) {
  auto& Backend = Application->Backend();
  FBounds = Bounds;
  kv::backend::WindowParams Params;
  Params.Kind = kv::backend::WindowKind::Popup;
  Params.Client = FBounds;
  FWindow = Backend.CreateWindow(Params);
  OpenPopups().push_back(this);
  Paint();
  Backend.ShowWindow(FWindow, true);
  if (TakeInput) {
    FTakesInput = true;
    // The hook in place before is kept so that the destructor can put it back.
    FOuterHook = Application->OnEvent;
    Application->OnEvent = [this](const kv::backend::Event& E) { return Take(E); };
  }
  // The popup takes the mouse: no control keeps the capture of the press that opened it.
  for (int I = 0; I < Screen->FormCount(); ++I)
    Screen->Forms(I)->SetCaptureControl(nullptr);
}

TPopupWindow::~TPopupWindow() {
  if (FWindow == kv::backend::NoWindow) return;
  auto& Open = OpenPopups();
  Open.erase(std::remove(Open.begin(), Open.end(), this), Open.end());
  if (FTakesInput) Application->OnEvent = FOuterHook;
  Application->Backend().DestroyWindow(FWindow);
}

bool TPopupWindow::Closed() {
  if (!FClosed && FDirty) Paint();
  return FClosed;
}

void TPopupWindow::PresentImage() {
  FDirty = false;
  Application->Backend().PresentAll(FWindow, FImage.Image());
}

} // namespace kv
