#include "ComCtrls.h"

#include "TypInfo.h"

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
    return true;
  }();
  (void)Done;
}

namespace {

const bool RegisteredAtStartUp = (RegisterComCtrls(), true);

} // namespace

} // namespace kv
