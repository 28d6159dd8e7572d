// How a form routes input from the backend to its controls: hit-testing, capture, entering and
// leaving, clicks, the focused control's keys, dialog keys and accelerators.

#include "Forms.h"

#include "Menus.h"
#include "Win32.h"
#include "backend/Backend.h"

namespace kv {

namespace {

using kv::backend::Event;
using kv::backend::EventType;
using kv::backend::MouseButton;

TShiftState ModifierShift(const kv::backend::KeyModifiers& M) {
  TShiftState Shift;
  if (M.Shift) Shift.Include(ssShift);
  if (M.Ctrl) Shift.Include(ssCtrl);
  if (M.Alt) Shift.Include(ssAlt);
  return Shift;
}

TShiftState MouseShift(const Event& E) {
  TShiftState Shift = ModifierShift(E.Modifiers);
  if (E.Buttons.Left) Shift.Include(ssLeft);
  if (E.Buttons.Right) Shift.Include(ssRight);
  if (E.Buttons.Middle) Shift.Include(ssMiddle);
  return Shift;
}

UINT ButtonMessage(const Event& E) {
  const bool Down = E.Type == EventType::MouseDown;
  switch (E.Button) {
  case MouseButton::Left:
    return !Down ? WM_LBUTTONUP : E.DoubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
  case MouseButton::Right:
    return !Down ? WM_RBUTTONUP : E.DoubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
  default:
    return !Down ? WM_MBUTTONUP : E.DoubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
  }
}

// The character the classic platform derives from a key that types no text of its own: Enter,
// Escape, Backspace, Tab and Ctrl+letter. 0 for the others.
char ControlCharacter(Word Key, const kv::backend::KeyModifiers& M) {
  if (M.Alt) return 0;
  if (M.Ctrl) return Key >= 'A' && Key <= 'Z' ? static_cast<char>(Key - 'A' + 1) : 0;
  switch (Key) {
  case VK_RETURN:
    return '\r';
  case VK_ESCAPE:
    return 27;
  case VK_BACK:
    return 8;
  case VK_TAB:
    return '\t';
  default:
    return 0;
  }
}

// Which WM_GETDLGCODE answer lets a control keep a dialog key for itself; 0 for other keys.
LRESULT DialogCodeFor(Word Key) {
  switch (Key) {
  case VK_TAB:
    return DLGC_WANTTAB;
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN:
    return DLGC_WANTARROWS;
  case VK_RETURN:
  case VK_ESCAPE:
  case VK_CANCEL:
    return DLGC_WANTALLKEYS;
  default:
    return 0;
  }
}

bool IsAccelKey(Word Key) {
  return (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
}

} // namespace

void TCustomForm::DispatchEvent(const Event& E) {
  switch (E.Type) {
  case EventType::MouseMove:
  case EventType::MouseDown:
  case EventType::MouseUp:
    MouseEvent(E);
    break;
  case EventType::MouseWheel:
    WheelEvent(E);
    break;
  case EventType::KeyDown:
    KeyDownEvent(E);
    break;
  case EventType::KeyUp:
    KeyUpEvent(E);
    break;
  case EventType::TextInput:
    TextEvent(E);
    break;
  case EventType::TextEditing:
    CompositionEvent(E);
    break;
  case EventType::CloseRequest:
    Close();
    break;
  case EventType::Exposed:
    FPresentAll = true;
    break;
  case EventType::Resized: {
    // The window is where the window system put it and as large as it made it: the form
    // follows both, so that every control's screen rectangle matches the pixels on the screen.
    // The place is read now rather than taken from the event, which a later move may already
    // have overtaken.
    const RECT Client = Application->Backend().WindowBounds(FWindowId);
    // The window's inside holds the menu bar too: only the frame lies around it.
    const TRect M = FormFrameMargins(FBorderStyle);
    const int X = Client.left - M.left, Y = Client.top - M.top;
    const int W = E.ClientSize.cx + M.left + M.right;
    const int H = E.ClientSize.cy + M.top + M.bottom;
    if (X != Left() || Y != Top() || W != Width() || H != Height()) SetBounds(X, Y, W, H);
    break;
  }
  default:
    break;
  }
}

// ---- Mouse --------------------------------------------------------------------------------------

TControl* TCustomForm::ControlAtFormPoint(const TPoint& P) const {
  const TWinControl* Container = this;
  TPoint Local = P;
  for (;;) {
    // Outside the part where its children show (its border, its scroll bars) the container
    // itself is hit.
    const TRect Shown = Container->ChildClip();
    if (!PtInRect(&Shown, Local)) return const_cast<TWinControl*>(Container);
    const TPoint O = Container->ChildOrigin();
    Local = Point(Local.x - O.x, Local.y - O.y);
    TControl* C = Container->ControlAtPos(Local, false);
    if (C == nullptr) return const_cast<TWinControl*>(Container);
    Local = Point(Local.x - C->Left(), Local.y - C->Top());
    auto* W = dynamic_cast<const TWinControl*>(C);
    if (W == nullptr) return C;
    Container = W;
  }
}

// While a control holds the capture, only it hears of entering and leaving: dragging off a
// pressed button and back on again is all it sees.
void TCustomForm::SetMouseControl(TControl* Control) {
  if (Control == FMouseControl) return;
  TControlWatch Old(FMouseControl);
  FMouseControl = Control;
  TControlWatch New(Control);
  if (Old.Get() != nullptr && (FCaptureControl == nullptr || Old.Get() == FCaptureControl))
    Old.Get()->Perform(CM_MOUSELEAVE);
  if (New.Get() != nullptr && (FCaptureControl == nullptr || New.Get() == FCaptureControl))
    New.Get()->Perform(CM_MOUSEENTER);
}

void TCustomForm::UpdateCursor() {
  TCursor Shape = Screen->Cursor();
  for (const TControl* C = FCaptureControl ? FCaptureControl : FMouseControl;
       Shape == crDefault && C != nullptr; C = C->Parent())
    Shape = C->Cursor();
  Application->Backend().SetCursorShape(static_cast<kv::backend::CursorShape>(Shape));
}

void TCustomForm::MouseEvent(const Event& E) {
  // The event's point is in the window, whose menu bar lies above the client area.
  const int Bar = MenuBarHeight();
  const TPoint P = Point(E.Client.x, E.Client.y - Bar);
  if (FMenu != nullptr) {
    const bool OnBar = P.y < 0 && FCaptureControl == nullptr;
    FMenu->BarMouseMove(OnBar ? Point(P.x, P.y + Bar) : Point(-1, -1));
    if (OnBar) {
      SetMouseControl(nullptr);
      if (E.Type == EventType::MouseDown && E.Button == MouseButton::Left) {
        Screen->BringToFront(this);
        FMenu->BarMouseDown(Point(P.x, P.y + Bar));
      }
      UpdateCursor();
      return;
    }
  }
  // A press activates the form: the keyboard goes to it from now on.
  if (E.Type == EventType::MouseDown) Screen->BringToFront(this);
  SetMouseControl(ControlAtFormPoint(P));
  if (E.Type == EventType::MouseDown && FCaptureControl == nullptr) FCaptureControl = FMouseControl;

  TControlWatch Target(FCaptureControl ? FCaptureControl : FMouseControl);
  if (Target.Get() != nullptr) {
    const TRect R = Target.Get()->RectInForm();
    const LPARAM Pos = MakeMousePos(P.x - R.left, P.y - R.top);
    const TShiftState Shift = MouseShift(E);
    const UINT Msg = E.Type == EventType::MouseMove ? WM_MOUSEMOVE : ButtonMessage(E);
    Target.Get()->Perform(Msg, ShiftStateToKeys(Shift), Pos);
  }
  if (E.Type == EventType::MouseUp) {
    if (!E.Buttons.Any()) FCaptureControl = nullptr;
    if (E.Button == MouseButton::Right && Target.Get() != nullptr)
      Target.Get()->Perform(WM_CONTEXTMENU, 0, MakeMousePos(E.Screen.x, E.Screen.y));
  }
  UpdateCursor();
}

// The wheel turns what lies under the mouse: the control there, or the nearest of its parents
// that scrolls (a control that takes the turn sets a non-zero result). A control holding the
// capture takes it first.
void TCustomForm::WheelEvent(const Event& E) {
  const TPoint O = ClientOrigin();
  TControlWatch Target(FCaptureControl
                           ? FCaptureControl
                           : ControlAtFormPoint(Point(E.Screen.x - O.x, E.Screen.y - O.y)));
  const WPARAM Param = MakeWheelParam(E.WheelDelta, ShiftStateToKeys(MouseShift(E)));
  const LPARAM Pos = MakeMousePos(E.Screen.x, E.Screen.y);
  for (TControl* C = Target.Get(); C != nullptr; C = C->Parent()) {
    TControlWatch Watch(C);
    if (C->Enabled() && C->Perform(WM_MOUSEWHEEL, Param, Pos) != 0) break;
    if (Watch.Get() == nullptr) break;
  }
}

// ---- Keyboard -----------------------------------------------------------------------------------

// A dialog key goes to the form unless the focused control keeps it (CM_WANTSPECIALKEY or its
// dialog code); true when the form (or a control it passed the key on to) took it.
bool TCustomForm::IsDialogKey(TWinControl* Target, Word Key, LPARAM Data) {
  const LRESULT Mask = DialogCodeFor(Key);
  if (Mask == 0) return false;
  if (Target->Perform(CM_WANTSPECIALKEY, Key, Data) != 0) return false;
  if ((Target->Perform(WM_GETDLGCODE) & Mask) != 0) return false;
  return Perform(CM_DIALOGKEY, Key, Data) != 0;
}

// The menus' keys come before the focused control's: the shortcuts of the popup menus of the
// focused control and its parents, then those of the form's menu; Alt+letter for the controls'
// accelerators, then for the menu bar's; F10 selects the bar.
bool TCustomForm::MenuKeyDown(const Event& E, LPARAM Data) {
  const TShiftState Shift = ModifierShift(E.Modifiers);
  for (TControl* C = FFocusedControl; C != nullptr; C = C->Parent())
    if (auto* Popup = dynamic_cast<IPopupMenu*>(C->PopupMenu()))
      if (Popup->IsShortCut(E.Key, Shift)) return true;
  if (FMenu != nullptr && FMenu->IsShortCut(E.Key, Shift)) return true;
  if (E.Modifiers.Alt && !E.Modifiers.Ctrl && IsAccelKey(E.Key)) {
    if (Perform(CM_DIALOGCHAR, E.Key, Data) != 0) return true;
    if (FMenu != nullptr && FMenu->Accelerator(E.Key)) return true;
  }
  if (FMenu != nullptr && E.Key == VK_F10 && !E.Modifiers.Shift && !E.Modifiers.Ctrl) {
    FMenu->SelectBar();
    return true;
  }
  return false;
}

void TCustomForm::KeyDownEvent(const Event& E) {
  const LPARAM Data = ShiftStateToKeyData(ModifierShift(E.Modifiers));
  FAltAlone = E.Key == VK_MENU && !E.Repeat;
  TControlWatch Target(FFocusedControl ? FFocusedControl : this);
  if (MenuKeyDown(E, Data)) return;
  if (Target.Get() == nullptr) return;
  if (IsDialogKey(static_cast<TWinControl*>(Target.Get()), E.Key, Data)) return;
  if (Target.Get() == nullptr) return;
  Target.Get()->Perform(E.Modifiers.Alt ? WM_SYSKEYDOWN : WM_KEYDOWN, E.Key, Data);
  const char Ch = ControlCharacter(E.Key, E.Modifiers);
  if (Ch != 0 && FFocusedControl != nullptr)
    FFocusedControl->Perform(WM_CHAR, static_cast<unsigned char>(Ch), Data);
}

// Alt pressed and released with nothing between selects the menu bar.
void TCustomForm::KeyUpEvent(const Event& E) {
  const LPARAM Data = ShiftStateToKeyData(ModifierShift(E.Modifiers));
  TWinControl* Target = FFocusedControl ? FFocusedControl : this;
  Target->Perform(E.Modifiers.Alt ? WM_SYSKEYUP : WM_KEYUP, E.Key, Data);
  const bool AltAlone = FAltAlone && E.Key == VK_MENU;
  FAltAlone = false;
  if (AltAlone && FMenu != nullptr) FMenu->SelectBar();
}

// Typed text reaches the focused control one byte at a time, as characters of an ANSI
// program would; a UTF-8 sequence arrives whole and in order.
void TCustomForm::TextEvent(const Event& E) {
  for (const char Ch : E.Text) {
    TWinControl* Target = FFocusedControl ? FFocusedControl : this;
    Target->Perform(WM_CHAR, static_cast<unsigned char>(Ch), 0);
  }
}

// The focused control shows the composition itself; the message carries the text's address,
// which is valid while the message is handled.
void TCustomForm::CompositionEvent(const Event& E) {
  TWinControl* Target = FFocusedControl ? FFocusedControl : this;
  Target->Perform(WM_IME_COMPOSITION, 0, reinterpret_cast<LPARAM>(&E.Text));
}

} // namespace kv
