// The standard controls, one section per control family.

#include "StdCtrls.h"

#include "TypInfo.h"
#include "Win32.h"

#include <algorithm>

// ---- Labels -------------------------------------------------------------------------------------

namespace kv {

// Any alignment other than right or centre, taLeftJustify included, maps to DT_LEFT.
UINT AlignmentFlags(TAlignment Alignment) {
  switch (Alignment) {
  case taRightJustify:
    return DT_RIGHT;
  case taCenter:
    return DT_CENTER;
  default:
    return DT_LEFT;
  }
}

namespace {

// Lends a canvas another context for a while and gives it its previous one back, also when
// drawing raises.
class TLentContext {
public:
  TLentContext(TCanvas* Canvas, HDC DC)
      : FCanvas(Canvas), FPrevious(Canvas->HandleAllocated() ? Canvas->Handle() : nullptr) {
    FCanvas->SetHandle(DC);
  }
  // Runs during stack unwinding too, which is what hands the context back when drawing raises.
  ~TLentContext() { FCanvas->SetHandle(FPrevious); }
  TLentContext(const TLentContext&) = delete;
  TLentContext& operator=(const TLentContext&) = delete;

private:
  TCanvas* FCanvas;
  HDC FPrevious;
};

// The screen's context, for measuring text outside a paint.
class TScreenContext {
public:
  // GetDC with a null window gives the screen's context; the destructor releases it.
  TScreenContext() : FDC(GetDC(nullptr)) {}
  ~TScreenContext() { ReleaseDC(nullptr, FDC); }
  TScreenContext(const TScreenContext&) = delete;
  TScreenContext& operator=(const TScreenContext&) = delete;
  HDC Get() const { return FDC; }

private:
  HDC FDC;
};

} // namespace

void MeasureOnScreen(TCanvas* Canvas, const std::function<void()>& Measure) {
  // DC is declared before Lent, so Lent is destroyed first and the canvas drops the screen context
  // before ReleaseDC frees it.
  TScreenContext DC;
  TLentContext Lent(Canvas, DC.Get());
  Measure();
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csOpaque);
  FControlStyle.Include(csReplicatable);
  // Keeps the current position and gives the default size of 65 by 17.
  SetBounds(Left(), Top(), 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Only re-measures: turning AutoSize off keeps the label at its present size, and no repaint is
  // asked for.
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  // Wrapping changes both the measured size and how the text is drawn, so the label is both
  // re-measured and repainted.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  // Transparency lives only in the csOpaque style flag; there is no separate field to keep in
  // step.
  if (Transparent() == Value) return;
  if (Value)
    FControlStyle.Exclude(csOpaque);
  else
    FControlStyle.Include(csOpaque);
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  // Registering for free notification lets Notification clear FFocusControl when that control is
  // destroyed; the previous control's registration is removed first.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
  inherited::Loaded();
  // AdjustBounds does nothing while csLoading is set, so the size is worked out once here, after
  // every property has been read.
  AdjustBounds();
}

// ---- Labels: sizing and painting ----------------------------------------------------------------

UINT TCustomLabel::WordWrapFlag() const {
  return FWordWrap ? UINT{DT_WORDBREAK} : 0u;
}

void TCustomLabel::AdjustBounds() {
  if (ComponentState().Contains(csLoading) || !FAutoSize) return;
  TRect R = ClientRect();
  // R is captured by reference, so the rectangle that DT_CALCRECT measures into is the one used
  // below.
  MeasureOnScreen(Canvas(), [&] { DoDrawText(R, DT_EXPANDTABS | DT_CALCRECT | WordWrapFlag()); });
  // The measured rectangle's right and bottom serve as the new width and height.
  PlaceAutoSized(R.right, R.bottom);
}

// A caption too long for any window (a whole file pasted into it) still gives bounds that a
// control can have, rather than an error from every sizing.
void TCustomLabel::PlaceAutoSized(int AWidth, int AHeight) {
  AWidth = std::min(AWidth, MaxControlExtent);
  AHeight = std::min(AHeight, MaxControlExtent);
  int X = Left();
  // For example, Left 100, Width 65 and a new width of 120 give X = 100 + 65 − 120 = 45, so the
  // right edge stays at 165.
  if (FAlignment == taRightJustify) X = std::max(X + Width() - AWidth, -MaxControlExtent);
  SetBounds(X, Top(), AWidth, AHeight);
}

String TCustomLabel::CaptionToDraw(UINT& Flags) const {
  String Text = Caption();
  if ((Flags & DT_CALCRECT) != 0 && (Text.empty() || (FShowAccelChar && Text == "&"))) Text += ' ';
  // Flags is taken by reference so that DT_NOPREFIX reaches DrawTextA in the caller.
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  return Text;
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
  const String Text = CaptionToDraw(Flags);
  TCanvas* C = Canvas();
  C->SetFont(Font());
  const int Length = static_cast<int>(Text.size());
  if (!Enabled()) {
    // The etched copy draws into its own rectangle, so with DT_CALCRECT only Rect receives the
    // measured extent.
    TRect Etched = Rect;
    OffsetRect(&Etched, 1, 1);
    C->Font()->SetColor(clBtnHighlight);
    DrawTextA(C->Handle(), Text.c_str(), Length, &Etched, Flags);
    C->Font()->SetColor(clBtnShadow);
  }
  DrawTextA(C->Handle(), Text.c_str(), Length, &Rect, Flags);
}

// A middle or bottom layout measures the text first and moves it down by the room left over.
void TCustomLabel::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  if (!Transparent()) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(Client);
  }
  C->Brush()->SetStyle(bsClear);
  const UINT Flags = DT_EXPANDTABS | WordWrapFlag() | AlignmentFlags(FAlignment);
  TRect R = Client;
  if (FLayout != tlTop) {
    TRect Measured = Client;
    DoDrawText(Measured, Flags | DT_CALCRECT);
    // For example, a client bottom of 40 and a measured bottom of 17 leave a Room of 23: tlBottom
    // moves the text down 23, and tlCenter moves it down 11.
    const int Room = Client.bottom - Measured.bottom;
    OffsetRect(&R, 0, FLayout == tlBottom ? Room : Room / 2);
  }
  DoDrawText(R, Flags);
}

