// TControl and the small routines of the control unit: shift states, accelerators, cursors.

#include "Controls.h"

#include "Ascii.h"
#include "Forms.h"
#include "Menus.h"
#include "TypInfo.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "text/TextLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <utility>

// ---- Shift states and accelerators ----------------------------------------------------------

namespace kv {

// Maps each MK_ bit of a mouse message's WPARAM to its shift-state member. Only the three
// modifiers and three buttons are read; other bits are ignored.
TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState Shift;
  if (Keys & MK_SHIFT) Shift.Include(ssShift);
  if (Keys & MK_CONTROL) Shift.Include(ssCtrl);
  if (Keys & MK_ALT) Shift.Include(ssAlt);
  if (Keys & MK_LBUTTON) Shift.Include(ssLeft);
  if (Keys & MK_RBUTTON) Shift.Include(ssRight);
  if (Keys & MK_MBUTTON) Shift.Include(ssMiddle);
  return Shift;
}

// The inverse of KeysToShiftState for the same six members. Any other member of Shift, ssDouble
// among them, has no bit and is dropped, so a round trip keeps only those six.
WPARAM ShiftStateToKeys(TShiftState Shift) {
  WPARAM Keys = 0;
  if (Shift.Contains(ssShift)) Keys |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) Keys |= MK_CONTROL;
  if (Shift.Contains(ssAlt)) Keys |= MK_ALT;
  if (Shift.Contains(ssLeft)) Keys |= MK_LBUTTON;
  if (Shift.Contains(ssRight)) Keys |= MK_RBUTTON;
  if (Shift.Contains(ssMiddle)) Keys |= MK_MBUTTON;
  return Keys;
}

// Reads only the three modifier flags of a key message's data. Mouse buttons cannot appear in key
// data, so the result never holds ssLeft, ssRight or ssMiddle.
TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState Shift;
  if (KeyData & KF_SHIFTDATA) Shift.Include(ssShift);
  if (KeyData & KF_CTRLDATA) Shift.Include(ssCtrl);
  if (KeyData & KF_ALTDATA) Shift.Include(ssAlt);
  return Shift;
}

// Puts back the modifier flags KeyDataToShiftState reads; button and double-click members of Shift
// leave no trace in the key data.
LPARAM ShiftStateToKeyData(TShiftState Shift) {
  LPARAM KeyData = 0;
  if (Shift.Contains(ssShift)) KeyData |= KF_SHIFTDATA;
  if (Shift.Contains(ssCtrl)) KeyData |= KF_CTRLDATA;
  if (Shift.Contains(ssAlt)) KeyData |= KF_ALTDATA;
  return KeyData;
}

// The caption's first accelerator mark, read as DrawText reads it.
bool IsAccel(Word VK, const String& Caption) {
  // Only the first mark counts, so a caption with several marks answers to one key alone. VK
  // values of 0x80 and above never match, and both sides go through UpperAscii, so a mark on 'f'
  // matches a VK of 'F'.
  const text::PrefixedText Resolved = text::ResolvePrefixes(Caption);
  if (Resolved.Marks.empty()) return false;
  const char Marked = Resolved.Text[Resolved.Marks.front()];
  return VK < 0x80 && text::UpperAscii(Marked) == text::UpperAscii(static_cast<char>(VK));
}

// ---- Cursor identifiers -----------------------------------------------------------------------

namespace {

// One row of the table that turns cursor values into property identifiers and back.
struct CursorName {
  TCursor Cursor;
  const char* Name;
};

// Both CursorToIdent and IdentToCursor search this table from the top, so adding a cursor here
// makes it readable and writable in both directions at once.
constexpr std::array CursorNames{
    CursorName{crDefault, "crDefault"},     CursorName{crNone, "crNone"},
    CursorName{crArrow, "crArrow"},         CursorName{crCross, "crCross"},
    CursorName{crIBeam, "crIBeam"},         CursorName{crSizeNESW, "crSizeNESW"},
    CursorName{crSizeNS, "crSizeNS"},       CursorName{crSizeNWSE, "crSizeNWSE"},
    CursorName{crSizeWE, "crSizeWE"},       CursorName{crUpArrow, "crUpArrow"},
    CursorName{crHourGlass, "crHourGlass"}, CursorName{crDrag, "crDrag"},
    CursorName{crNoDrop, "crNoDrop"},       CursorName{crHSplit, "crHSplit"},
    CursorName{crVSplit, "crVSplit"},       CursorName{crMultiDrag, "crMultiDrag"},
    CursorName{crSQLWait, "crSQLWait"},     CursorName{crNo, "crNo"},
    CursorName{crAppStart, "crAppStart"},   CursorName{crHelp, "crHelp"},
    CursorName{crHandPoint, "crHandPoint"}, CursorName{crSizeAll, "crSizeAll"},
    CursorName{crSize, "crSize"},
};

} // namespace

