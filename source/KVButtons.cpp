#include "KVButtons.h"

#include "Forms.h"
#include "TypInfo.h"
#include "Win32.h"

// ---- Captions -------------------------------------------------------------------------------

String PlainCaption(const String& Caption) {
  String Plain;
  if (Caption.empty()) return Plain;
  for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] == '&' && Caption[I + 1] != '&') continue;
    Plain += Caption[I];
  }
  Plain += Caption.back();
  return Plain;
}

// ---- Construction ---------------------------------------------------------------------------

TKVButton::TKVButton(TComponent* AOwner) : TCustomControl(AOwner) {
  FBorderColors = new TKVBorderColors;
  FBorderColors->OnChange = [this](TObject* Sender) { ColorsChanged(Sender); };
  FTextColors = new TKVTextColors;
  FTextColors->OnChange = [this](TObject* Sender) { TextColorsChanged(Sender); };
  Font()->SetColor(FTextColors->Colors()->Color());
  // The face colours are set before anyone listens, so they announce nothing.
  FColors = new TKVMouseColors;
  FColors->SetColor(static_cast<TColor>(0xC0DCC0));
  FColors->SetHoverColor(clBtnFace);
  FColors->SetDownColor(clBtnFace);
  FColors->OnChange = [this](TObject* Sender) { ColorsChanged(Sender); };
  FBuffer = new TBitmap;
  FBuffer->Canvas()->Pen()->SetStyle(psSolid);
  FBuffer->Canvas()->Pen()->SetMode(pmCopy);
  SetHeight(25);
  SetWidth(75);
  FImage = new TBitmap;
  FImage->OnChange = [this](TObject* Sender) { ImageChanged(Sender); };
  FControlStyle.Include(csOpaque);
  SetTabStop(true);
}

TKVButton::~TKVButton() {
  delete FBorderColors;
  delete FTextColors;
  delete FColors;
  delete FBuffer;
  delete FImage;
}

// ---- Properties -----------------------------------------------------------------------------

void TKVButton::SetDefault(bool Value) {
  FDefault = Value;
  if (!HandleAllocated()) return;
  if (TCustomForm* Form = GetParentForm(this))
    Form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Form->ActiveControl()));
}

void TKVButton::SetBorderWidth(int Value) {
  if (Value == FBorderWidth) return;
  if (Value > Width() / 2 - 5 || Value > Height() / 2 - 5) return;
  FBorderWidth = Value;
  Invalidate();
}

void TKVButton::SetFrameLayout(TKVFrameLayout Value) {
  if (Value == FFrameLayout) return;
  FFrameLayout = Value;
  Invalidate();
}

void TKVButton::SetBorderColors(TKVBorderColors* Value) {
  FBorderColors->Assign(Value);
  Invalidate();
}

void TKVButton::SetTextColors(TKVTextColors* Value) {
  FTextColors->Assign(Value);
  Font()->SetColor(Value->Colors()->Color());
  Invalidate();
}

void TKVButton::SetColors(TKVMouseColors* Value) {
  FColors->Assign(Value);
  Invalidate();
}

void TKVButton::SetImage(TBitmap* Value) {
  if (Value != nullptr) {
    FImage->Assign(Value);
    return;
  }
  FImage->SetHeight(0);
  FImage->SetWidth(0);
}

void TKVButton::SetTextStyle(TKVTextStyle Value) {
  if (Value == FTextStyle) return;
  FTextStyle = Value;
  Invalidate();
}

void TKVButton::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TKVButton::SetDropdownMenu(TComponent* Value) {
  if (Value == FDropdownMenu) return;
  if (Value != nullptr && dynamic_cast<IPopupMenu*>(Value) == nullptr)
    throw EInvalidOperation(Format("%s cannot be the drop-down menu of %s: it is no popup menu",
                                   Value->Name().empty() ? Value->ClassName() : Value->Name(),
                                   Name()));
  if (FDropdownMenu != nullptr) FDropdownMenu->RemoveFreeNotification(this);
  FDropdownMenu = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  Invalidate();
}

void TKVButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDropdownMenu) SetDropdownMenu(nullptr);
}

void TKVButton::ColorsChanged(TObject*) {
  Invalidate();
}

// Font.Color and the caption's normal colour are one setting seen from two sides, so each
// follows the other.
void TKVButton::TextColorsChanged(TObject*) {
  Font()->SetColor(FTextColors->Colors()->Color());
  Invalidate();
}

