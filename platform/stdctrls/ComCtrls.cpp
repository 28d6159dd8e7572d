#include "ComCtrls.h"

#include "Forms.h"
#include "TypInfo.h"
#include "Win32.h"

#include <algorithm>

namespace kv {

TProgressBar::TProgressBar(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 150, 16);
}

// A description may give Min, Max and Position in any order: while it is read they are taken
// as they come, and Loaded checks them together.
void TProgressBar::SetRange(int AMin, int AMax) {
  const bool Loading = ComponentState().Contains(csLoading);
  if (AMin >= AMax && !Loading)
    throw EInvalidOperation(
        Format("A progress bar's Min (%d) must be below its Max (%d)", AMin, AMax));
  FMin = AMin;
  FMax = AMax;
  if (!Loading) FPosition = std::clamp(FPosition, FMin, FMax);
  Invalidate();
}

void TProgressBar::Loaded() {
  inherited::Loaded();
  if (FMin >= FMax)
    throw EReadError(Format("A progress bar's Min (%d) must be below its Max (%d)", FMin, FMax));
  FPosition = std::clamp(FPosition, FMin, FMax);
}

void TProgressBar::SetPosition(int Value) {
  if (!ComponentState().Contains(csLoading)) Value = std::clamp(Value, FMin, FMax);
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
}

void TProgressBar::SetSmooth(bool Value) {
  if (FSmooth == Value) return;
  FSmooth = Value;
  Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  Invalidate();
}

void TProgressBar::StepBy(int Delta) {
  const long long Next = static_cast<long long>(FPosition) + Delta;
  SetPosition(Next > FMax ? FMin : static_cast<int>(std::max<long long>(Next, FMin)));
}

std::vector<TRect> TProgressBar::FilledRects() const {
  const TRect Inside = Rect(2, 2, Width() - 2, Height() - 2);
  const bool Vertical = FOrientation == pbVertical;
  const int Length = Vertical ? Inside.bottom - Inside.top : Inside.right - Inside.left;
  const int Thickness = Vertical ? Inside.right - Inside.left : Inside.bottom - Inside.top;
  if (Length <= 0 || Thickness <= 0) return {};
  const int Filled = static_cast<int>(static_cast<long long>(Length) * (FPosition - FMin) /
                                      (static_cast<long long>(FMax) - FMin));
  // One span along the bar, from its start, as a rectangle of the inside.
  const auto Span = [&](int From, int To) {
    To = std::min(To, Length);
    return Vertical ? Rect(Inside.left, Inside.bottom - To, Inside.right, Inside.bottom - From)
                    : Rect(Inside.left + From, Inside.top, Inside.left + To, Inside.bottom);
  };
  std::vector<TRect> Rects;
  if (FSmooth) {
    if (Filled > 0) Rects.push_back(Span(0, Filled));
    return Rects;
  }
  const int Block = std::max(1, Thickness * 2 / 3);
  for (int At = 0; At < Filled; At += Block + 2)
    Rects.push_back(Span(At, At + Block));
  return Rects;
}

void TProgressBar::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(R);
  C->Brush()->SetColor(clHighlight);
  for (const TRect& Block : FilledRects())
    C->FillRect(Block);
}

// ---- TStatusBar ---------------------------------------------------------------------------------

void TStatusPanel::SetText(const String& Value) {
  FText = Value;
  FOwner->Invalidate();
}

void TStatusPanel::SetWidth(int Value) {
  FWidth = std::max(0, Value);
  FOwner->Invalidate();
}

void TStatusPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  FOwner->Invalidate();
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  FBevel = Value;
  FOwner->Invalidate();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 150, 19);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

TStatusPanel* TStatusBar::Panels(int Index) const {
  if (Index < 0 || Index >= PanelCount())
    throw EListError(Format("List index out of bounds (%d)", Index));
  return FPanels[static_cast<std::size_t>(Index)].get();
}

TStatusPanel* TStatusBar::AddPanel() {
  FPanels.push_back(std::make_unique<TStatusPanel>(this));
  Invalidate();
  return FPanels.back().get();
}

void TStatusBar::ClearPanels() {
  FPanels.clear();
  Invalidate();
}

void TStatusBar::SetSimplePanel(bool Value) {
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
  FSimpleText = Value;
  Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  FSizeGrip = Value;
  Invalidate();
}