// A linear search for the first row holding Cursor; a value with no row yields nullopt rather than
// a name.
std::optional<String> CursorToIdent(TCursor Cursor) {
  for (const CursorName& N : CursorNames)
    if (N.Cursor == Cursor) return String(N.Name);
  return std::nullopt;
}

// Compares Ident with each name through SameText and returns the first row that matches; nullopt
// when none does.
std::optional<TCursor> IdentToCursor(std::string_view Ident) {
  for (const CursorName& N : CursorNames)
    if (SameText(Ident, N.Name)) return N.Cursor;
  return std::nullopt;
}

// ---- Forms of controls ------------------------------------------------------------------------

TCustomForm* GetParentForm(const TControl* Control) {
  // A null control has no form; otherwise the walk climbs Parent() links to the root.
  if (Control == nullptr) return nullptr;
  const TControl* Top = Control;
  while (Top->Parent() != nullptr)
    Top = Top->Parent();
  // The root counts only if it is itself a form, so a control whose topmost ancestor is some other
  // windowed control, or which has no parent at all, gives nullptr. The const_cast only lets a
  // const control yield a form callers may change.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Top));
}

// For callers that cannot go on without a form: the error names the control, or says "control"
// when it is null or unnamed.
TCustomForm* ValidParentForm(const TControl* Control) {
  TCustomForm* Form = GetParentForm(Control);
  if (Form == nullptr) {
    const String Name = Control && !Control->Name().empty() ? Control->Name() : String("control");
    throw EInvalidOperation(Format("Control '%s' has no parent form", Name));
  }
  return Form;
}

// ---- TControl: construction -------------------------------------------------------------------

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FControlStyle{csCaptureMouse, csClickEvents, csSetCaption,
                                        csDoubleClicks},
      FFont(new TFont) {
  // Every later change to this control's own font runs FontChanged, which stops the control
  // following its parent's font; ChangeScale detaches this handler to escape that.
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

// Destroying() comes first; the control then leaves its parent's list while still whole, and any
// TControlWatch still pointing here is cleared before the font is freed.
TControl::~TControl() {
  Destroying();
  SetParent(nullptr);
  TControlWatch::Forget([this](const TControl* C) { return C == this; });
  delete FFont;
}

// ---- TControlWatch ------------------------------------------------------------------------------

namespace {

// The watches held now, innermost last; seldom more than a few.
std::vector<TControlWatch*>& HeldWatches() {
  // A function-local static, so the list exists before the first watch, whatever order static
  // objects are built in.
  static std::vector<TControlWatch*> Watches;
  return Watches;
}

} // namespace

// Registers the watch so Forget can reach it; the list is kept innermost last.
TControlWatch::TControlWatch(TControl* Control) : FControl(Control) {
  HeldWatches().push_back(this);
}

// Erases the watch from the shared list; std::erase removes every entry equal to this.
TControlWatch::~TControlWatch() {
  std::erase(HeldWatches(), this);
}

// Clears the pointer of every watch whose control Gone accepts, so a holder can see its control
// was destroyed meanwhile. Watches already cleared are passed over without calling Gone.
void TControlWatch::Forget(const std::function<bool(const TControl*)>& Gone) {
  for (TControlWatch* W : HeldWatches())
    if (W->FControl != nullptr && Gone(W->FControl)) W->FControl = nullptr;
}

// ---- TControl: bounds -------------------------------------------------------------------------

void TControl::SetLeft(int Value) {
  // Left, Top, Width and Height all go through SetBounds, so each gets its range check, repaint
  // and realignment.
  SetBounds(Value, FTop, FWidth, FHeight);
}
void TControl::SetTop(int Value) {
  SetBounds(FLeft, Value, FWidth, FHeight);
}
void TControl::SetWidth(int Value) {
  SetBounds(FLeft, FTop, Value, FHeight);
}
void TControl::SetHeight(int Value) {
  SetBounds(FLeft, FTop, FWidth, Value);
}
void TControl::SetBoundsRect(const TRect& R) {
  // Right minus left is taken in 64 bits so that the subtraction itself cannot overflow for
  // rectangles near the int limits.
  SetBounds(R.left, R.top, static_cast<int>(std::int64_t{R.right} - R.left),
            static_cast<int>(std::int64_t{R.bottom} - R.top));
}

// Bounds stay within MaxControlExtent; a size below zero counts as zero.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const auto Outside = [](int V) { return V < -MaxControlExtent || V > MaxControlExtent; };
  // The range check comes before negative sizes are raised to zero, so a width of -5 passes and
  // becomes 0, while one below -MaxControlExtent raises.
  if (Outside(ALeft) || Outside(ATop) || Outside(AWidth) || Outside(AHeight))
    throw EInvalidOperation(Format("Bounds (%d, %d, %d, %d) of %s are out of range", ALeft, ATop,
                                   AWidth, AHeight, Name().empty() ? ClassName() : Name()));
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  // Unchanged bounds return before any repaint, realignment or Resize, so setting the same bounds
  // again costs nothing.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const TRect Old = BoundsRect();
  const bool Resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Both the area left behind and the area now covered are repainted; the old rectangle is taken
  // before the fields change.
  InvalidateArea(Old);
  InvalidateArea(BoundsRect());
  RequestAlign();
  // Resize is reached only when width or height changed, not for a move alone.
  if (Resized) SizeChanged();
}

