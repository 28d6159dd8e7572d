// The panel, the image and the bevel.

#include "ExtCtrls.h"

#include "StdCtrls.h"
#include "TypInfo.h"
#include "Win32.h"

#include <algorithm>
#include <climits>

namespace kv {

namespace {

// R shrunk by By on every side. Frames can be as wide as an int allows, so the arithmetic is
// done wide and an overshoot leaves an empty rectangle instead of wrapping around.
TRect Inset(const TRect& R, long long By) {
  const auto Clamp = [](long long V) {
    return static_cast<LONG>(std::clamp<long long>(V, INT_MIN, INT_MAX));
  };
  const long long Left = static_cast<long long>(R.left) + By;
  const long long Top = static_cast<long long>(R.top) + By;
  const long long Right = std::max(Left, static_cast<long long>(R.right) - By);
  const long long Bottom = std::max(Top, static_cast<long long>(R.bottom) - By);
  return TRect{Clamp(Left), Clamp(Top), Clamp(Right), Clamp(Bottom)};
}

// The length of the shorter side (negative for an inverted rectangle).
long long ShortSide(const TRect& R) {
  return std::min(static_cast<long long>(R.right) - R.left,
                  static_cast<long long>(R.bottom) - R.top);
}

void UsePlainPen(TCanvas* Canvas) {
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetMode(pmCopy);
}

} // namespace

TBevelColors BevelColors(bool Lowered) {
  if (Lowered) return {clBtnShadow, clBtnHighlight};
  return {clBtnHighlight, clBtnShadow};
}

// ---- TCustomPanel -------------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                   csOpaque,          csDoubleClicks, csReplicatable};
  SetBounds(Left(), Top(), 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  FrameChanged();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  FrameChanged();
}

void TCustomPanel::SetBevelWidth(int Value) {
  if (Value < 1) throw EInvalidOperation(Format("Bevel width %d is not positive", Value));
  if (FBevelWidth == Value) return;
  FBevelWidth = Value;
  FrameChanged();
}

void TCustomPanel::SetBorderWidth(int Value) {
  if (Value < 0) throw EInvalidOperation(Format("Border width %d is negative", Value));
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  FrameChanged();
}

void TCustomPanel::FrameChanged() {
  Invalidate();
  Realign();
}

TRect TCustomPanel::InnerRect() const {
  TRect R = ClientRect();
  const_cast<TCustomPanel*>(this)->AdjustClientRect(R);
  return R;
}

void TCustomPanel::AdjustClientRect(TRect& R) {
  const long long Bevels = (FBevelOuter != bvNone) + (FBevelInner != bvNone);
  R = Inset(R, FBorderWidth + Bevels * FBevelWidth);
}

void TCustomPanel::WndProc(TMessage& Message) {
  if (Message.Msg == CM_TEXTCHANGED) Invalidate();
  inherited::WndProc(Message);
}

void TCustomPanel::Paint() {
  TCanvas* C = Canvas();
  UsePlainPen(C);
  // A blank bevel takes its rings but shows the face colour in them. Rings past the middle of
  // the rectangle would cross each other, so no more are drawn than fit.
  const auto DrawBevel = [&](TRect& R, TPanelBevel Cut) {
    if (Cut == bvNone) return;
    const TBevelColors Colors =
        Cut == bvSpace ? TBevelColors{Color(), Color()} : BevelColors(Cut == bvLowered);
    const long long Fit = (ShortSide(R) + 1) / 2;
    TRect Rings = R;
    Frame3D(C, Rings, Colors.TopLeft, Colors.BottomRight,
            static_cast<int>(std::clamp<long long>(Fit, 0, FBevelWidth)));
    R = Inset(R, FBevelWidth);
  };
  TRect R = ClientRect();
  DrawBevel(R, FBevelOuter);
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  R = Inset(R, FBorderWidth);
  DrawBevel(R, FBevelInner);
  // Frames as wide as the panel leave no room for the caption.
  if (R.left >= R.right || R.top >= R.bottom) return;

  // The caption sits on one text line through the middle of what the frames leave.
  C->SetFont(Font());
  C->Brush()->SetStyle(bsClear);
  const int LineHeight = C->TextHeight("W");
  R.top = (R.top + R.bottom - LineHeight) / 2;
  R.bottom = R.top + LineHeight;
  const String Text = Caption();
  DrawTextA(C->Handle(), Text.c_str(), static_cast<int>(Text.size()), &R,
            DT_EXPANDTABS | DT_VCENTER | AlignmentFlags(FAlignment));
}

// ---- TImage -------------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture) {
  FControlStyle.Include(csReplicatable);
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
  SetBounds(Left(), Top(), 105, 105);
}

TImage::~TImage() {
  delete FPicture;
}

void TImage::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  SizeToPicture();
}

void TImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  PictureChanged();
}

// A new picture takes the image's transparency; setting it notifies again, which finds nothing
// left to change.
void TImage::PictureChanged() {
  if (TGraphic* G = FPicture->Graphic()) G->SetTransparent(FTransparent);
  SizeToPicture();
  Invalidate();
}