void TKVButton::ImageChanged(TObject*) {
  Invalidate();
}

// ---- Mouse ------------------------------------------------------------------------------------

void TKVButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (!FIsUp) return;
  if (Button == mbLeft) FIsUp = false;
  SetFocus();
  Invalidate();
  if (!FMenuShown && FDropdownMenu != nullptr && Button == mbLeft)
    OpenDropdownMenu(Button, Shift, X, Y);
}

// The menu opens at the bottom-left corner and runs its own loop; the press that opened it
// ends when it closes, without a click.
void TKVButton::OpenDropdownMenu(TMouseButton Button, TShiftState Shift, int X, int Y) {
  auto* Menu = dynamic_cast<IPopupMenu*>(FDropdownMenu);
  const TPoint Corner = ClientToScreen(Point(0, Height()));
  FMenuShown = true;
  Menu->SetPopupComponent(this);
  const std::weak_ptr<int> Alive = FLifeToken;
  Menu->Popup(Corner.x, Corner.y);
  if (Alive.expired()) return;
  MouseUp(Button, Shift, X, Y);
  FControlState.Exclude(csLButtonDown);
}

void TKVButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (FClickPending) {
    FClickPending = false;
    return;
  }
  if (FIsUp) return;
  FIsUp = true;
  Invalidate();
}

// Handlers often open dialogs or close the form, so the released look is put on the screen
// before OnClick runs.
void TKVButton::Click() {
  FClickPending = true;
  FIsUp = true;
  Invalidate();
  const std::weak_ptr<int> Alive = FLifeToken;
  Application->ProcessMessages();
  if (Alive.expired()) return;
  inherited::Click();
}

// Dragging off a held button releases it and dragging back on presses it again; the hover
// look itself is decided when painting, so crossing only repaints when that look is now wrong.
void TKVButton::CMMouseEnter(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.LParam != 0) return; // a child's crossing on its way up
  if (FControlState.Contains(csLButtonDown)) MouseDown(mbLeft, {ssLeft}, 0, 0);
  if (!FMouseInside) Invalidate();
  if (OnMouseEnter) OnMouseEnter(this);
}

void TKVButton::CMMouseLeave(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.LParam != 0) return;
  if (FControlState.Contains(csLButtonDown)) MouseUp(mbLeft, {ssLeft}, 0, 0);
  if (FMouseInside) Invalidate();
  if (OnMouseLeave) OnMouseLeave(this);
}

// ---- Keyboard and focus -------------------------------------------------------------------------

void TKVButton::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  if (Key == '\r') Click();
}