// The edges are scaled, not the extents, so controls that touched before still touch after.
void TControl::ChangeScale(int M, int D) {
  // Example with M 3, D 2: left 10, width 20 gives left 15 and right MulDiv(30,3,2) = 45, width
  // 30; a sibling that started at 30 also moves to 45, so the two still touch.
  const int L = MulDiv(FLeft, M, D);
  const int T = MulDiv(FTop, M, D);
  SetBounds(L, T, MulDiv(FLeft + FWidth, M, D) - L, MulDiv(FTop + FHeight, M, D) - T);
  // Every font is scaled where it is, the parent's and the copies its children took alike, and
  // quietly: to a control a new font is a choice of the program's (a button's caption colour
  // follows it), and the same font at another scale is none. A form's scaled font is its own,
  // so a description written now stores it.
  auto Notify = std::exchange(FFont->OnChange, nullptr);
  // This runs while OnChange is detached, so the scaled height neither runs FontChanged nor sends
  // CM_FONTCHANGED.
  FFont->SetHeight(MulDiv(FFont->Height(), M, D));
  FFont->OnChange = std::move(Notify);
  if (FParent == nullptr) FParentFont = false;
  // Stands in for the repaint CM_FONTCHANGED would have caused, since the font changed quietly.
  Invalidate();
}

void TControl::SizeChanged() {
  // While the component is still loading its properties, size changes do not reach Resize or
  // OnResize.
  if (!ComponentState().Contains(csLoading)) Resize();
}