void TImage::SizeToPicture() {
  if (!FAutoSize || FPicture->Width() <= 0 || FPicture->Height() <= 0) return;
  SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

TRect TImage::DestRect() const {
  const int W = FPicture->Width();
  const int H = FPicture->Height();
  if (FStretch) return ClientRect();
  if (FCenter) {
    const int X = (ClientWidth() - W) / 2;
    const int Y = (ClientHeight() - H) / 2;
    return Rect(X, Y, X + W, Y + H);
  }
  return Rect(0, 0, W, H);
}

void TImage::Paint() {
  TCanvas* C = Canvas();
  // In a designer an empty image still shows where it is.
  if (ComponentState().Contains(csDesigning)) {
    UsePlainPen(C);
    C->Pen()->SetStyle(psDash);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(ClientRect());
  }
  TGraphic* G = FPicture->Graphic();
  if (G != nullptr && !G->Empty()) C->StretchDraw(DestRect(), G);
}

// ---- TBevel -------------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csReplicatable);
  SetBounds(Left(), Top(), 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

namespace {

// A one-pixel ring whose corners are the pixels Left..Right, Top..Bottom: the left and top
// edges in TopLeft, the right and bottom edges in BottomRight except the bottom-left corner,
// which the left edge keeps.
void BevelRing(TCanvas* C, int Left, int Top, int Right, int Bottom, TColor TopLeft,
               TColor BottomRight) {
  C->Pen()->SetColor(TopLeft);
  C->Polyline({Point(Left, Bottom), Point(Left, Top), Point(Right, Top)});
  C->Pen()->SetColor(BottomRight);
  C->Polyline({Point(Right, Top), Point(Right, Bottom), Point(Left, Bottom)});
}

// A line from (X1, Y1) up to but not including (X2, Y2).
void BevelLine(TCanvas* C, TColor Color, int X1, int Y1, int X2, int Y2) {
  C->Pen()->SetColor(Color);
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

} // namespace

void TBevel::Paint() {
  TCanvas* C = Canvas();
  UsePlainPen(C);
  const TBevelColors Colors = BevelColors(FStyle == bsLowered);
  const TColor First = Colors.TopLeft;
  const TColor Second = Colors.BottomRight;
  const int W = Width();
  const int H = Height();
  switch (FShape) {
  case bsBox:
    BevelRing(C, 0, 0, W - 1, H - 1, First, Second);
    break;
  case bsFrame:
    // Etched: the ring of the second colour one pixel right and down, under the first.
    BevelRing(C, 1, 1, W - 1, H - 1, Second, Second);
    BevelRing(C, 0, 0, W - 2, H - 2, First, First);
    break;
  case bsTopLine:
    BevelLine(C, First, 0, 0, W, 0);
    BevelLine(C, Second, 0, 1, W, 1);
    break;
  case bsBottomLine:
    BevelLine(C, First, 0, H - 2, W, H - 2);
    BevelLine(C, Second, 0, H - 1, W, H - 1);
    break;
  case bsLeftLine:
    BevelLine(C, First, 0, 0, 0, H);
    BevelLine(C, Second, 1, 0, 1, H);
    break;
  case bsRightLine:
    BevelLine(C, First, W - 2, 0, W - 2, H);
    BevelLine(C, Second, W - 1, 0, W - 1, H);
    break;
  case bsSpacer:
    break;
  }
}

// ---- Published properties -------------------------------------------------------------------

void RegisterExtCtrls() {
  static const bool Done = [] {
    RegisterEnum<TBevelCut>("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    RegisterEnum<TBevelShape>("TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine",
                                              "bsLeftLine", "bsRightLine", "bsSpacer"});
    RegisterEnum<TBevelStyle>("TBevelStyle", {"bsLowered", "bsRaised"});

    RegisterClass<TCustomPanel>();
    // A panel is button-face coloured of its own accord, so only another colour is written,
    // and ParentColor only when it is on.
    RegisterClass<TPanel>()
        .Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, taCenter)
        .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone)
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised)
        .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
        .Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0)
        .Color("Color", &TPanel::Color, &TPanel::SetColor, clBtnFace)
        .Stored([](TPanel* P) { return !P->ParentColor() && P->Color() != clBtnFace; })
        .Boolean("ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor, false);

    RegisterClass<TImage>()
        .Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false)
        .Boolean("Center", &TImage::Center, &TImage::SetCenter, false)
        .Nested("Picture", &TImage::Picture, &TImage::SetPicture)
        .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
        .Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);

    RegisterClass<TBevel>()
        .Enum("Shape", &TBevel::Shape, &TBevel::SetShape, bsBox)
        .Enum("Style", &TBevel::Style, &TBevel::SetStyle, bsLowered);
    return true;
  }();
  (void)Done;
}

namespace {
const bool RegisteredAtStartUp = (RegisterExtCtrls(), true);
} // namespace

} // namespace kv
