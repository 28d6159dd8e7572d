// Push button, check box, radio button and group box.

#include "StdButtons.h"

#include "Forms.h"
#include "TypInfo.h"
#include "Win32.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

// A caption in R with DrawText's Format: in the font's colour, or etched (a highlight copy one
// pixel down and right under the grey) when disabled.
void DrawEtchedCaption(TCanvas* C, TFont* Font, const String& Caption, const TRect& R, UINT Format,
                       bool Enabled) {
  // Each call to Draw sets the colour on the canvas's font, so the font is copied onto the canvas
  // first. The caller's Font is not changed.
  C->SetFont(Font);
  // A clear brush keeps DrawText from filling the text cell. Otherwise the grey pass would paint
  // over the highlight copy it overlaps.
  C->Brush()->SetStyle(bsClear);
  // Draw shifts a copy of R by Offset on both axes. A length of -1 makes DrawText read the caption
  // up to its terminator.
  const auto Draw = [&](int Offset, TColor Color) {
    C->Font()->SetColor(Color);
    TRect T = R;
    OffsetRect(&T, Offset, Offset);
    DrawTextA(C->Handle(), Caption.c_str(), -1, &T, Format);
  };
  if (Enabled) {
    Draw(0, Font->Color());
  } else {
    // The highlight goes down first, one pixel down and right. The grey copy at offset 0 then
    // covers most of it, so only the lower-right fringe of the highlight stays visible.
    Draw(1, clBtnHighlight);
    Draw(0, clGrayText);
  }
  // Puts the brush back to solid so that later fills on the same canvas paint again.
  C->Brush()->SetStyle(bsSolid);
}

// Small pictures drawn from character maps: each letter names a colour, '.' leaves the pixel.
template <std::size_t Rows>
void DrawPixelMap(TCanvas* C, int X, int Y, const std::array<const char*, Rows>& Map,
                  const std::function<TColor(char)>& ColorOf) {
  // Columns run to each string's terminator, so rows may differ in length. Cell (Row, Col) lands
  // at (X + Col, Y + Row).
  for (std::size_t Row = 0; Row < Rows; ++Row)
    for (int Col = 0; Map[Row][Col] != '\0'; ++Col)
      if (Map[Row][Col] != '.')
        C->SetPixels(X + Col, Y + static_cast<int>(Row), ColorOf(Map[Row][Col]));
}

// Seven rows of seven cells. DrawCheckBoxSquare draws them one pixel inside the square's corner.
constexpr std::array<const char*, 7> CheckTick{
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

// Outer ring: shadow (S) above and left, highlight (H) below and right; inner ring: dark
// shadow (D) and light (L); the well (W); the dot (K) of a checked button.
constexpr std::array<const char*, 12> RadioCircle{
    "....SSSS....", "..SSDDDDSS..", ".SDDWWWWDDH.", ".SDWWWWWWLH.", "SDWWWWWWWWLH", "SDWWWWWWWWLH",
    "SDWWWWWWWWLH", "SDWWWWWWWWLH", ".SDWWWWWWLH.", ".SLLWWWWLLH.", "..HHLLLLHH..", "....HHHH....",
};
// Uses the same twelve-by-twelve grid as RadioCircle, so both draw from one origin. Only the K
// cells paint, so the circle shows around the dot.
constexpr std::array<const char*, 12> RadioDot{
    "............", "............", "............", "............", ".....KK.....", "....KKKK....",
    "....KKKK....", ".....KK.....", "............", "............", "............", "............",
};

// The well turns button-face grey while the button is pressed, disabled or grayed. For example, an
// enabled, unchecked, unpressed box gets clWindow.
TColor WellColor(const TMarkLook& Look) {
  return Look.Pressed || !Look.Enabled || Look.State == cbGrayed ? clBtnFace : clWindow;
}

// The mark is dark only when the control is enabled and checked. A grayed box, or any disabled
// one, gets a grey mark.
TColor MarkColor(const TMarkLook& Look) {
  return Look.Enabled && Look.State == cbChecked ? clWindowText : clGrayText;
}

} // namespace