void TKVButton::CMDialogKey(TMessage& Message) {
  const Word Key = CharCode(Message);
  const bool Mine = (Key == VK_RETURN && FDefaultActive) || (Key == VK_ESCAPE && FCancel);
  if (Mine && KeyDataToShiftState(KeyData(Message)).Empty() && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  inherited::WndProc(Message);
}

void TKVButton::CMDialogChar(TMessage& Message) {
  if (IsAccel(CharCode(Message), Caption()) && Enabled()) {
    Click();
    Message.Result = 1;
    return;
  }
  inherited::WndProc(Message);
}

// Enter belongs to the focused button while a button has the focus, and otherwise to every
// button whose Default is set.
void TKVButton::CMFocusChanged(TMessage& Message) {
  const auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
  if (dynamic_cast<const TKVButton*>(Sender) != nullptr)
    FDefaultActive = Sender == this;
  else
    FDefaultActive = FDefault;
  Invalidate();
  inherited::WndProc(Message);
}

void TKVButton::WMFocus(TMessage& Message) {
  inherited::WndProc(Message);
  if (!ComponentState().Contains(csDesigning)) Invalidate();
}

void TKVButton::CMFontChanged(TMessage& Message) {
  inherited::WndProc(Message);
  FTextColors->Colors()->SetColor(Font()->Color());
  Invalidate();
}

void TKVButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    WMFocus(Message);
    break;
  case WM_ERASEBKGND:
    // Paint covers every pixel; erasing first would only flicker.
    Message.Result = 0;
    break;
  case CM_MOUSEENTER:
    CMMouseEnter(Message);
    break;
  case CM_MOUSELEAVE:
    CMMouseLeave(Message);
    break;
  case CM_TEXTCHANGED:
  case CM_ENABLEDCHANGED:
    inherited::WndProc(Message);
    Invalidate();
    break;
  case CM_DIALOGKEY:
    CMDialogKey(Message);
    break;
  case CM_DIALOGCHAR:
    CMDialogChar(Message);
    break;
  case CM_FOCUSCHANGED:
    CMFocusChanged(Message);
    break;
  case CM_FONTCHANGED:
    CMFontChanged(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

// ---- Painting -----------------------------------------------------------------------------------

TColor TKVButton::StateColor(const TKVMouseColors* Colors) const {
  if (!FIsUp) return Colors->DownColor();
  if (FMouseInside && FShowHoverColors) return Colors->HoverColor();
  return Colors->Color();
}

// Whether the cursor lies on the button now, by its place on the screen.
bool TKVButton::CursorInside() const {
  const auto ToScreen = [this](int X, int Y) {
    return Parent() != nullptr ? Parent()->ClientToScreen(Point(X, Y)) : Point(X, Y);
  };
  const TPoint TopLeft = ToScreen(Left(), Top());
  const TPoint BottomRight = ToScreen(Left() + Width(), Top() + Height());
  const RECT OnScreen{TopLeft.x, TopLeft.y, BottomRight.x, BottomRight.y};
  POINT Cursor{};
  GetCursorPos(&Cursor);
  return PtInRect(&OnScreen, Cursor) != 0;
}

// Face, arrow and frame of the current state, then picture, caption and focus; the screen
// is touched once, by the copy at the end.
void TKVButton::Paint() {
  PrepareBuffer();
  DecideHover();
  PaintFaceIn(StateColor(FColors));
  if (FDropdownMenu != nullptr) PaintDropdownArrow();
  PaintFrame();
  PaintImage();
  PaintCaption(FIsUp ? 0 : 1);
  PresentBuffer();
}

void TKVButton::PrepareBuffer() {
  FBuffer->Canvas()->SetFont(Font());
  FBuffer->SetSize(Width(), Height());
}

// Hover is decided from where the cursor is now, not from the crossing messages, which a
// press or a modal loop may have kept from the button. A pressed button keeps the last answer.
void TKVButton::DecideHover() {
  if (FIsUp) FMouseInside = CursorInside();
}

void TKVButton::PresentBuffer() {
  TCanvas* C = FBuffer->Canvas();
  if (!ComponentState().Contains(csDesigning) && FShowFocus && Focused())
    C->DrawFocusRect(Rect(2, 2, Width() - 2, Height() - 2));
  BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), C->Handle(), 0, 0, SRCCOPY);
  if (FIsUp) FMenuShown = false;
}

// Pressed: one ring set the other way round, shadow on top. Hovered: the full frame, unless a
// flat frame is to stay flat. Normal: light and shadow rings, and for the full frame a dark
// outer bottom-right edge over the outermost ring.
void TKVButton::PaintFrame() {
  TCanvas* C = FBuffer->Canvas();
  TRect Ring = Rect(0, 0, Width(), Height());
  const TKVBorderColors* B = FBorderColors;
  if (!FIsUp) {
    Frame3D(C, Ring, B->ShadowColors()->DownColor(), B->LightColors()->DownColor(), FBorderWidth);
    return;
  }
  if (FMouseInside && FShowHoverColors) {
    if ((FShowHoverFrame && FFrameLayout == flFlat) || FFrameLayout == flNormal) {
      Frame3D(C, Ring, B->LightColors()->HoverColor(), B->DkShadowColors()->HoverColor(),
              FBorderWidth);
      PaintInnerShadowLine(B->ShadowColors()->HoverColor());
    } else {
      Frame3D(C, Ring, B->LightColors()->HoverColor(), B->ShadowColors()->HoverColor(),
              FBorderWidth);
    }
    return;
  }
  Frame3D(C, Ring, B->LightColors()->Color(), B->ShadowColors()->Color(), FBorderWidth);
  if (FFrameLayout != flNormal) return;
  const TRect CR = ClientRect();
  C->Pen()->SetColor(B->DkShadowColors()->Color());
  C->MoveTo(CR.left, CR.bottom - 1);
  C->LineTo(CR.right - 1, CR.bottom - 1);
  C->LineTo(CR.right - 1, CR.top - 1);
  PaintInnerShadowLine(B->ShadowColors()->Color());
}

