// The scroll bar control.

#include "StdScrollBar.h"

#include "TypInfo.h"
#include "Win32.h"

#include <algorithm>

namespace kv {

// The bar starts horizontal and 121 by ScrollBarSize pixels. LargeChange starts at 1, the same
// default the registration below declares.
TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csCaptureMouse, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 121, ScrollBarSize);
  SetTabStop(true);
  FModel.LargeChange = 1;
}

// ---- Properties ---------------------------------------------------------------------------------

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (FModel.Kind == Value) return;
  FModel.Kind = Value;
  // Swapping width and height turns a 121 by 16 bar into a 16 by 121 one. This is skipped while a
  // description is read, because it gives both sizes itself.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TScrollBar::CheckRange(int AMin, int AMax, int APage) const {
  if (ComponentState().Contains(csLoading)) return;
  // The page is compared in long long so that AMax - AMin + 1 cannot overflow when Min is INT_MIN
  // and Max is INT_MAX. With Min 0 and Max 100, a page of 101 passes and 102 throws.
  if (AMax < AMin || APage < 0 ||
      static_cast<long long>(APage) > static_cast<long long>(AMax) - AMin + 1)
    throw EInvalidOperation("Scroll bar property out of range");
}

void TScrollBar::SetMin(int Value) {
  // SetMin goes through SetParams, so the new range is checked against the current page and the
  // position is clamped again.
  SetParams(FModel.Position, Value, FModel.Max);
}

void TScrollBar::SetMax(int Value) {
  SetParams(FModel.Position, FModel.Min, Value);
}

void TScrollBar::SetPageSize(int Value) {
  if (Value == FModel.PageSize) return;
  CheckRange(FModel.Min, FModel.Max, Value);
  FModel.PageSize = Value;
  // Setting the position again passes it through Clamp with the new page size. OnChange fires only
  // if that moved it.
  SetPosition(FModel.Position);
  Invalidate();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
  CheckRange(AMin, AMax, FModel.PageSize);
  const bool Loading = ComponentState().Contains(csLoading);
  if (AMin != FModel.Min || AMax != FModel.Max) {
    FModel.Min = AMin;
    FModel.Max = AMax;
    Invalidate();
  }
  // While loading, the position is stored as given, with no clamp and no OnChange. Loaded clamps
  // it once every value has been read.
  if (Loading) {
    FModel.Position = APosition;
    return;
  }
  SetPosition(APosition);
}

void TScrollBar::SetPosition(int Value) {
  if (!ComponentState().Contains(csLoading)) Value = FModel.Clamp(Value);
  // Returning on an equal value makes OnChange fire only for a real change.
  if (Value == FModel.Position) return;
  FModel.Position = Value;
  Invalidate();
  Change();
}

void TScrollBar::Loaded() {
  inherited::Loaded();
  CheckRange(FModel.Min, FModel.Max, FModel.PageSize);
  // Loaded assigns the field directly, so clamping after loading never fires OnChange.
  FModel.Position = FModel.Clamp(FModel.Position);
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
  if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
}

// ---- Input --------------------------------------------------------------------------------------

void TScrollBar::Request(const std::optional<TScrollBarModel::TRequest>& R) {
  // An empty request from the model does nothing. Otherwise OnScroll may rewrite Pos, and
  // SetPosition clamps it before it is applied.
  if (!R) return;
  int Pos = R->Pos;
  Scroll(R->Code, Pos);
  SetPosition(Pos);
}

void TScrollBar::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    Message.Result = DLGC_WANTARROWS;
    break;
  case WM_MOUSEWHEEL: {
    // Integer division means a delta smaller than WHEEL_DELTA gives 0 notches, so nothing scrolls.
    // Turning the wheel away (positive) moves toward Min: Position 50 with SmallChange 1 and 2
    // notches asks for 48 as scLineUp.
    const int Notches = WheelDelta(Message) / WHEEL_DELTA;
    if (Notches != 0 && FModel.Active())
      Request(
          TScrollBarModel::TRequest{Notches > 0 ? scLineUp : scLineDown,
                                    FModel.Clamp(FModel.Position - Notches * FModel.SmallChange)});
    // The result is 1 even when nothing scrolled.
    Message.Result = 1;
    break;
  }
  case CM_ENABLEDCHANGED:
    // The model keeps its own copy of Enabled for painting, so it is updated before the message
    // goes on.
    FModel.Enabled = Enabled();
    Invalidate();
    inherited::WndProc(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

void TScrollBar::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited handler runs first, so OnKeyDown sees the key and may change it before the bar
  // does.
  inherited::KeyDown(Key, Shift);
  std::optional<TScrollCode> Code;
  switch (Key) {
  case VK_UP:
  case VK_LEFT:
    Code = scLineUp;
    break;
  case VK_DOWN:
  case VK_RIGHT:
    Code = scLineDown;
    break;
  case VK_PRIOR:
    Code = scPageUp;
    break;
  case VK_NEXT:
    Code = scPageDown;
    break;
  case VK_HOME:
    Code = scTop;
    break;
  case VK_END:
    Code = scBottom;
    break;
  default:
    break;
  }
  if (!Code || !FModel.Active()) return;
  // The key is cleared only when the bar acts on it. An inactive bar leaves it for other handlers.
  Key = 0;
  Request(FModel.Step(*Code));
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  Request(FModel.MouseDown(ClientRect(), POINT{X, Y}));
  // The first request is applied at once, then the repeat starts. ClientRect is passed as a
  // callback so every repeat uses the bar's current size.
  FRepeat.Start(
      FModel, [this] { return ClientRect(); },
      [this](const TScrollBarModel::TRequest& R) { Request(R); });
  Invalidate();
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  Request(FModel.MouseMove(ClientRect(), POINT{X, Y}));
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FRepeat.Stop();
  if (const auto R = FModel.MouseUp()) {
    int Pos = R->Pos;
    // OnScroll is told scEndScroll when the model reports an end. Any position it writes back is
    // not applied.
    Scroll(scEndScroll, Pos);
    Invalidate();
  }
}

void TScrollBar::Paint() {
  FModel.Paint(Canvas(), ClientRect());
}

// ---- Published properties -----------------------------------------------------------------------

void RegisterStdScrollBar() {
  // The function-local static runs the registration once, however often this function is called.
  static const bool Done = [] {
    RegisterEnum<TScrollBarKind>("TScrollBarKind", {"sbHorizontal", "sbVertical"});
    RegisterEnum<TScrollCode>("TScrollCode",
                              {"scLineUp", "scLineDown", "scPageUp", "scPageDown", "scPosition",
                               "scTrack", "scTop", "scBottom", "scEndScroll"});
    RegisterClass<TScrollBar>()
        .Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, sbHorizontal)
        .Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1)
        .Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
        .Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
        .Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0)
        .Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
        .Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
        .Boolean("TabStop", &TScrollBar::TabStop, &TScrollBar::SetTabStop, true)
        .Event("OnChange", static_cast<TNotifyEvent TScrollBar::*>(&TScrollBar::OnChange))
        .Event("OnScroll", &TScrollBar::OnScroll);
    return true;
  }();
  (void)Done;
}

namespace {
// Initialising this namespace-scope constant registers the classes at start-up.
const bool RegisteredAtStartUp = (RegisterStdScrollBar(), true);
} // namespace

} // namespace kv