// The square is MarkSize on each side, measured from the given origin.
void DrawCheckBoxSquare(TCanvas* C, int X, int Y, const TMarkLook& Look) {
  TRect R = Rect(X, Y, X + TMarkButton::MarkSize, Y + TMarkButton::MarkSize);
  // Two Frame3D passes: shadow and highlight first, then dark shadow and light. This is the same
  // pairing as the radio circle's outer and inner rings.
  Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
  Frame3D(C, R, cl3DDkShadow, cl3DLight, 1);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(WellColor(Look));
  C->FillRect(R);
  // Both cbChecked and cbGrayed draw the tick. MarkColor alone tells them apart.
  if (Look.State != cbUnchecked)
    DrawPixelMap(C, R.left + 1, R.top + 1, CheckTick, [&](char) { return MarkColor(Look); });
}

void DrawRadioCircle(TCanvas* C, int X, int Y, const TMarkLook& Look) {
  const TColor Well = WellColor(Look);
  // Only the four ring letters get their own colour. W, and any other letter, takes the well
  // colour.
  DrawPixelMap(C, X, Y, RadioCircle, [&](char Ch) {
    switch (Ch) {
    case 'S':
      return clBtnShadow;
    case 'D':
      return cl3DDkShadow;
    case 'H':
      return clBtnHighlight;
    case 'L':
      return cl3DLight;
    default:
      return Well;
    }
  });
  // The dot appears only for cbChecked. DrawMark in TRadioButton never passes cbGrayed.
  if (Look.State == cbChecked)
    DrawPixelMap(C, X, Y, RadioDot, [&](char) { return MarkColor(Look); });
}

// ---- TButtonControl -----------------------------------------------------------------------------

// Activation is decided here, on release over the control, so the framework's own click on
// release is switched off; a double click counts as two presses.
TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csCaptureMouse, csSetCaption};
  SetTabStop(true);
}

// Returns early when neither flag changes, so mouse moves that keep the same state cause no
// repaint.
void TButtonControl::SetPressed(bool Pressed, bool Inside) {
  if (Pressed == FPressed && Inside == FPointerInside) return;
  FPressed = Pressed;
  FPointerInside = Inside;
  Invalidate();
}

void TButtonControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case CM_DIALOGCHAR:
    CMDialogChar(Message);
    break;
  case CM_TEXTCHANGED:
    Invalidate();
    break;
  case WM_SETFOCUS:
    Invalidate();
    inherited::WndProc(Message);
    break;
  // Dropping the pressed state when focus leaves means a Space released later finds FPressed false
  // in KeyUp and does not activate.
  case WM_KILLFOCUS:
    SetPressed(false, false);
    Invalidate();
    inherited::WndProc(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

void TButtonControl::CMDialogChar(TMessage& Message) {
  // When the character is not the caption's accelerator, or the button cannot take focus, the
  // message goes on to the inherited handler.
  if (!IsAccel(CharCode(Message), Caption()) || !CanFocus()) {
    inherited::WndProc(Message);
    return;
  }
  // FocusOnAccelerator decides only whether focus moves. Activate runs either way, and Result 1
  // marks the character as handled.
  if (FocusOnAccelerator()) SetFocus();
  Activate();
  Message.Result = 1;
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // The press also takes the focus, so the focus rectangle and Space handling follow the mouse.
  if (CanFocus() && !Focused()) SetFocus();
  SetPressed(true, true);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  // Tracks only a press that began on this control and whose left button is still held down.
  if (!FPressed || !FControlState.Contains(csLButtonDown)) return;
  const TRect R = ClientRect();
  // Stays pressed but records whether the pointer is still over the client area, so dragging out
  // and back in updates the look.
  SetPressed(true, PtInRect(&R, Point(X, Y)) != FALSE);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  // A press that began elsewhere, or was cancelled by losing focus, never activates.
  if (Button != mbLeft || !FPressed) return;
  const TRect R = ClientRect();
  const bool Inside = PtInRect(&R, Point(X, Y)) != FALSE;
  // The pressed state is cleared before Activate, so anything that runs during activation sees the
  // button released.
  SetPressed(false, false);
  if (Inside) Activate();
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  // Only a bare Space presses the button; Shift+Space, for example, does nothing. Activation waits
  // for KeyUp.
  if (Key == VK_SPACE && Shift.Empty()) SetPressed(true, true);
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
  inherited::KeyUp(Key, Shift);
  // The release activates whatever modifiers are held by then, as long as the press is still
  // pending.
  if (Key != VK_SPACE || !FPressed) return;
  SetPressed(false, false);
  Activate();
}

void TButtonControl::DrawCaption(const TRect& R, UINT Format) {
  DrawEtchedCaption(Canvas(), Font(), Caption(), R, Format, Enabled());
}

// ---- Enter and Escape on a form's push buttons
// ---------------------------------------------------

bool TPushButtonKeys::FocusChanged(const TWinControl* Self, const TMessage& Message) {
  // LParam carries the newly focused control, as in the message SetDefault sends.
  const auto* Focused = reinterpret_cast<const TControl*>(Message.LParam);
  const bool FocusOnPushButton = dynamic_cast<const TPushButtonKeys*>(Focused) != nullptr;
  // When a push button has the focus, Enter belongs to that button alone; otherwise it falls back
  // to the default button. For example: default button A, focus on button B, so B is active and A
  // is not; focus in an edit box, so A is active.
  const bool Active = FocusOnPushButton ? Focused == Self : FDefault;
  // Reports whether the flag flipped, so the caller repaints only then.
  const bool Changed = Active != FActive;
  FActive = Active;
  return Changed;
}

bool TPushButtonKeys::DialogKey(TWinControl* Self, TMessage& Message) {
  const Word Key = CharCode(Message);
  // Enter counts only while the button is active, and Escape only for a Cancel button. Any
  // modifier, or a button that cannot take focus, returns false so the key goes on.
  const bool Mine = (Key == VK_RETURN && FActive) || (Key == VK_ESCAPE && FCancel);
  if (!Mine || !KeyDataToShiftState(KeyData(Message)).Empty() || !Self->CanFocus()) return false;
  Self->Click();
  Message.Result = 1;
  return true;
}

// ---- TButton ------------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  // Default size: 75 by 25 pixels.
  SetBounds(0, 0, 75, 25);
}