// Measured from ClientRect, so it differs from Width by whatever border ClientRect leaves.
int TControl::ClientWidth() const {
  const TRect R = ClientRect();
  return R.right - R.left;
}
int TControl::ClientHeight() const {
  const TRect R = ClientRect();
  return R.bottom - R.top;
}
// The border is added in 64 bits: a client size near the largest int must reach SetBounds as
// too large, not wrapped round to a negative size.
namespace {
// Example: Value 2147483647 with border 4 clamps to 2147483647 instead of wrapping, and SetBounds
// then rejects it as out of range.
int ClampedSum(int Value, int Border) {
  const std::int64_t Sum = std::int64_t{Value} + Border;
  return static_cast<int>(std::clamp<std::int64_t>(Sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
} // namespace

void TControl::SetClientWidth(int Value) {
  // The border is the present difference between outer and client width: width 100 with client
  // width 96 leaves 4, so SetClientWidth(200) sets a width of 204.
  SetWidth(ClampedSum(Value, FWidth - ClientWidth()));
}
void TControl::SetClientHeight(int Value) {
  SetHeight(ClampedSum(Value, FHeight - ClientHeight()));
}

TPoint TControl::ClientOrigin() const {
  // A control without a parent takes its own Left and Top as its origin.
  if (FParent == nullptr) return Point(FLeft, FTop);
  const TPoint P = FParent->ClientOrigin();
  const TPoint O = FParent->ChildOrigin();
  // Adds the parent's client origin, the offset where the parent places children, and this
  // control's position. Example: parent origin (100,50), child origin (2,2), Left 10, Top 5 give
  // (112,57).
  return Point(P.x + O.x + FLeft, P.y + O.y + FTop);
}

// Shifts P by the client origin; ScreenToClient undoes it exactly, so the two are inverses.
TPoint TControl::ClientToScreen(const TPoint& P) const {
  const TPoint O = ClientOrigin();
  return Point(P.x + O.x, P.y + O.y);
}

TPoint TControl::ScreenToClient(const TPoint& P) const {
  const TPoint O = ClientOrigin();
  return Point(P.x - O.x, P.y - O.y);
}

TRect TControl::RectInForm() const {
  // The root's rectangle in its own form is its client rectangle.
  if (FParent == nullptr) return ClientRect();
  const TRect R = FParent->RectInForm();
  const TPoint O = FParent->ChildOrigin();
  const TPoint P = Point(R.left + O.x, R.top + O.y);
  // Built like ClientOrigin, but from the parent's rectangle in the form, so the result is in form
  // coordinates for InvalidateFormRect and ContextFor.
  return Rect(P.x + FLeft, P.y + FTop, P.x + FLeft + FWidth, P.y + FTop + FHeight);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// ---- TControl: parent and alignment -----------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
  // The walk from AParent up rejects making the control a parent of one of its own ancestors; it
  // raises before anything changes.
  if (FParent == AParent) return;
  for (const TControl* P = AParent; P != nullptr; P = P->Parent())
    if (P == this) throw EInvalidOperation("A control cannot be its own parent");
  // This method never assigns FParent itself; it leaves that to the two parents' RemoveControl and
  // InsertControl, old parent first.
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) AParent->InsertControl(this);
}

bool TControl::HasParent() const {
  // Every control reports a parent component: GetParentComponent returns FParent, null while
  // unparented.
  return true;
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
  // Only windowed controls can hold controls; null is accepted and unparents the control.
  if (Value != nullptr && dynamic_cast<TWinControl*>(Value) == nullptr)
    throw EInvalidOperation(
        Format("%s cannot hold the control %s", Value->ClassName(), ClassName()));
  SetParent(static_cast<TWinControl*>(Value));
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  // An unparented control only records the value; its alignment is applied once a parent calls
  // AlignFor.
  if (FParent != nullptr) FParent->AlignFor(this);
}

void TControl::RequestAlign() {
  if (FParent == nullptr) return;
  // An aligned control makes the parent lay out its aligned children again; an unaligned one only
  // reports that a child changed.
  if (FAlign != alNone)
    FParent->AlignFor(this);
  else
    FParent->ChildChanged();
}

void TControl::BringToFront() {
  SetZOrder(true);
}

void TControl::SendToBack() {
  SetZOrder(false);
}

// Moves the control to the top or bottom of its group: graphic controls always stay under
// their windowed siblings.
void TControl::SetZOrder(bool TopMost) {
  // Z-order is kept as the order of the parent's FControls list, so an unparented control has
  // nothing to reorder.
  if (FParent == nullptr) return;
  auto& List = FParent->FControls;
  // The control is erased first so that FirstWindowed is found without it. Example: list [G1, G2,
  // W1], bringing G1 to the front gives [G2, G1, W1], above the other graphic control but still
  // under W1.
  std::erase(List, this);
  const auto IsWindowed = [](const TControl* C) {
    return dynamic_cast<const TWinControl*>(C) != nullptr;
  };
  const bool Windowed = IsWindowed(this);
  const auto FirstWindowed = std::find_if(List.begin(), List.end(), IsWindowed);
  if (TopMost)
    List.insert(Windowed ? List.end() : FirstWindowed, this);
  else
    List.insert(Windowed ? FirstWindowed : List.begin(), this);
  Invalidate();
}

// ---- TControl: appearance ---------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  // The flag changes before CM_VISIBLECHANGED, whose handler looks at it to tell showing from
  // hiding; realignment follows.
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value);
  RequestAlign();
}