// The shadow along the bottom and right just inside the frame's width.
void TKVButton::PaintInnerShadowLine(TColor Color) {
  TCanvas* C = FBuffer->Canvas();
  const TRect CR = ClientRect();
  const int BW = FBorderWidth;
  C->Pen()->SetColor(Color);
  C->MoveTo(CR.left + BW, CR.bottom - 1 - BW);
  C->LineTo(CR.right - 1 - BW, CR.bottom - 1 - BW);
  C->LineTo(CR.right - 1 - BW, CR.top - 1 + BW);
}

// System colours are resolved here, so the face follows the colour scheme.
void TKVButton::PaintFaceIn(TColor Color) {
  const std::uint32_t RGBValue = ColorToRGB(Color);
  PaintFace(GetRValue(RGBValue), GetGValue(RGBValue), GetBValue(RGBValue));
}

void TKVButton::PaintFace(Byte Red, Byte Green, Byte Blue) {
  TCanvas* C = FBuffer->Canvas();
  C->Pen()->SetStyle(psClear);
  C->Pen()->SetMode(pmCopy);
  C->Brush()->SetColor(static_cast<TColor>(RGB(Red, Green, Blue)));
  C->FillRect(Rect(0, 0, FBuffer->Width() + 2, FBuffer->Height() + 2));
  C->Pen()->SetStyle(psSolid);
}

// The picture stays where it is while the button is pressed.
void TKVButton::PaintImage() {
  TCanvas* C = FBuffer->Canvas();
  C->Pen()->SetStyle(psClear);
  C->Pen()->SetMode(pmCopy);
  C->Draw((FBuffer->Width() - FImage->Width()) / 2, (FBuffer->Height() - FImage->Height()) / 2,
          FImage);
  C->Pen()->SetStyle(psSolid);
}

// A small triangle pointing down near the right edge, always in the normal text colour.
void TKVButton::PaintDropdownArrow() {
  TCanvas* C = FBuffer->Canvas();
  const int W = Width();
  const int Y0 = (Height() - 4) / 2;
  C->Pen()->SetColor(FTextColors->Colors()->Color());
  C->Brush()->SetColor(FTextColors->Colors()->Color());
  C->Brush()->SetStyle(bsSolid);
  C->Polygon({Point(W - 14, Y0), Point(W - 8, Y0), Point(W - 11, Y0 + 3)});
}

void TKVButton::PaintCaption(int DownOffset) {
  FPlainCaption = PlainCaption(Caption());
  FCaptionShift = FDropdownMenu != nullptr ? -6 : 0;
  if (!Enabled()) return PaintLoweredCaption(DownOffset);
  switch (FTextStyle) {
  case tsNone:
    return PaintPlainCaption(DownOffset);
  case tsRaised:
  case tsHeavyRaised:
    return PaintRaisedCaption(DownOffset);
  case tsLowered:
  case tsHeavyLowered:
    return PaintLoweredCaption(DownOffset);
  case tsShadow:
    return PaintShadowCaption(DownOffset);
  }
}

// Where the main text goes. The drop-down arrow's shift moves centred and right-aligned
// captions only; a left-aligned one starts well clear of the arrow anyway.
TKVButton::TCaptionPlace TKVButton::CaptionPlace(int DownOffset) {
  TCanvas* C = FBuffer->Canvas();
  const int W = FBuffer->Width();
  const int TH = C->TextHeight(Caption());
  const int TW = C->TextWidth(FPlainCaption);
  const int Y = (FBuffer->Height() - TH) / 2 + DownOffset;
  switch (FAlignment) {
  case taLeftJustify:
    return {2 + DownOffset, Y, DT_LEFT};
  case taRightJustify:
    return {W - TW - 8 + DownOffset + FCaptionShift, Y, DT_RIGHT};
  case taCenter:
    break;
  }
  return {(W - TW) / 2 + DownOffset + FCaptionShift, Y, DT_CENTER};
}

// One copy of the caption: its box is measured from the plain caption at the copy's place,
// then the caption itself is drawn into that box, accelerator underline included.
void TKVButton::CaptionPass(const TCaptionPlace& Place, int Offset, TColor Color,
                            UINT MeasureFormat, UINT DrawFormat) {
  TCanvas* C = FBuffer->Canvas();
  C->Font()->SetColor(Color);
  RECT Box{Place.X + Offset, Place.Y + Offset, 0, 0};
  DrawTextA(C->Handle(), FPlainCaption.c_str(), -1, &Box, MeasureFormat | DT_CALCRECT);
  const String Text = Caption();
  DrawTextA(C->Handle(), Text.c_str(), -1, &Box, DrawFormat);
}

