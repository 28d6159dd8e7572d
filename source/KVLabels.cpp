#include "KVLabels.h"

#include "Clipbrd.h"
#include "KVRoutines.h"
#include "KVStrRes.h"
#include "TypInfo.h"
#include "Win32.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <string_view>

// ---- Construction ---------------------------------------------------------------------------

namespace kv {

// The base label starts opaque; this one shows its parent through it. Font.Color and the
// normal text colour start equal, so neither announces anything.
//
// The base label's sizing (after loading, a caption or a font change, AutoSize and WordWrap)
// reaches this label's AdjustBounds, which measures with the frames and the label's own flags:
// a label that is not to size itself (every label with an ellipsis) keeps the width it was
// given, and a wrapping label stays wrapped.
TKVCustomLabel::TKVCustomLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
  FTextColors = new TKVTextColors;
  SetTransparent(true);
  FTextColors->OnChange = [this](TObject* Sender) { TextColorsChanged(Sender); };
  Font()->SetColor(FTextColors->Colors()->Color());
  FReleased = true;
}

TKVCustomLabel::~TKVCustomLabel() {
  delete FTextColors;
}

// ---- Properties -----------------------------------------------------------------------------

void TKVCustomLabel::SetBorder(TBorderStyle Value) {
  if (Value == FBorder) return;
  if (Value != bsNone && Value != bsSingle)
    throw EInvalidOperation(
        Format("%s is no label border: use bsNone or bsSingle", EnumToIdent(Value)));
  FBorder = Value;
  Remeasure();
}

void TKVCustomLabel::SetBevel(TPanelBevel Value) {
  if (Value == FBevel) return;
  FBevel = Value;
  Remeasure();
}

void TKVCustomLabel::SetEllipsesStyle(TEllipsesStyle Value) {
  if (Value == FEllipsesStyle) return;
  if (Value != esNone) SetAutoSize(false);
  FEllipsesStyle = Value;
  Remeasure();
}

void TKVCustomLabel::SetShadowIndent(int Value) {
  if (Value == FShadowIndent) return;
  FShadowIndent = Value;
  Invalidate();
}

void TKVCustomLabel::SetTextColors(TKVTextColors* Value) {
  FTextColors->Assign(Value);
  Font()->SetColor(Value->Colors()->Color());
  Invalidate();
}

void TKVCustomLabel::SetTextStyle(TKVTextStyle Value) {
  if (Value == FTextStyle) return;
  FTextStyle = Value;
  Invalidate();
}

void TKVCustomLabel::SetLayout(TTextLayout Value) {
  if (Value == Layout()) return;
  TCustomLabel::SetLayout(Value);
  Remeasure();
}

void TKVCustomLabel::SetShowAccelChar(bool Value) {
  if (Value == ShowAccelChar()) return;
  TCustomLabel::SetShowAccelChar(Value);
  Remeasure();
}

void TKVCustomLabel::Remeasure() {
  AdjustBounds();
  Invalidate();
}

// Font.Color and the normal text colour are one setting seen from two sides, so each follows
// the other.
void TKVCustomLabel::TextColorsChanged(TObject*) {
  Font()->SetColor(FTextColors->Colors()->Color());
  Invalidate();
}

// ---- Messages -------------------------------------------------------------------------------

void TKVCustomLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case CM_FONTCHANGED:
    CMFontChanged(Message);
    break;
  case CM_MOUSEENTER:
    CMMouseEnter(Message);
    break;
  case CM_MOUSELEAVE:
    CMMouseLeave(Message);
    break;
  default:
    TCustomLabel::WndProc(Message);
    break;
  }
}

// The base label's handling repaints and sizes the label.
void TKVCustomLabel::CMFontChanged(TMessage& Message) {
  TCustomLabel::WndProc(Message);
  FTextColors->Colors()->SetColor(Font()->Color());
  Invalidate();
}