// The form hears of the change as of a focus change, so every button works out again whether
// Enter belongs to it.
void TButton::SetDefault(bool Value) {
  if (Default() == Value) return;
  StoreDefault(Value);
  TCustomForm* Form = GetParentForm(this);
  // When there is no form, or no control has the focus, no focus change can settle it, so the
  // button takes Active straight from Value.
  if (Form != nullptr && Form->FocusedControl() != nullptr)
    Form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Form->FocusedControl()));
  else
    SetActive(Value);
}

void TButton::Click() {
  // The form's ModalResult is set on every click, even when FModalResult is 0, before the
  // inherited Click runs.
  if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
  inherited::Click();
}

void TButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case CM_DIALOGKEY:
    if (!DialogKey(this, Message)) inherited::WndProc(Message);
    break;
  case CM_FOCUSCHANGED:
    // Repaints only when the Enter ownership of this button changed. The inherited handler still
    // sees the message.
    if (FocusChanged(this, Message)) Invalidate();
    inherited::WndProc(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

// The classic push button: a black ring while Enter belongs to it, a raised two-ring edge, or
// a one-ring shadow with the caption moved down and right while pressed; the dotted focus
// rectangle four pixels in.
void TButton::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(R);
  // The black ring takes the outermost pixel, and R shrinks by one so the edge below draws inside
  // it.
  if (Active()) {
    C->Brush()->SetColor(clWindowFrame);
    C->FrameRect(R);
    InflateRect(&R, -1, -1);
  }
  // The caption is centred on the whole client area whether or not the ring is drawn. It moves one
  // pixel down and right only while pressed.
  TRect Face = ClientRect();
  if (Pressed()) {
    C->Brush()->SetColor(clBtnShadow);
    C->FrameRect(R);
    OffsetRect(&Face, 1, 1);
  } else {
    // Two rings give the raised edge: highlight and dark shadow outside, light and shadow inside.
    Frame3D(C, R, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(C, R, cl3DLight, clBtnShadow, 1);
  }
  DrawCaption(Face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (Focused()) {
    TRect Focus = ClientRect();
    InflateRect(&Focus, -4, -4);
    C->DrawFocusRect(Focus);
  }
}

// ---- TMarkButton --------------------------------------------------------------------------------

TMarkButton::TMarkButton(TComponent* AOwner) : TButtonControl(AOwner) {}

void TMarkButton::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

TPoint TMarkButton::MarkOrigin() const {
  // Centres the mark vertically; integer division rounds any odd pixel toward the top.
  const int Y = (Height() - MarkSize) / 2;
  // taLeftJustify puts the caption on the left, so the mark sits against the right edge; any other
  // alignment puts the mark at x = 0.
  return Point(FAlignment == taLeftJustify ? Width() - MarkSize : 0, Y);
}

TRect TMarkButton::CaptionRect() const {
  // The caption gets the width left over after the mark and CaptionGap, on the side away from the
  // mark.
  if (FAlignment == taLeftJustify) return Rect(0, 0, Width() - MarkSize - CaptionGap, Height());
  return Rect(MarkSize + CaptionGap, 0, Width(), Height());
}

// The focus rectangle rings the caption's text, one pixel out.
void TMarkButton::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  const TPoint Mark = MarkOrigin();
  DrawMark(Mark.x, Mark.y);
  const TRect R = CaptionRect();
  constexpr UINT Format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  DrawCaption(R, Format);
  if (Focused() && !Caption().empty()) {
    TRect Text = R;
    const String S = Caption();
    // DT_CALCRECT only measures: Text gets the caption's extent and nothing is drawn.
    DrawTextA(C->Handle(), S.c_str(), -1, &Text, Format | DT_CALCRECT);
    const int TextHeight = Text.bottom - Text.top;
    // Centres the measured height in R, as DT_VCENTER does. For example, R 17 high and text 13
    // high gives Top = 2.
    const int Top = (R.top + R.bottom - TextHeight) / 2;
    // The right edge is held to R.right, so a caption wider than its area does not push the focus
    // ring past it.
    C->DrawFocusRect(
        Rect(R.left - 1, Top - 1, std::min<int>(Text.right, R.right) + 1, Top + TextHeight + 1));
  }
}

// ---- TCheckBox ----------------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TMarkButton(AOwner) {
  SetBounds(0, 0, 97, 17);
}

