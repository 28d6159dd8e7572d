// The control canvas, TGraphicControl and TCustomControl, and the Win32 calls that need
// windows: device contexts of windows, the cursor position, sending messages.

#include "Controls.h"

#include "Forms.h"
#include "Win32.h"
#include "raster/DeviceContext.h"

// ---- TControlCanvas -----------------------------------------------------------------------------

namespace kv {

// The canvas draws on one device context at a time: either one borrowed for a single call
// (PaintOn) or one it gets from its control (CreateHandle) and gives back (FreeHandle). Graphic
// and custom controls make their canvas on first use and paint through it: a graphic control when
// WM_PAINT carries a context in WParam, a custom control in PaintWindow. GetDC hands out a
// control's context, or else one on the screen's scratch surface, and counts the contexts that
// draw on a form's surface until ReleaseDC gives them back.
TControlCanvas::TControlCanvas(TControl* Control) : FControl(Control) {}

TControlCanvas::~TControlCanvas() = default;

// The owned context is dropped first so that the borrowed one replaces it; the handle is cleared
// on both paths, so the canvas never keeps DC after the call.
void TControlCanvas::PaintOn(HDC DC, const std::function<void()>& Paint) {
  FreeHandle();
  SetHandle(DC);
  try {
    Paint();
  } catch (...) {
    SetHandle(nullptr);
    throw;
  }
  SetHandle(nullptr);
}

void TControlCanvas::FreeHandle() {
  // Only an owned context is released here; a handle borrowed by PaintOn is left alone.
  if (!FOwnContext) return;
  SetHandle(nullptr);
  FOwnContext.reset();
}

void TControlCanvas::CreateHandle() {
  // A null result leaves the canvas without a handle.
  FOwnContext = FControl->GetDeviceContext();
  if (FOwnContext) SetHandle(FOwnContext.get());
}

// ---- TGraphicControl ----------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() {
  delete FCanvas;
}

TControlCanvas* TGraphicControl::Canvas() const {
  // Made on first use, even through a const object, and freed by the destructor.
  if (FCanvas == nullptr) FCanvas = new TControlCanvas(const_cast<TGraphicControl*>(this));
  return FCanvas;
}

void TGraphicControl::WndProc(TMessage& Message) {
  if (Message.Msg == WM_PAINT) {
    Canvas()->PaintOn(reinterpret_cast<HDC>(Message.WParam), [this] { Paint(); });
    return;
  }
  inherited::WndProc(Message);
}

// ---- TCustomControl -----------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() {
  delete FCanvas;
}

TControlCanvas* TCustomControl::Canvas() const {
  if (FCanvas == nullptr) FCanvas = new TControlCanvas(const_cast<TCustomControl*>(this));
  return FCanvas;
}

void TCustomControl::PaintWindow(HDC DC) {
  Canvas()->PaintOn(DC, [this] { Paint(); });
}

// ---- Win32 calls on windows ---------------------------------------------------------------------

namespace {

// A null context or one on the scratch surface matches no form and gives null.
TCustomForm* FormOfContext(HDC DC) {
  for (int I = 0; DC != nullptr && I < Screen->FormCount(); ++I)
    if (DC->Target == &Screen->Forms(I)->Surface()) return Screen->Forms(I);
  return nullptr;
}

} // namespace

HDC GetDC(HWND Window) {
  if (TWinControl* Control = FindControl(Window))
    if (auto DC = Control->GetDeviceContext()) {
      // While the count is above zero, PaintPending presents the whole surface.
      if (TCustomForm* Form = FormOfContext(DC.get())) Form->NoteContextOut(+1);
      return DC.release();
    }
  // No window (or one on no form): the screen, where text is measured and nothing shows.
  return new kv::DeviceContext(kv::DeviceContext::On(Screen->ScratchSurface()));
}

HDC GetDCEx(HWND Window, HRGN, DWORD) {
  return GetDC(Window);
}

int ReleaseDC(HWND, HDC DC) {
  // Undoes the +1 from GetDC; a null DC returns 0.
  if (TCustomForm* Form = FormOfContext(DC)) Form->NoteContextOut(-1);
  delete DC;
  return DC != nullptr ? 1 : 0;
}

BOOL GetCursorPos(POINT* Point) {
  if (Point == nullptr) return 0;
  *Point = Screen->CursorPos();
  return 1;
}

LRESULT SendMessageA(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* Control = FindControl(Window);
  // A window with no control gets 0.
  return Control != nullptr ? Control->Perform(Msg, WParam, LParam) : 0;
}

} // namespace kv