// A handler of its own decides what entering means (the hyperlink label changes its cursor
// and font there), so the label then leaves the repaint to it.
void TKVCustomLabel::CMMouseEnter(TMessage&) {
  FMouseOver = true;
  if (OnMouseEnter)
    OnMouseEnter(this);
  else
    Invalidate();
}

void TKVCustomLabel::CMMouseLeave(TMessage&) {
  FMouseOver = false;
  if (OnMouseLeave)
    OnMouseLeave(this);
  else
    Invalidate();
}

// ---- Mouse ------------------------------------------------------------------------------------

// Only the left button presses the label; any button repaints, and a press already in progress
// is left as it is.
void TKVCustomLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomLabel::MouseDown(Button, Shift, X, Y);
  if (!FReleased) return;
  if (Button == mbLeft) FReleased = false;
  Invalidate();
}

// The release of any button ends a press.
void TKVCustomLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomLabel::MouseUp(Button, Shift, X, Y);
  if (FReleased) return;
  FReleased = true;
  Invalidate();
}

// ---- Painting -----------------------------------------------------------------------------------

TColor TKVCustomLabel::StateColor(const TKVMouseColors* Colors) const {
  if (!FMouseOver) return Colors->Color();
  return FReleased ? Colors->HoverColor() : Colors->DownColor();
}

void TKVCustomLabel::Paint() {
  PaintBackground();
  Canvas()->Brush()->SetStyle(bsClear);
  PaintFrames();
  PaintCaption();
}

void TKVCustomLabel::PaintBackground() {
  if (Transparent()) return;
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
}

// The bevel is the outer ring; a border lies inside a drawn bevel, or at the edge without one.
void TKVCustomLabel::PaintFrames() {
  TCanvas* C = Canvas();
  TRect Frame = ClientRect();
  if (FBevel == bvLowered) Frame3D(C, Frame, clBtnShadow, clBtnHighlight, 1);
  if (FBevel == bvRaised) Frame3D(C, Frame, clBtnHighlight, clBtnShadow, 1);
  if (FBorder == bsSingle) Frame3D(C, Frame, clWindowFrame, clWindowFrame, 1);
}

// The caption takes the whole client rectangle: frames do not move it.
void TKVCustomLabel::PaintCaption() {
  TRect R = ClientRect();
  DrawLabelText(R, AlignmentFlags(Alignment()) | WordWrapFlag() | DT_EXPANDTABS);
}

UINT TKVCustomLabel::CaptionFlags(UINT Flags) const {
  if (FEllipsesStyle == esEnd) Flags |= DT_END_ELLIPSIS;
  if (FEllipsesStyle == esPath) Flags |= DT_PATH_ELLIPSIS;
  if (Layout() == tlCenter) Flags |= DT_VCENTER | DT_SINGLELINE;
  if (Layout() == tlBottom) Flags |= DT_BOTTOM | DT_SINGLELINE;
  return Flags;
}

void TKVCustomLabel::DrawPass(const String& Text, const TRect& Rect, UINT Flags, int Offset,
                              TColor Color) {
  TCanvas* C = Canvas();
  TRect Moved = Rect;
  OffsetRect(&Moved, Offset, Offset);
  C->Font()->SetColor(Color);
  DrawTextA(C->Handle(), Text.c_str(), static_cast<int>(Text.size()), &Moved, Flags);
}

// The style passes go first, the main text over them. A disabled label keeps its passes in
// the state's colours; only the main text turns to DisabledColor.
void TKVCustomLabel::DrawLabelText(TRect& Rect, UINT Flags) {
  Flags = CaptionFlags(Flags);
  const String Text = CaptionToDraw(Flags);
  TCanvas* C = Canvas();
  C->SetFont(Font());
  if ((Flags & DT_CALCRECT) == 0) {
    const TColor Light = StateColor(FTextColors->LightColors());
    const TColor Shadow = StateColor(FTextColors->ShadowColors());
    switch (FTextStyle) {
    case tsNone:
      break;
    case tsRaised:
      DrawPass(Text, Rect, Flags, -1, Light);
      break;
    case tsHeavyRaised:
      DrawPass(Text, Rect, Flags, 1, Shadow);
      DrawPass(Text, Rect, Flags, -1, Light);
      break;
    case tsLowered:
      DrawPass(Text, Rect, Flags, 1, Light);
      break;
    case tsHeavyLowered:
      DrawPass(Text, Rect, Flags, 1, Light);
      DrawPass(Text, Rect, Flags, -1, Shadow);
      break;
    case tsShadow:
      DrawPass(Text, Rect, Flags, FShadowIndent, Shadow);
      break;
    }
  }
  C->Font()->SetColor(Enabled() ? StateColor(FTextColors->Colors()) : FTextColors->DisabledColor());
  DrawTextA(C->Handle(), Text.c_str(), static_cast<int>(Text.size()), &Rect, Flags);
}