void TKVButton::PaintPlainCaption(int DownOffset) {
  TCanvas* C = FBuffer->Canvas();
  C->Brush()->SetStyle(bsClear);
  CaptionPass(CaptionPlace(DownOffset), 0, StateColor(FTextColors->Colors()));
  C->Brush()->SetStyle(bsSolid);
}

void TKVButton::PaintRaisedCaption(int DownOffset) {
  TCanvas* C = FBuffer->Canvas();
  C->Brush()->SetStyle(bsClear);
  const TCaptionPlace Place = CaptionPlace(DownOffset);
  CaptionPass(Place, -1, StateColor(FTextColors->LightColors()));
  if (FTextStyle == tsHeavyRaised)
    CaptionPass(Place, 1, StateColor(FTextColors->ShadowColors()), 0, DT_CENTER);
  CaptionPass(Place, 0, StateColor(FTextColors->Colors()));
  C->Brush()->SetStyle(bsSolid);
}

// Also the caption of every disabled button: the light copy below and right of the text in
// the disabled colour.
void TKVButton::PaintLoweredCaption(int DownOffset) {
  TCanvas* C = FBuffer->Canvas();
  C->Brush()->SetStyle(bsClear);
  const TCaptionPlace Place = CaptionPlace(DownOffset);
  if (FTextStyle == tsHeavyLowered) CaptionPass(Place, -1, StateColor(FTextColors->ShadowColors()));
  CaptionPass(Place, 1, StateColor(FTextColors->LightColors()));
  CaptionPass(Place, 0,
              Enabled() ? StateColor(FTextColors->Colors()) : FTextColors->DisabledColor());
  C->Brush()->SetStyle(bsSolid);
}

// A shadowed caption as the labels draw it: the shadow copy one pixel right and down (the
// labels' default shadow indent; a button has no indent of its own to publish), then the
// text. Without it an enabled tsShadow button would show no caption at all, which nobody
// choosing a text style expects.
void TKVButton::PaintShadowCaption(int DownOffset) {
  TCanvas* C = FBuffer->Canvas();
  C->Brush()->SetStyle(bsClear);
  const TCaptionPlace Place = CaptionPlace(DownOffset);
  CaptionPass(Place, 1, StateColor(FTextColors->ShadowColors()));
  CaptionPass(Place, 0, StateColor(FTextColors->Colors()));
  C->Brush()->SetStyle(bsSolid);
}

// ---- Published properties -------------------------------------------------------------------

namespace {

bool RegisterOnce() {
  using B = TKVButton;
  RegisterClass<B>()
      .Boolean("Cancel", &B::Cancel, &B::SetCancel, false)
      .Boolean("Default", &B::Default, &B::SetDefault, false)
      .Integer("BorderWidth", &B::BorderWidth, &B::SetBorderWidth, 1)
      .Enum("FrameLayout", &B::FrameLayout, &B::SetFrameLayout, flFlat)
      .Nested("BorderColors", &B::BorderColors, &B::SetBorderColors)
      .Nested("TextColors", &B::TextColors, &B::SetTextColors)
      .Nested("Colors", &B::Colors, &B::SetColors)
      .Nested("Image", &B::Image, &B::SetImage)
      .Boolean("ShowFocus", &B::ShowFocus, &B::SetShowFocus, true)
      .Boolean("ShowHoverColors", &B::ShowHoverColors, &B::SetShowHoverColors, true)
      .Boolean("ShowHoverFrame", &B::ShowHoverFrame, &B::SetShowHoverFrame, true)
      .Enum("TextStyle", &B::TextStyle, &B::SetTextStyle, tsRaised)
      .Enum("Alignment", &B::Alignment, &B::SetAlignment, taCenter)
      .Event("OnMouseEnter", &B::OnMouseEnter)
      .Event("OnMouseLeave", &B::OnMouseLeave)
      .Component("DropdownMenu", &B::DropdownMenu, &B::SetDropdownMenu);
  return true;
}

} // namespace

void RegisterKVButtons() {
  static const bool Done = RegisterOnce();
  (void)Done;
}

namespace {
const bool RegisteredAtStartUp = (RegisterKVButtons(), true);
} // namespace