bool TStatusBar::ShowsGrip() const {
  const TCustomForm* Form = GetParentForm(this);
  return FSizeGrip && Form != nullptr &&
         (Form->BorderStyle() == bsSizeable || Form->BorderStyle() == bsSizeToolWin);
}

std::vector<TRect> TStatusBar::PartRects() const {
  const int Top = 2, Bottom = Height(), End = Width();
  if (FSimplePanel || FPanels.empty()) return {Rect(0, Top, End, Bottom)};
  std::vector<TRect> Parts;
  int Left = 0, Right = 0;
  for (std::size_t I = 0; I < FPanels.size(); ++I) {
    Right = I + 1 == FPanels.size() ? std::max(End, Left) : Right + FPanels[I]->Width();
    Parts.push_back(Rect(Left, Top, Right, Bottom));
    Left = Right + 2;
  }
  return Parts;
}

// Each part sits in its bevel; the last one gives the grip its room and has no right edge then.
// The grip is three diagonal grooves, each a highlight line over two shadow lines, in the
// 13 x 13 pixels of the bottom right corner.
void TStatusBar::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  const bool Grip = ShowsGrip();
  const std::vector<TRect> Parts = PartRects();
  C->Font()->Assign(Font());
  for (std::size_t I = 0; I < Parts.size(); ++I) {
    const bool Last = I + 1 == Parts.size();
    TRect R = Parts[I];
    const bool Simple = FSimplePanel || FPanels.empty();
    const TStatusPanelBevel Bevel = Simple ? pbLowered : FPanels[I]->Bevel();
    if (Last && Grip) R.right = std::max(R.left, Width() - GripWidth);
    if (Bevel != pbNone) {
      const TColor TopLeft = Bevel == pbLowered ? clBtnShadow : clBtnHighlight;
      const TColor BottomRight = Bevel == pbLowered ? clBtnHighlight : clBtnShadow;
      // Without its right edge, a frame one pixel wider is cut at the part's end.
      TRect Frame = Last && Grip ? Rect(R.left, R.top, R.right + 1, R.bottom) : R;
      C->Pen()->SetColor(TopLeft);
      C->MoveTo(Frame.left, Frame.bottom - 2);
      C->LineTo(Frame.left, Frame.top);
      C->LineTo(std::min(Frame.right - 1, R.right), Frame.top);
      C->Pen()->SetColor(BottomRight);
      if (!(Last && Grip)) {
        C->MoveTo(Frame.right - 1, Frame.top);
        C->LineTo(Frame.right - 1, Frame.bottom - 1);
      }
      C->MoveTo(Frame.left, Frame.bottom - 1);
      C->LineTo(R.right, Frame.bottom - 1);
    }
    const String Text = Simple ? FSimpleText : FPanels[I]->Text();
    const TAlignment Align = Simple ? taLeftJustify : FPanels[I]->Alignment();
    TRect T = Rect(R.left + 4, R.top + 1, R.right - 4, R.bottom - 1);
    const UINT Flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                       (Align == taCenter         ? DT_CENTER
                        : Align == taRightJustify ? DT_RIGHT
                                                  : DT_LEFT);
    C->Brush()->SetStyle(bsClear);
    DrawTextA(C->Handle(), Text.c_str(), -1, &T, Flags);
    C->Brush()->SetStyle(bsSolid);
  }
  if (Grip) {
    const int Right = Width() - 1, Bottom = Height() - 1;
    for (int Y = Bottom - 12; Y <= Bottom; ++Y)
      for (int X = Right - 12; X <= Right; ++X) {
        const int S = (Right - X) + (Bottom - Y);
        if (S > 12 || S < 2) continue;
        const int Groove = S % 4;
        if (Groove == 0)
          C->SetPixels(X, Y, clBtnHighlight);
        else if (Groove != 1)
          C->SetPixels(X, Y, clBtnShadow);
      }
  }
}

void RegisterComCtrls() {
  static const bool Done = [] {
    RegisterEnum<TProgressBarOrientation>("TProgressBarOrientation",
                                          {"pbHorizontal", "pbVertical"});
    RegisterClass<TProgressBar>()
        .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
        .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
        .Enum("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation,
              pbHorizontal)
        .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
        .Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false)
        .Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10);
    RegisterClass<TStatusBar>()
        .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
        .Str("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
        .Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true);
    return true;
  }();
  (void)Done;
}

namespace {

const bool RegisteredAtStartUp = (RegisterComCtrls(), true);

} // namespace

} // namespace kv
