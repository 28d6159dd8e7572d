#include "KVButtons.h"

#include "Forms.h"
#include "TypInfo.h"
#include "Win32.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

// ---- Captions -------------------------------------------------------------------------------

namespace kv {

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

namespace {

// The colour sets of a button that nobody has asked for yet. They are made once and never
// freed, so painting can read them at any time.
const TKVTextColors& DefaultTextColors() {
  static const TKVTextColors* const Defaults = new TKVTextColors;
  return *Defaults;
}

const TKVBorderColors& DefaultBorderColors() {
  static const TKVBorderColors* const Defaults = new TKVBorderColors;
  return *Defaults;
}

} // namespace

// The frame and text colour sets are made when first asked for: most buttons of a large form
// keep the defaults, and the sets with their nested colours would be a third of each button.
TKVButton::TKVButton(TComponent* AOwner) : TCustomControl(AOwner) {
  Font()->SetColor(DefaultTextColors().Colors()->Color());
  // The face colours are set before anyone listens, so they announce nothing.
  FColors = new TKVMouseColors;
  FColors->SetColor(static_cast<TColor>(0xC0DCC0));
  FColors->SetHoverColor(clBtnFace);
  FColors->SetDownColor(clBtnFace);
  FColors->OnChange = [this](TObject* Sender) { ColorsChanged(Sender); };
  SetHeight(25);
  SetWidth(75);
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
  StoreDefault(Value);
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

TKVBorderColors* TKVButton::BorderColors() const {
  if (FBorderColors == nullptr) {
    FBorderColors = new TKVBorderColors;
    FBorderColors->OnChange = [this](TObject* Sender) {
      const_cast<TKVButton*>(this)->ColorsChanged(Sender);
    };
  }
  return FBorderColors;
}

TKVTextColors* TKVButton::TextColors() const {
  if (FTextColors == nullptr) {
    FTextColors = new TKVTextColors;
    // The caption's normal colour is the font's, as CMFontChanged keeps it.
    FTextColors->Colors()->SetColor(Font()->Color());
    FTextColors->OnChange = [this](TObject* Sender) {
      const_cast<TKVButton*>(this)->TextColorsChanged(Sender);
    };
  }
  return FTextColors;
}

const TKVTextColors* TKVButton::PaintedTextColors() const {
  return FTextColors != nullptr ? FTextColors : &DefaultTextColors();
}

const TKVBorderColors* TKVButton::PaintedBorderColors() const {
  return FBorderColors != nullptr ? FBorderColors : &DefaultBorderColors();
}

void TKVButton::SetBorderColors(TKVBorderColors* Value) {
  BorderColors()->Assign(Value);
  Invalidate();
}

void TKVButton::SetTextColors(TKVTextColors* Value) {
  TextColors()->Assign(Value);
  Font()->SetColor(Value->Colors()->Color());
  Invalidate();
}

void TKVButton::SetColors(TKVMouseColors* Value) {
  FColors->Assign(Value);
  Invalidate();
}

TBitmap* TKVButton::Image() const {
  // Few buttons have a picture, so the bitmap is made when someone first asks for it.
  if (FImage == nullptr) {
    FImage = new TBitmap;
    FImage->OnChange = [this](TObject* Sender) {
      const_cast<TKVButton*>(this)->ImageChanged(Sender);
    };
  }
  return FImage;
}

void TKVButton::SetImage(TBitmap* Value) {
  if (Value != nullptr) {
    Image()->Assign(Value);
    return;
  }
  Image()->SetHeight(0);
  Image()->SetWidth(0);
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
  Font()->SetColor(TextColors()->Colors()->Color());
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
  if (Button == mbLeft) PressStarted();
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
  const TControlWatch Alive(this);
  Menu->Popup(Corner.x, Corner.y);
  if (Alive.Get() == nullptr) return;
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
  const TControlWatch Alive(this);
  Application->ProcessMessages();
  if (Alive.Get() == nullptr) return;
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

void TKVButton::CMDialogChar(TMessage& Message) {
  if (IsAccel(CharCode(Message), Caption()) && Enabled()) {
    Click();
    Message.Result = 1;
    return;
  }
  inherited::WndProc(Message);
}

void TKVButton::WMFocus(TMessage& Message) {
  inherited::WndProc(Message);
  if (!ComponentState().Contains(csDesigning)) Invalidate();
}

void TKVButton::CMFontChanged(TMessage& Message) {
  inherited::WndProc(Message);
  // Text colours not made yet are the defaults, whose caption colour a font of the default
  // colour already matches.
  if (FTextColors != nullptr || Font()->Color() != DefaultTextColors().Colors()->Color())
    TextColors()->Colors()->SetColor(Font()->Color());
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
    if (!DialogKey(this, Message)) inherited::WndProc(Message);
    break;
  case CM_DIALOGCHAR:
    CMDialogChar(Message);
    break;
  case CM_FOCUSCHANGED:
    // Every focus change repaints, whether or not Enter moved.
    FocusChanged(this, Message);
    Invalidate();
    inherited::WndProc(Message);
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
  PaintOverFace();
}

void TKVButton::PaintOverFace() {
  if (FDropdownMenu != nullptr) PaintDropdownArrow();
  FBuffer->Canvas()->Brush()->SetStyle(bsClear);
  PaintFrame();
  PaintImage();
  PaintCaption(FIsUp ? 0 : 1);
  PresentBuffer();
}

void TKVButton::PrepareBuffer() {
  // Most buttons of a large form are never painted, so the off-screen bitmap waits for the
  // first paint.
  if (FBuffer == nullptr) {
    FBuffer = new TBitmap;
    FBuffer->Canvas()->Pen()->SetStyle(psSolid);
    FBuffer->Canvas()->Pen()->SetMode(pmCopy);
  }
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
  const TKVBorderColors* B = PaintedBorderColors();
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
  if (FImage != nullptr)
    C->Draw((FBuffer->Width() - FImage->Width()) / 2, (FBuffer->Height() - FImage->Height()) / 2,
            FImage);
  C->Pen()->SetStyle(psSolid);
}

// A small triangle pointing down near the right edge, always in the normal text colour.
void TKVButton::PaintDropdownArrow() {
  TCanvas* C = FBuffer->Canvas();
  const int W = Width();
  const int Y0 = (Height() - 4) / 2;
  C->Pen()->SetColor(PaintedTextColors()->Colors()->Color());
  C->Brush()->SetColor(PaintedTextColors()->Colors()->Color());
  C->Brush()->SetStyle(bsSolid);
  C->Polygon({Point(W - 14, Y0), Point(W - 8, Y0), Point(W - 11, Y0 + 3)});
}

void TKVButton::PaintCaption(int DownOffset) {
  FPlainCaption = PlainCaption(Caption());
  FCaptionShift = FDropdownMenu != nullptr ? -6 : 0;
  // An empty caption shows nothing in any style, so its text passes are not laid out at all.
  if (Caption().empty()) return;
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
  CaptionPass(CaptionPlace(DownOffset), 0, StateColor(PaintedTextColors()->Colors()));
  C->Brush()->SetStyle(bsSolid);
}

void TKVButton::PaintRaisedCaption(int DownOffset) {
  TCanvas* C = FBuffer->Canvas();
  C->Brush()->SetStyle(bsClear);
  const TCaptionPlace Place = CaptionPlace(DownOffset);
  CaptionPass(Place, -1, StateColor(PaintedTextColors()->LightColors()));
  if (FTextStyle == tsHeavyRaised)
    CaptionPass(Place, 1, StateColor(PaintedTextColors()->ShadowColors()), 0, DT_CENTER);
  CaptionPass(Place, 0, StateColor(PaintedTextColors()->Colors()));
  C->Brush()->SetStyle(bsSolid);
}

// Also the caption of every disabled button: the light copy below and right of the text in
// the disabled colour.
void TKVButton::PaintLoweredCaption(int DownOffset) {
  TCanvas* C = FBuffer->Canvas();
  C->Brush()->SetStyle(bsClear);
  const TCaptionPlace Place = CaptionPlace(DownOffset);
  if (FTextStyle == tsHeavyLowered)
    CaptionPass(Place, -1, StateColor(PaintedTextColors()->ShadowColors()));
  CaptionPass(Place, 1, StateColor(PaintedTextColors()->LightColors()));
  CaptionPass(Place, 0,
              Enabled() ? StateColor(PaintedTextColors()->Colors())
                        : PaintedTextColors()->DisabledColor());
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
  CaptionPass(Place, 1, StateColor(PaintedTextColors()->ShadowColors()));
  CaptionPass(Place, 0, StateColor(PaintedTextColors()->Colors()));
  C->Brush()->SetStyle(bsSolid);
}

// ---- Gradient button ----------------------------------------------------------------------------

TKVGradButton::TKVGradButton(TComponent* AOwner) : TKVButton(AOwner) {
  FGradient = new TKVGradient;
  FGradient->OnChange = [this](TObject* Sender) { ColorsChanged(Sender); };
}

TKVGradButton::~TKVGradButton() {
  delete FGradient;
}

void TKVGradButton::SetGradient(TKVGradient* Value) {
  FGradient->Assign(Value);
  Invalidate();
}

void TKVGradButton::SetSwapColors(bool Value) {
  FSwapColors = Value;
}

// ---- Gradient button: pressing ------------------------------------------------------------------

// A left press shows the ramp reversed by exchanging the published colours themselves, so code
// that reads them during the press sees them exchanged. A right or middle press does not make
// the button pressed, so it leaves the colours alone too.
void TKVGradButton::PressStarted() {
  if (!FSwapColors || FGradient->Style() == gsNone) return;
  ExchangeColors();
  FColorsExchanged = true;
}

// Whatever SwapColors and Style say by now, the colours go back exactly when the press
// exchanged them: a handler that changes either during the press must not leave the ramp
// reversed for good.
void TKVGradButton::RestoreColors() {
  if (!FColorsExchanged) return;
  FColorsExchanged = false;
  ExchangeColors();
}

void TKVGradButton::ExchangeColors() {
  const TColor Begin = FGradient->BeginColor();
  FGradient->SetBeginColor(FGradient->EndColor());
  FGradient->SetEndColor(Begin);
}

// A release that ends a press without a click (outside the button, dragging off it, the
// drop-down menu closing) puts the colours back; after a click the release only clears the
// pending mark.
void TKVGradButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const bool EndsPressWithoutClick = !FClickPending && !FIsUp;
  TKVButton::MouseUp(Button, Shift, X, Y);
  if (EndsPressWithoutClick) RestoreColors();
}

// A click from the keyboard finds the button released and nothing exchanged.
void TKVGradButton::Click() {
  RestoreColors();
  TKVButton::Click();
}

// ---- Gradient button: presets
// ---------------------------------------------------------------------

namespace {

// One named look: the members it sets, in the order they are set. Members a look leaves alone
// are empty.
struct TPresetLook {
  std::optional<TSize> Size;
  TColor DisabledText;
  std::optional<std::array<TColor, 3>> Face; // Color, HoverColor, DownColor
  std::optional<TColor> BeginColor, EndColor;
  int FontSize;
  const char* FontName;
  TColor FontColor;
  TFontStyles FontStyle;
  TKVGradientStyle Style;
  TKVTextStyle TextStyle;
  std::optional<bool> SwapColors;
  bool FlatFrameWithoutHoverFrame;
  std::optional<TColor> TextLight, TextShadow;
  TColor BorderLight, BorderShadow;
  std::optional<TColor> BorderLightHover, BorderShadowHover;
};

constexpr TColor C(std::uint32_t BGR) {
  return static_cast<TColor>(BGR);
}

// GoldCoast to Encarta; None, Select and AOL set nothing.
const TPresetLook PresetLooks[] = {
    {{},
     C(0x00BBBB),
     {},
     C(0x00FFFF),
     C(0x008080),
     10,
     "Arial",
     C(0x00BBBB),
     {fsBold},
     gsVertical,
     tsHeavyRaised,
     {},
     false,
     C(0xBFFFFF),
     C(0x007171),
     C(0xB3FFFF),
     C(0x616161),
     {},
     {}},
    {{},
     C(0x008080),
     {},
     C(0x000000),
     C(0x00FF00),
     8,
     "Courier",
     C(0x008000),
     {},
     gsRectangle,
     tsRaised,
     {},
     false,
     C(0xACFFAC),
     C(0x004000),
     clBtnHighlight,
     clBtnShadow,
     {},
     {}},
    {{},
     C(0x808080),
     {},
     C(0xCECECE),
     C(0x5F5F5F),
     10,
     "Times New Roman",
     C(0x000000),
     {fsBold},
     gsVertical,
     tsHeavyLowered,
     {},
     false,
     clBtnHighlight,
     clBtnShadow,
     C(0xFFFFFF),
     C(0x000000),
     {},
     {}},
    {{},
     C(0x808080),
     {},
     C(0x00FFFF),
     C(0x0000FF),
     8,
     "MS Sans Serif",
     C(0x000040),
     {fsBold},
     gsHorizontal,
     tsHeavyRaised,
     {},
     false,
     C(0xCFE7E6),
     C(0x0058B0),
     clBtnHighlight,
     clBtnShadow,
     {},
     {}},
    {{},
     C(0x008080),
     {},
     C(0xCEFFFF),
     C(0x92C2C2),
     9,
     "Verdana",
     C(0x000080),
     {},
     gsElliptic,
     tsNone,
     false,
     false,
     C(0xEFFFFF),
     C(0x92C2C2),
     C(0xEFFFFF),
     C(0x92C2C2),
     {},
     {}},
    {TSize{86, 22},
     clBtnFace,
     std::array{clBtnFace, C(0x0ABED8), C(0x0ABED8)},
     {},
     {},
     8,
     "Arial",
     C(0x000000),
     {},
     gsNone,
     tsNone,
     {},
     true,
     {},
     {},
     C(0x828F99),
     C(0x828F99),
     C(0xEDF4F8),
     C(0x4F4F4F)},
};

} // namespace

// A preset is a designer's shortcut: at run time the members it set come from the form
// description like any others, so the property does nothing there and keeps reading None.
void TKVGradButton::SetPresets(TKVPreset Value) {
  if (!ComponentState().Contains(csDesigning)) return;
  if (static_cast<int>(Value) > static_cast<int>(TKVPreset::AOL)) return;
  ApplyPreset(Value);
  FPresets = Value;
  Invalidate();
}

// Font members go through the font, and every font change copies the font colour into the
// caption colour, so the caption ends in the look's font colour.
void TKVGradButton::ApplyPreset(TKVPreset Value) {
  const int Index = static_cast<int>(Value) - static_cast<int>(TKVPreset::GoldCoast);
  if (Index < 0 || Index >= static_cast<int>(std::size(PresetLooks))) return;
  const TPresetLook& L = PresetLooks[Index];
  if (L.Size) {
    SetHeight(L.Size->cy);
    SetWidth(L.Size->cx);
  }
  TextColors()->SetDisabledColor(L.DisabledText);
  if (L.Face) {
    Colors()->SetColor((*L.Face)[0]);
    Colors()->SetHoverColor((*L.Face)[1]);
    Colors()->SetDownColor((*L.Face)[2]);
  }
  if (L.BeginColor) FGradient->SetBeginColor(*L.BeginColor);
  if (L.EndColor) FGradient->SetEndColor(*L.EndColor);
  Font()->SetSize(L.FontSize);
  Font()->SetName(L.FontName);
  Font()->SetColor(L.FontColor);
  Font()->SetStyle(L.FontStyle);
  FGradient->SetStyle(L.Style);
  SetTextStyle(L.TextStyle);
  if (L.SwapColors) FSwapColors = *L.SwapColors;
  if (L.FlatFrameWithoutHoverFrame) {
    SetFrameLayout(flFlat);
    SetShowHoverColors(true);
    SetShowHoverFrame(false);
  }
  if (L.TextLight) TextColors()->LightColors()->SetColor(*L.TextLight);
  if (L.TextShadow) TextColors()->ShadowColors()->SetColor(*L.TextShadow);
  BorderColors()->LightColors()->SetColor(L.BorderLight);
  BorderColors()->ShadowColors()->SetColor(L.BorderShadow);
  if (L.BorderLightHover) BorderColors()->LightColors()->SetHoverColor(*L.BorderLightHover);
  if (L.BorderShadowHover) BorderColors()->ShadowColors()->SetHoverColor(*L.BorderShadowHover);
}

// ---- Gradient button: painting
// --------------------------------------------------------------------

// The plain button's paint with another face: the ramp, or for gsNone the plain colour of the
// state. Hovering never changes a ramp; only the frame shows it.
void TKVGradButton::Paint() {
  PrepareBuffer();
  PaintGradientFace();
  DecideHover();
  if (FGradient->Style() == gsNone) PaintFaceIn(StateColor(Colors()));
  PaintOverFace();
}

// At a device scale above 1 the ramp is worked out for the device pixels, not the logical ones:
// it is painted at scale 1 on a bitmap of the face's device size, whose pixels then go one to
// one onto the buffer's. The buffer's canvas is left with the pen and brush the ramp leaves, as
// painting on it directly would leave them.
void TKVGradButton::PaintGradientFace() {
  using TFill = void (TKVGradButton::*)(TBitmap*, const TRamp&);
  static constexpr TFill Fills[] = {&TKVGradButton::PaintHorizontalGradient,
                                    &TKVGradButton::PaintVerticalGradient,
                                    &TKVGradButton::PaintEllipticGradient,
                                    &TKVGradButton::PaintRectangleGradient,
                                    &TKVGradButton::PaintVertCenterGradient,
                                    &TKVGradButton::PaintHorizCenterGradient,
                                    &TKVGradButton::PaintLeftTopGradient,
                                    &TKVGradButton::PaintRightTopGradient,
                                    &TKVGradButton::PaintLeftTopRightBottomGradient,
                                    &TKVGradButton::PaintRightTopLeftBottomGradient};
  const auto Style = static_cast<std::size_t>(FGradient->Style());
  if (Style >= std::size(Fills)) return; // gsNone
  const std::uint32_t Begin = ColorToRGB(FGradient->BeginColor());
  const std::uint32_t End = ColorToRGB(FGradient->EndColor());
  const int R0 = GetRValue(Begin), G0 = GetGValue(Begin), B0 = GetBValue(Begin);
  const TRamp Ramp{R0, G0, B0, GetRValue(End) - R0, GetGValue(End) - G0, GetBValue(End) - B0};
  const int Scale = FBuffer->DeviceScale();
  if (Scale == 1) {
    (this->*Fills[Style])(FBuffer, Ramp);
    return;
  }
  TBitmap Face;
  Face.SetSize(FBuffer->Width() * Scale, FBuffer->Height() * Scale, 1);
  TCanvas* Target = FBuffer->Canvas();
  Face.Canvas()->Pen()->Assign(Target->Pen());
  Face.Canvas()->Brush()->Assign(Target->Brush());
  (this->*Fills[Style])(&Face, Ramp);
  Target->StretchDraw(Rect(0, 0, FBuffer->Width(), FBuffer->Height()), &Face);
  Target->Pen()->Assign(Face.Canvas()->Pen());
  Target->Brush()->Assign(Face.Canvas()->Brush());
}

int TKVGradButton::MulDivTrunc(int Number, int Multiplier, int Divisor) {
  if (Divisor == 0) return 0;
  return static_cast<int>(static_cast<std::int64_t>(Number) * Multiplier / Divisor);
}

// Each channel wraps to one byte; within 0..D it stays between the begin and the end value.
TColor TKVGradButton::TRamp::Band(int I, int D) const {
  const auto Channel = [&](int Start, int Delta) {
    return static_cast<Byte>(Start + MulDivTrunc(I, Delta, D));
  };
  return static_cast<TColor>(RGB(Channel(R0, DR), Channel(G0, DG), Channel(B0, DB)));
}

namespace {

// A rectangle given along and across the direction of a ramp: for a ramp that runs down, the
// along edges are the top and bottom.
TRect Oriented(bool RunsDown, int AlongFrom, int AlongTo, int AcrossFrom, int AcrossTo) {
  return RunsDown ? Rect(AcrossFrom, AlongFrom, AcrossTo, AlongTo)
                  : Rect(AlongFrom, AcrossFrom, AlongTo, AcrossTo);
}

// The ramps fill their bands straight into the off-screen buffer's context: the canvas would
// select its whole pen, brush and font state again for every band, which costs more than a thin
// band's fill. Nothing watches the buffer's changes, and the canvas is left with the last band's
// colour as its brush, as band-by-band canvas fills would leave it.
class TBandFiller {
public:
  explicit TBandFiller(TCanvas* C) : FCanvas(C), FContext(C->Handle()), FBrush(FContext->Brush) {}
  ~TBandFiller() {
    if (FFilled) FCanvas->Brush()->SetColor(FLast);
  }
  TBandFiller(const TBandFiller&) = delete;
  TBandFiller& operator=(const TBandFiller&) = delete;

  // As a canvas brush does, taking a colour makes the brush solid.
  void SetColor(TColor Color) {
    FLast = Color;
    FBrush.Color = ColorToRGB(Color);
    FBrush.Style = kv::BrushStyle::Solid;
    FFilled = true;
  }
  void Fill(const TRect& R) { kv::FillRect(FContext, &R, &FBrush); }

private:
  TCanvas* FCanvas;
  HDC FContext;
  kv::DeviceContext::BrushState FBrush;
  TColor FLast = clNone;
  bool FFilled = false;
};

// 256 strips side by side: strip I covers I/256 to (I + 1)/256 of the length, so on a face
// narrower than 256 pixels some strips are empty and the last one always shows. Empty strips
// paint nothing, so they are passed over before their colour is even worked out: a 25-pixel face
// takes 25 fills, not 256.
template <class BandColor>
void PaintStrips(TCanvas* C, const BandColor& Band, bool RunsDown, int Length, int Breadth) {
  TBandFiller Filler(C);
  for (int I = 0; I <= 255; ++I) {
    const int From = static_cast<int>(std::int64_t{I} * Length / 256);
    const int To = static_cast<int>(std::int64_t{I + 1} * Length / 256);
    if (From == To) {
      // The next strip that shows is the first whose end lies past From.
      if (Length > 0)
        I = static_cast<int>((std::int64_t{From + 1} * 256 + Length - 1) / Length) - 2;
      continue;
    }
    Filler.SetColor(Band(I));
    Filler.Fill(Oriented(RunsDown, From, To, 0, Breadth));
  }
}

// One line of pixels per band from both edges to the middle: band I is line I from the near
// edge and, handed over with its edges the other way round, line Length - I from the far one
// (for I = 0 that line lies just beyond the face). A face one line long or less gets one band
// in the begin colour, and nothing divides by zero.
template <class BandColor>
void PaintFromBothEdges(TCanvas* C, const BandColor& Band, bool RunsDown, int Length, int Breadth) {
  TBandFiller Filler(C);
  const int N = Length / 2;
  for (int I = 0; I <= N; ++I) {
    Filler.SetColor(Band(I, N));
    Filler.Fill(Oriented(RunsDown, I, I + 1, 0, Breadth));
    Filler.Fill(Oriented(RunsDown, Length - I, Length - I - 1, 0, Breadth));
  }
}

} // namespace

void TKVGradButton::PaintHorizontalGradient(TBitmap* Face, const TRamp& Ramp) {
  PaintStrips(
      Face->Canvas(), [&](int I) { return Ramp.Band(I, 255); }, false, Face->Width(),
      Face->Height());
}

void TKVGradButton::PaintVerticalGradient(TBitmap* Face, const TRamp& Ramp) {
  PaintStrips(
      Face->Canvas(), [&](int I) { return Ramp.Band(I, 255); }, true, Face->Height(),
      Face->Width());
}

void TKVGradButton::PaintVertCenterGradient(TBitmap* Face, const TRamp& Ramp) {
  PaintFromBothEdges(
      Face->Canvas(), [&](int I, int D) { return Ramp.Band(I, D); }, true, Face->Height(),
      Face->Width());
}

void TKVGradButton::PaintHorizCenterGradient(TBitmap* Face, const TRamp& Ramp) {
  PaintFromBothEdges(
      Face->Canvas(), [&](int I, int D) { return Ramp.Band(I, D); }, false, Face->Width(),
      Face->Height());
}

// 51 ellipses from a box a third larger than the face on every side down to about a point at
// its centre; the colour moves in fiftieths while each side moves in hundredths of the span.
void TKVGradButton::PaintEllipticGradient(TBitmap* Face, const TRamp& Ramp) {
  TCanvas* C = Face->Canvas();
  C->Pen()->SetStyle(psClear);
  C->Pen()->SetMode(pmCopy);
  const int W = Face->Width(), H = Face->Height();
  const int X0 = -(W / 3), X1 = W + W / 3, Y0 = -(H / 3), Y1 = H + H / 3;
  for (int I = 0; I <= 50; ++I) {
    C->Brush()->SetColor(Ramp.Band(I, 50));
    const int DX = MulDivTrunc(X1 - X0, I, 100), DY = MulDivTrunc(Y1 - Y0, I, 100);
    C->Ellipse(X0 + DX, Y0 + DY, X1 - DX, Y1 - DY);
  }
  C->Pen()->SetStyle(psSolid);
}

// 256 nested rectangles whose edges move in by W/510 and H/510 a step, added up step by step.
// Beyond 510 pixels the last band's edges would cross; a band then keeps the edges where they
// met instead of being drawn inside out.
void TKVGradButton::PaintRectangleGradient(TBitmap* Face, const TRamp& Ramp) {
  TCanvas* C = Face->Canvas();
  C->Pen()->SetStyle(psClear);
  C->Pen()->SetMode(pmCopy);
  const int W = Face->Width(), H = Face->Height();
  double L = 0, T = 0, R = W + 2, B = H + 2;
  const double SX = W * 0.5 * (1.0 / 255), SY = H * 0.5 * (1.0 / 255);
  TRect Band = Rect(0, 0, W + 2, H + 2);
  for (int I = 0; I <= 255; ++I) {
    L += SX;
    R -= SX;
    T += SY;
    B -= SY;
    const TRect Next =
        Rect(static_cast<int>(L), static_cast<int>(T), static_cast<int>(R), static_cast<int>(B));
    if (Next.left <= Next.right) {
      Band.left = Next.left;
      Band.right = Next.right;
    }
    if (Next.top <= Next.bottom) {
      Band.top = Next.top;
      Band.bottom = Next.bottom;
    }
    C->Brush()->SetColor(Ramp.Band(I, 255));
    C->FillRect(Band);
  }
  C->Pen()->SetStyle(psSolid);
}

void TKVGradButton::PaintLeftTopGradient(TBitmap* Face, const TRamp& Ramp) {
  PaintDiagonalGradient(Face, Ramp, false, TDiagonal::OneCorner);
}

void TKVGradButton::PaintRightTopGradient(TBitmap* Face, const TRamp& Ramp) {
  PaintDiagonalGradient(Face, Ramp, true, TDiagonal::OneCorner);
}

void TKVGradButton::PaintLeftTopRightBottomGradient(TBitmap* Face, const TRamp& Ramp) {
  PaintDiagonalGradient(Face, Ramp, false, TDiagonal::TwoCorners);
}

void TKVGradButton::PaintRightTopLeftBottomGradient(TBitmap* Face, const TRamp& Ramp) {
  PaintDiagonalGradient(Face, Ramp, true, TDiagonal::TwoCorners);
}

// Lines of equal colour run parallel to the diagonal between the two other corners: a pixel's
// place on the ramp weighs a step across by the height and a step down by the width, so the
// far corner lies at 2 (W - 1) (H - 1) from the near one, which has exactly the begin colour.
// Two-corner ramps fold that place at the middle diagonal, which gets the end colour. Every
// pixel of the face is filled, in runs of equal colour along each row.
void TKVGradButton::PaintDiagonalGradient(TBitmap* Face, const TRamp& Ramp, bool FromRight,
                                          TDiagonal Shape) {
  TCanvas* C = Face->Canvas();
  const int W = Face->Width(), H = Face->Height();
  const std::int64_t A = std::max(W - 1, 0), B = std::max(H - 1, 0);
  // A face one pixel wide or high ramps along its length alone.
  const std::int64_t StepX = A > 0 ? std::max<std::int64_t>(B, 1) : 0;
  const std::int64_t StepY = B > 0 ? std::max<std::int64_t>(A, 1) : 0;
  const std::int64_t Far = StepX * A + StepY * B;
  const auto BandAt = [&](int X, int Y) {
    if (Far == 0) return 0;
    std::int64_t Place = (FromRight ? A - X : X) * StepX + Y * StepY;
    if (Shape == TDiagonal::TwoCorners) Place = Far - std::abs(2 * Place - Far);
    return static_cast<int>(Place * 255 / Far);
  };
  for (int Y = 0; Y < H; ++Y) {
    int RunStart = 0, RunBand = BandAt(0, Y);
    for (int X = 1; X <= W; ++X) {
      const int Band = X < W ? BandAt(X, Y) : -1;
      if (Band == RunBand) continue;
      C->Brush()->SetColor(Ramp.Band(RunBand, 255));
      C->FillRect(Rect(RunStart, Y, X, Y + 1));
      RunStart = X;
      RunBand = Band;
    }
  }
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
      .Stored(&B::ImageMade)
      .Boolean("ShowFocus", &B::ShowFocus, &B::SetShowFocus, true)
      .Boolean("ShowHoverColors", &B::ShowHoverColors, &B::SetShowHoverColors, true)
      .Boolean("ShowHoverFrame", &B::ShowHoverFrame, &B::SetShowHoverFrame, true)
      .Enum("TextStyle", &B::TextStyle, &B::SetTextStyle, tsRaised)
      .Enum("Alignment", &B::Alignment, &B::SetAlignment, taCenter)
      .Event("OnMouseEnter", &B::OnMouseEnter)
      .Event("OnMouseLeave", &B::OnMouseLeave)
      .Component("DropdownMenu", &B::DropdownMenu, &B::SetDropdownMenu);
  RegisterEnum<TKVPreset>("TKVPreset", {"None", "GoldCoast", "LimeBox", "Aluminum", "SunRise",
                                        "BrassedOff", "Encarta", "Select", "AOL"});
  using G = TKVGradButton;
  RegisterClass<G>()
      .Nested("Gradient", &G::Gradient, &G::SetGradient)
      .Boolean("SwapColors", &G::SwapColors, &G::SetSwapColors, true)
      .Enum("Presets", &G::Presets, &G::SetPresets, TKVPreset::None);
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

} // namespace kv