// The size is that of the plain caption: the style offsets are not added, so the outer pixels
// of a pass may be cut at the edge. Measuring a wrapped caption again at the width it gave
// breaks the lines at the same places, so one measure settles the size.
void TKVCustomLabel::AdjustBounds() {
  if (ComponentState().Contains(csLoading) || !AutoSize()) return;
  TRect R = ClientRect();
  const int Extra = (FBorder != bsNone ? 1 : 0) + (FBevel != bvNone ? 1 : 0);
  const UINT Flags = WordWrapFlag() | DT_CALCRECT | DT_EXPANDTABS;
  MeasureOnScreen(Canvas(), [&] { DrawLabelText(R, Flags); });
  FAdjusting = true;
  try {
    PlaceAutoSized(R.right + Extra, R.bottom + Extra);
  } catch (...) {
    FAdjusting = false;
    throw;
  }
  FAdjusting = false;
}

void TKVCustomLabel::SizeChanged() {
  TCustomLabel::SizeChanged();
  if (!FAdjusting) AdjustBounds();
}

// ---- TKVUrlLabel --------------------------------------------------------------------------------

namespace {

// The prefixes an address must carry, searched from the last to the first. "https://" came
// last: nearly every web address today has it.
constexpr std::array<std::string_view, 11> LinkPrefixes = {
    "http://",   "ftp://",    "file://", "mailto:",     "news:",   "nntp://",
    "telnet://", "gopher://", "wais://", "prospero://", "https://"};

bool HasLinkPrefix(const String& Address) {
  return std::any_of(LinkPrefixes.rbegin(), LinkPrefixes.rend(),
                     [&](std::string_view Prefix) { return Address.find(Prefix) != String::npos; });
}

// A zero byte or another control character (C0, DEL, and C1 as UTF-8) has no place in an
// address: a zero would cut it short wherever it is handed on as a C string, so that a known
// prefix after it lets any text before it through, and the others are not typed in addresses.
bool HasControlCharacter(const String& Address) {
  for (std::size_t Pos = 0; Pos < Address.size();) {
    char32_t C = 0;
    const std::size_t Length = text::DecodeCodePoint(Address, Pos, C);
    if (Length != 0 && text::IsControlCharacter(C)) return true;
    Pos += Length == 0 ? 1 : Length;
  }
  return false;
}

} // namespace

TKVUrlLabel::TKVUrlLabel(TComponent* AOwner) : TKVLabel(AOwner) {
  // The triple's own setters notify nobody, so Font.Color keeps the base label's colour.
  TextColors()->Colors()->SetColor(clBlue);
  TextColors()->Colors()->SetHoverColor(clRed);
  FNewWindow = true;
  OnClick = [this](TObject* Sender) { OpenLink(Sender); };
  auto* Open = new TMenuItem(this);
  Open->SetCaption(KVText(SKVOpenLink));
  Open->OnClick = [this](TObject* Sender) { OpenLink(Sender); };
  auto* Copy = new TMenuItem(this);
  Copy->SetCaption(KVText(SKVCopyLink));
  Copy->OnClick = [this](TObject* Sender) { CopyLink(Sender); };
  FLinkMenu = new TPopupMenu(this);
  FLinkMenu->Items()->Add(Open);
  FLinkMenu->Items()->Add(Copy);
}