// ---- Labels: messages ---------------------------------------------------------------------------

void TCustomLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case CM_TEXTCHANGED:
    CMTextChanged(Message);
    break;
  case CM_FONTCHANGED:
    CMFontChanged(Message);
    break;
  case CM_DIALOGCHAR:
    CMDialogChar(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

void TCustomLabel::CMTextChanged(TMessage&) {
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  // The inherited handler runs first so the new font is in effect before the caption is measured
  // with it.
  inherited::WndProc(Message);
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message) {
  // Alt+key moves the focus only when the caption's accelerator matches, prefixes are shown, the
  // label is enabled and the target can take the focus.
  if (FFocusControl == nullptr || !Enabled() || !FShowAccelChar ||
      !IsAccel(CharCode(Message), Caption()) || !FFocusControl->CanFocus())
    return;
  FFocusControl->SetFocus();
  // A non-zero result marks the dialog character as handled.
  Message.Result = 1;
}

// ---- Published properties -------------------------------------------------------------------

namespace {

void RegisterLabels() {
  RegisterEnum<TTextLayout>("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
  RegisterClass<TCustomLabel>();
  RegisterClass<TLabel>()
      .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
      .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
      .Component("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
      .Enum("Layout", &TLabel::Layout, &TLabel::SetLayout, tlTop)
      .Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true)
      .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
      .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
}

} // namespace

void RegisterStdCtrls() {
  // A function-local static is initialised once, so repeated calls register each unit only one
  // time.
  static const bool Done = [] {
    RegisterLabels();
    RegisterStdEdit();
    RegisterStdButtons();
    RegisterStdCombo();
    RegisterStdList();
    RegisterStdMemo();
    RegisterStdScrollBar();
    return true;
  }();
  (void)Done;
}

namespace {
// This namespace-scope initialiser runs the registration during static initialisation of this
// file.
const bool RegisteredAtStartUp = (RegisterStdCtrls(), true);
} // namespace

} // namespace kv