bool TControl::IsShowing() const {
  // Visible only when the control and every ancestor up to the root are visible.
  for (const TControl* C = this; C != nullptr; C = C->Parent())
    if (!C->Visible()) return false;
  return true;
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  // The message's handler repaints the control in its new state.
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const String& Value) {
  if (FText == Value) return;
  // The flag changes only on an actual change of text, so repeated assignment sends no
  // CM_TEXTCHANGED.
  FText = Value;
  Perform(CM_TEXTCHANGED);
}

void TControl::SetFont(TFont* Value) {
  // The control keeps its own FFont object and hands Value to its Assign.
  FFont->Assign(Value);
}

void TControl::FontChanged() {
  // Any change of the control's own font ends its following the parent's font, which is also why
  // Font is then stored.
  FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  // Turning it on with a parent adopts the parent's font now; turning it off keeps the font the
  // control has.
  if (Value && FParent != nullptr) Perform(CM_PARENTFONTCHANGED);
}

void TControl::AdoptParentFont() {
  if (!FParentFont || FParent == nullptr) return;
  // If Assign raises the font's OnChange, FontChanged clears FParentFont; the next line sets it
  // back so the control keeps following its parent.
  FFont->Assign(FParent->Font());
  FParentFont = true;
}

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // An explicit colour ends following the parent, so Color is written when the form is stored.
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (Value && FParent != nullptr) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::AdoptParentColor() {
  if (!FParentColor || FParent == nullptr) return;
  // SetColor clears FParentColor, so the following line restores it; the control keeps following
  // its parent's colour.
  SetColor(FParent->Color());
  FParentColor = true;
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  // Handled by CM_CURSORCHANGED, which TControl's own WndProc ignores, leaving it to derived
  // classes.
  Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  FParentShowHint = false;
  // An explicit ShowHint ends following the parent's, as with colour and font.
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (Value && FParent != nullptr) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetPopupMenu(TComponent* Value) {
  if (FPopupMenu == Value) return;
  // The old menu no longer notifies this control; the new one will, so Notification clears
  // FPopupMenu when that menu is freed.
  if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Keeps FPopupMenu from pointing at a freed menu.
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
  inherited::Loaded();
  // The parent's font and colour may have come after this control's own properties.
  AdoptParentFont();
  AdoptParentColor();
}

// ---- TControl: painting requests ----------------------------------------------------------------

namespace {

// Painting only reads what it draws, and a form paints in one round. A control that asks for a
// paint while its form paints has changed what is drawn inside a paint (sized itself, moved a
// sibling): a build with assertions raises there, naming the control, so the fault shows where
// it is made. Other builds paint the area the next time the loop paints.
void CheckNotPainting(const TCustomForm* Form, const TControl* Control) {
#ifndef NDEBUG
  if (Form->Painting())
    throw EInvalidOperation(Format("%s (%s) asked for a paint while %s was painting",
                                   Control->Name(), Control->ClassName(), Form->Name()));
#else
  (void)Form;
  (void)Control;
#endif
}

} // namespace

// BoundsInParent is in the parent's client coordinates and is moved into form coordinates. Unlike
// Invalidate there is no visibility check, so the area a control just left or hid is still
// repainted.
void TControl::InvalidateArea(const TRect& BoundsInParent) {
  if (FParent == nullptr) return;
  TCustomForm* Form = GetParentForm(FParent);
  if (Form == nullptr) return;
  CheckNotPainting(Form, this);
  const TRect R = FParent->RectInForm();
  const TPoint O = FParent->ChildOrigin();
  const TPoint P = Point(R.left + O.x, R.top + O.y);
  Form->InvalidateFormRect(Rect(P.x + BoundsInParent.left, P.y + BoundsInParent.top,
                                P.x + BoundsInParent.right, P.y + BoundsInParent.bottom));
}

void TControl::Invalidate() {
  // Only the control's own flag is checked; a visible control under a hidden parent still asks for
  // its area.
  if (!FVisible) return;
  TCustomForm* Form = GetParentForm(this);
  if (Form == nullptr) return;
  CheckNotPainting(Form, this);
  Form->InvalidateFormRect(RectInForm());
}

void TControl::Update() {
  // Paints everything pending on the whole form at once instead of waiting for the loop.
  if (TCustomForm* Form = GetParentForm(this)) Form->PaintPending();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// nullptr for a control with no form; otherwise the form builds a context for the control's
// rectangle in form coordinates.
std::unique_ptr<kv::DeviceContext> TControl::GetDeviceContext() const {
  TCustomForm* Form = GetParentForm(this);
  if (Form == nullptr) return nullptr;
  return Form->ContextFor(RectInForm());
}

// ---- TControl: messages -----------------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Result starts at 0, so a message no handler answers returns 0.
  TMessage Message{Msg, WParam, LParam, 0};
  WndProc(Message);
  return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_MOUSEMOVE:
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONUP:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONUP:
  case WM_MBUTTONDBLCLK:
    WMMouse(Message);
    break;
  case WM_CONTEXTMENU:
    WMContextMenu(Message);
    break;
  case WM_SETTEXT:
    // A null LParam clears the text instead of reading through it; the result 1 reports the text
    // as set.
    SetText(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
    Message.Result = 1;
    break;
  case WM_GETTEXTLENGTH:
    Message.Result = static_cast<LRESULT>(FText.size());
    break;
  case CM_MOUSEENTER:
    CMMouseEnter(Message);
    break;
  case CM_MOUSELEAVE:
    CMMouseLeave(Message);
    break;
  case CM_ENABLEDCHANGED:
    CMEnabledChanged(Message);
    break;
  case CM_VISIBLECHANGED:
    CMVisibleChanged(Message);
    break;
  case CM_FONTCHANGED:
    CMFontChanged(Message);
    break;
  case CM_COLORCHANGED:
    CMColorChanged(Message);
    break;
  case CM_PARENTFONTCHANGED:
    CMParentFontChanged(Message);
    break;
  case CM_PARENTCOLORCHANGED:
    CMParentColorChanged(Message);
    break;
  case CM_PARENTSHOWHINTCHANGED:
    CMParentShowHintChanged(Message);
    break;
  // Messages not listed here are ignored and leave Result at 0.
  default:
    break;
  }
}

namespace {

struct MouseMessage {
  TMouseButton Button;
  enum { Down, Up, Double } Kind;
};

MouseMessage DecodeButtonMessage(UINT Msg) {
  switch (Msg) {
  case WM_LBUTTONDOWN:
    return {mbLeft, MouseMessage::Down};
  case WM_LBUTTONUP:
    return {mbLeft, MouseMessage::Up};
  case WM_LBUTTONDBLCLK:
    return {mbLeft, MouseMessage::Double};
  case WM_RBUTTONDOWN:
    return {mbRight, MouseMessage::Down};
  case WM_RBUTTONUP:
    return {mbRight, MouseMessage::Up};
  case WM_RBUTTONDBLCLK:
    return {mbRight, MouseMessage::Double};
  case WM_MBUTTONDOWN:
    return {mbMiddle, MouseMessage::Down};
  case WM_MBUTTONUP:
    return {mbMiddle, MouseMessage::Up};
  default:
    // Reached from WndProc only with WM_MBUTTONDBLCLK, the one routed button message without a
    // case of its own.
    return {mbMiddle, MouseMessage::Double};
  }
}

} // namespace

void TControl::WMMouse(TMessage& Message) {
  const int X = MouseX(Message.LParam);
  const int Y = MouseY(Message.LParam);
  TShiftState Shift = KeysToShiftState(Message.WParam);
  if (Message.Msg == WM_MOUSEMOVE) {
    MouseMove(Shift, X, Y);
    return;
  }
  MouseMessage M = DecodeButtonMessage(Message.Msg);
  // Without csDoubleClicks the second press is treated as a plain press, so the control sees two
  // presses and its release can click again.
  if (M.Kind == MouseMessage::Double && !FControlStyle.Contains(csDoubleClicks))
    M.Kind = MouseMessage::Down;

  switch (M.Kind) {
  case MouseMessage::Down:
    if (M.Button == mbLeft) {
      FControlState.Include(csLButtonDown);
      // csClicked records that this press may end in a click; the left release checks and clears
      // it.
      if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    }
    MouseDown(M.Button, Shift, X, Y);
    break;
  case MouseMessage::Double:
    // The second press of a double click: no click follows its release.
    if (M.Button == mbLeft) FControlState.Include(csLButtonDown);
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    Shift.Include(ssDouble);
    MouseDown(M.Button, Shift, X, Y);
    break;
  case MouseMessage::Up:
    if (M.Button == mbLeft) {
      FControlState.Exclude(csLButtonDown);
      if (FControlState.Contains(csClicked)) {
        FControlState.Exclude(csClicked);
        const TRect R = ClientRect();
        // The client rectangle is half-open: with ClientRect (0,0,50,20), a release at (50,10)
        // gives no click, at (49,10) it does.
        if (X >= R.left && X < R.right && Y >= R.top && Y < R.bottom) Click();
      }
    }
    // Each release reaches MouseUp, whether or not it clicked.
    MouseUp(M.Button, Shift, X, Y);
    break;
  }
}

void TControl::WMContextMenu(TMessage& Message) {
  // The nearest control, starting with this one, whose PopupMenu is an IPopupMenu shows its menu;
  // the popup component is the control clicked, not the menu's holder.
  for (TControl* C = this; C != nullptr; C = C->Parent()) {
    auto* Menu = dynamic_cast<IPopupMenu*>(C->PopupMenu());
    if (Menu == nullptr) continue;
    Menu->SetPopupComponent(this);
    Menu->Popup(MouseX(Message.LParam), MouseY(Message.LParam));
    // Result 1 marks the message handled; when no control in the chain has a menu it stays 0.
    Message.Result = 1;
    return;
  }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

// Entering and leaving are passed up to the parent, with the control that the mouse crossed.
void TControl::CMMouseEnter(TMessage& Message) {
  // At the first step LParam is 0 and becomes this control; higher up the original is passed on,
  // so a form sees the button inside a panel, not the panel.
  if (FParent != nullptr)
    FParent->Perform(CM_MOUSEENTER, 0,
                     Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage& Message) {
  if (FParent != nullptr)
    FParent->Perform(CM_MOUSELEAVE, 0,
                     Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMEnabledChanged(TMessage&) {
  Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
  // The bounds are repainted whether showing or hiding: InvalidateArea does not check the visible
  // flag.
  InvalidateArea(BoundsRect());
  // On hiding, the form is told the control is going away, as it is when the control is removed.
  if (!FVisible)
    if (TCustomForm* Form = GetParentForm(this)) Form->ControlRemoving(this);
}

void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}

void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}

void TControl::CMParentFontChanged(TMessage&) {
  // Does nothing unless the control follows its parent's font.
  AdoptParentFont();
}

void TControl::CMParentColorChanged(TMessage&) {
  AdoptParentColor();
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint || FParent == nullptr) return;
  // SetShowHint clears FParentShowHint; the next line sets it back so the control keeps following
  // its parent.
  SetShowHint(FParent->ShowHint());
  FParentShowHint = true;
}

// ---- Published properties -------------------------------------------------------------------

namespace {

// Runs once while the program's statics are built, so the classes and enumerations are registered
// before any form is read.
const bool Registered = [] {
  RegisterEnum<TAlign>("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
  RegisterEnum<TAlignment>("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
  // Each Stored follows the property it governs: Color, Font and ShowHint are written only when
  // the control does not take them from its parent.
  RegisterClass<TControl>()
      .Integer("Left", &TControl::Left, &TControl::SetLeft, NoDefault)
      .Integer("Top", &TControl::Top, &TControl::SetTop, NoDefault)
      .Integer("Width", &TControl::Width, &TControl::SetWidth, NoDefault)
      .Integer("Height", &TControl::Height, &TControl::SetHeight, NoDefault)
      .IdentInt("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault, CursorToIdent,
                IdentToCursor)
      .Str("Hint", &TControl::Hint, &TControl::SetHint)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, alNone)
      .Str("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .Stored([](TControl* C) { return !C->ParentColor(); })
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font, &TControl::SetFont)
      .Stored([](TControl* C) { return !C->ParentFont(); })
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
      .Stored([](TControl* C) { return !C->ParentShowHint(); })
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnResize", &TControl::OnResize);
  // TabOrder's default of -1 is the value left unwritten.
  RegisterClass<TWinControl>()
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp);
  // Registered with no properties of their own beyond what the calls above give their base
  // classes.
  RegisterClass<TGraphicControl>();
  RegisterClass<TCustomControl>();
  return true;
}();

} // namespace

} // namespace kv