// Every real change fires Click, whether it comes from code, from Toggle or from the form
// description.
void TCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
  Click();
}

// The cycle is unchecked, checked, then grayed when AllowGrayed or unchecked otherwise; grayed
// goes back to unchecked.
void TCheckBox::Toggle() {
  switch (FState) {
  case cbUnchecked:
    SetState(cbChecked);
    break;
  case cbChecked:
    SetState(FAllowGrayed ? cbGrayed : cbUnchecked);
    break;
  default:
    SetState(cbUnchecked);
    break;
  }
}

void TCheckBox::DrawMark(int X, int Y) {
  DrawCheckBoxSquare(Canvas(), X, Y, TMarkLook{FState, Enabled(), Pressed()});
}

// ---- TRadioButton -------------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TMarkButton(AOwner) {
  SetBounds(0, 0, 113, 17);
  // A radio button starts outside the tab order. SetChecked makes the checked one the tab stop, so
  // Tab enters the group at the checked button.
  SetTabStop(false);
}

void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  SetTabStop(Value);
  Invalidate();
  // Unchecking stops here: no sibling changes and no Click fires.
  if (!Value) return;
  // Unchecks every other radio button of the same parent, not only those near it. A sibling that
  // is already unchecked returns at once, so no chain of calls follows.
  if (TWinControl* P = Parent())
    for (int I = 0; I < P->ControlCount(); ++I)
      if (auto* Sibling = dynamic_cast<TRadioButton*>(P->Controls(I)); Sibling && Sibling != this)
        Sibling->SetChecked(false);
  // Click fires only after the siblings are cleared, so its handler sees one checked button.
  Click();
}

// Arrow keys stay with the radio buttons: they move the focus to the next control of the same
// parent and check it when it is a radio button.
void TRadioButton::WndProc(TMessage& Message) {
  // Answers the query without passing it on, so the arrows reach KeyDown instead of dialog
  // navigation.
  if (Message.Msg == WM_GETDLGCODE) {
    Message.Result = DLGC_WANTARROWS;
    return;
  }
  inherited::WndProc(Message);
}

void TRadioButton::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_UP && Key != VK_DOWN) return;
  if (Parent() == nullptr) return;
  // Right and Down search forward through the parent's controls; Left and Up search backward.
  TWinControl* Next = Parent()->FindNextControl(this, Key == VK_RIGHT || Key == VK_DOWN, false);
  // Stops at a control outside this parent, so the arrows never leave the group.
  if (Next == nullptr || Next->Parent() != Parent()) return;
  Next->SetFocus();
  // A next control that is not a radio button takes the focus unchecked.
  if (auto* Radio = dynamic_cast<TRadioButton*>(Next)) Radio->SetChecked(true);
  // Clearing Key marks the arrow as used.
  Key = 0;
}

