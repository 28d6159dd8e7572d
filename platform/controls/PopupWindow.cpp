#include "PopupWindow.h"

#include "Forms.h"

namespace kv {

void TPopupWindow::Open(const TRect& Bounds) {
  auto& Backend = Application->Backend();
  FBounds = Bounds;
  kv::backend::WindowParams Params;
  Params.Kind = kv::backend::WindowKind::Popup;
  Params.Client = FBounds;
  FWindow = Backend.CreateWindow(Params);
  Paint();
  Backend.ShowWindow(FWindow, true);
  FOuterHook = Application->OnEvent;
  Application->OnEvent = [this](const kv::backend::Event& E) { return Take(E); };
  // The popup takes the mouse: no control keeps the capture of the press that opened it.
  for (int I = 0; I < Screen->FormCount(); ++I)
    Screen->Forms(I)->SetCaptureControl(nullptr);
}

TPopupWindow::~TPopupWindow() {
  if (FWindow == kv::backend::NoWindow) return;
  Application->OnEvent = FOuterHook;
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