TKVUrlLabel::~TKVUrlLabel() {
  // The menu frees its items with it.
  delete FLinkMenu;
}

void TKVUrlLabel::SetUrl(const String& Value) {
  String V = Value;
  if (V.starts_with("www.")) V = "http://" + V;
  if (HasLinkPrefix(V) && !HasControlCharacter(V)) {
    FUrl = V;
    return;
  }
  if (V != FUrl) throw KVException(KVText(SKVInvalidLinkAddress), V);
}

void TKVUrlLabel::OpenLink(TObject*) {
  // An empty address starts nothing, whatever the registry holds for an empty scheme.
  if (FUrl.empty()) return;
  // ShellExecuteA hands the address over as one argument and refuses one that begins with "-",
  // which a program would read as an option; its result is not looked at, as nothing is
  // reported when the link cannot be opened.
  if (FNewWindow) {
    const String Handler = GetUrlHandler(FUrl);
    // A zero byte from the registry would cut the handler short as a C string.
    if (Handler.empty() || Handler.find('\0') != String::npos) return;
    ShellExecuteA(Application->Handle(), "open", Handler.c_str(), FUrl.c_str(), nullptr,
                  SW_SHOWNORMAL);
  } else {
    ShellExecuteA(Application->Handle(), "open", FUrl.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
}

void TKVUrlLabel::CopyLink(TObject*) {
  Clipboard()->SetTextBuf(FUrl.c_str());
}

void TKVUrlLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TKVLabel::MouseDown(Button, Shift, X, Y);
  // The first right click already shows the link menu: the control pops up its PopupMenu when
  // the button is released.
  if (Button == mbRight && PopupMenu() == nullptr) SetPopupMenu(FLinkMenu);
}

void TKVUrlLabel::WndProc(TMessage& Message) {
  TKVLabel::WndProc(Message);
  if (Message.Msg == CM_MOUSEENTER) SetCursor(crHandPoint);
}

// ---- Published properties -------------------------------------------------------------------

namespace {

bool RegisterOnce() {
  RegisterEnum<TEllipsesStyle>("TEllipsesStyle", {"esNone", "esEnd", "esPath"});
  RegisterClass<TKVCustomLabel>();
  using L = TKVLabel;
  RegisterClass<L>()
      .Enum("Alignment", &L::Alignment, &L::SetAlignment, taLeftJustify)
      .Boolean("AutoSize", &L::AutoSize, &L::SetAutoSize, true)
      .Enum("Bevel", &L::Bevel, &L::SetBevel, bvNone)
      .Enum("Border", &L::Border, &L::SetBorder, bsNone)
      .Enum("EllipsesStyle", &L::EllipsesStyle, &L::SetEllipsesStyle, esNone)
      .Component("FocusControl", &L::FocusControl, &L::SetFocusControl)
      .Enum("Layout", &L::Layout, &L::SetLayout, tlTop)
      .Integer("ShadowIndent", &L::ShadowIndent, &L::SetShadowIndent, 1)
      .Boolean("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar, true)
      .Nested("TextColors", &L::TextColors, &L::SetTextColors)
      .Enum("TextStyle", &L::TextStyle, &L::SetTextStyle, tsRaised)
      .Boolean("Transparent", &L::Transparent, &L::SetTransparent, true)
      .Boolean("WordWrap", &L::WordWrap, &L::SetWordWrap, false)
      .Event("OnMouseEnter", &L::OnMouseEnter)
      .Event("OnMouseLeave", &L::OnMouseLeave);
  using U = TKVUrlLabel;
  RegisterClass<U>()
      .Boolean("NewWindow", &U::NewWindow, &U::SetNewWindow, true)
      .Str("Url", &U::Url, &U::SetUrl);
  return true;
}

} // namespace

void RegisterKVLabels() {
  static const bool Done = RegisterOnce();
  (void)Done;
}

namespace {
const bool RegisteredAtStartUp = (RegisterKVLabels(), true);
} // namespace

} // namespace kv