void TRadioButton::DrawMark(int X, int Y) {
  DrawRadioCircle(Canvas(), X, Y,
                  TMarkLook{FChecked ? cbChecked : cbUnchecked, Enabled(), Pressed()});
}

// ---- TGroupBox ----------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  // csAcceptsControls lets other controls be placed inside the box.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 185, 105);
}

// Alt plus the caption's letter moves the focus to the first control inside.
void TGroupBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case CM_TEXTCHANGED:
    Invalidate();
    break;
  case CM_DIALOGCHAR:
    // Acts only when the character is the caption's accelerator and the box can take focus;
    // otherwise the message passes on.
    if (IsAccel(CharCode(Message), Caption()) && CanFocus()) {
      SelectNext(nullptr, true, true);
      Message.Result = 1;
      return;
    }
    inherited::WndProc(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

void TGroupBox::AdjustClientRect(TRect& R) {
  // Reserves a full text line at the top for the caption, then two pixels on every side. For
  // example, a 16-pixel line on a 105-pixel box leaves children from y = 18 to 103.
  R.top += kv::text::GetMetrics(Font()->Spec()).Height;
  InflateRect(&R, -2, -2);
}

// The etched frame starts half a text line down, so the caption sits on its top edge, on a
// patch of the box's own colour eight pixels in.
void TGroupBox::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  const int LineHeight = kv::text::GetMetrics(Font()->Spec()).Height;
  // The frame starts half a line down. For example, a 16-pixel line puts the frame's top at y = 8,
  // level with the caption's middle.
  const int Top = LineHeight / 2;
  C->Brush()->SetColor(clBtnHighlight);
  // The highlight rectangle sits one pixel down and right of the shadow one; drawn in this order
  // they give the etched line.
  C->FrameRect(Rect(1, Top + 1, Client.right, Client.bottom));
  C->Brush()->SetColor(clBtnShadow);
  C->FrameRect(Rect(0, Top, Client.right - 1, Client.bottom - 1));
  const String S = Caption();
  if (S.empty()) return;
  TRect Text = Rect(8, 0, Client.right - 8, LineHeight);
  C->SetFont(Font());
  // Measures the caption from x = 8 so the patch behind it matches the text's width.
  DrawTextA(C->Handle(), S.c_str(), -1, &Text, DT_SINGLELINE | DT_CALCRECT);
  C->Brush()->SetColor(Color());
  // The patch reaches two pixels beyond the text on each side, but stops two pixels short of the
  // right edge, and covers the frame's top line there.
  C->FillRect(Rect(Text.left - 2, 0, std::min<int>(Text.right + 2, Client.right - 2), LineHeight));
  DrawEtchedCaption(C, Font(), S, Rect(8, 0, Client.right - 8, LineHeight), DT_SINGLELINE,
                    Enabled());
}

// ---- Published properties -----------------------------------------------------------------------

void RegisterStdButtons() {
  // The function-local static runs the registration once, however often RegisterStdButtons is
  // called.
  static const bool Done = [] {
    RegisterEnum<TCheckBoxState>("TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"});
    RegisterClass<TButtonControl>().Boolean("TabStop", &TButtonControl::TabStop,
                                            &TButtonControl::SetTabStop, true);
    RegisterClass<TButton>()
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
        .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
        .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0);
    RegisterClass<TMarkButton>().Enum("Alignment", &TMarkButton::Alignment,
                                      &TMarkButton::SetAlignment, taRightJustify);
    RegisterClass<TCheckBox>()
        .Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
        .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
        .Enum("State", &TCheckBox::State, &TCheckBox::SetState, cbUnchecked)
        .Stored([](TCheckBox* C) { return C->State() == cbGrayed; });
    RegisterClass<TRadioButton>()
        .Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false)
        .Boolean("TabStop", &TRadioButton::TabStop, &TRadioButton::SetTabStop, false);
    RegisterClass<TGroupBox>();
    return true;
  }();
  (void)Done;
}

namespace {
// The namespace-scope initializer registers the classes at program start. Later explicit calls
// find the static already set and do nothing.
const bool RegisteredAtStartUp = (RegisterStdButtons(), true);
} // namespace

} // namespace kv
