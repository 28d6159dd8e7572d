#pragma once
// The common controls that show a state rather than take input: TProgressBar.
//
// A progress bar sits in a one-pixel sunken frame with one pixel of button face inside it. It
// fills the part of its inside that Position takes of Min to Max, from the left (from the
// bottom when vertical), in the highlight colour: as one bar when Smooth, else as blocks two
// thirds as long as the inside is thick, two pixels apart, as many as begin inside the filled
// part (the last one cut at the inside's edge).

#include "Controls.h"
#include "Graphics.h"

#include <vector>

namespace kv {

enum TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TGraphicControl {
  KV_CLASS(TProgressBar, TGraphicControl)
public:
  explicit TProgressBar(TComponent* AOwner);

  int Min() const { return FMin; }
  int Max() const { return FMax; }
  // Min must stay below Max: a value that would not raises EInvalidOperation. Position is kept
  // inside the new range.
  void SetMin(int Value) { SetRange(Value, FMax); }
  void SetMax(int Value) { SetRange(FMin, Value); }
  void SetRange(int AMin, int AMax);
  int Position() const { return FPosition; }
  // Kept inside Min to Max.
  void SetPosition(int Value);
  int Step() const { return FStep; }
  void SetStep(int Value) { FStep = Value; }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation Value);

  // Moves Position by Step, or by Delta; past Max it starts again at Min, as the classic bar
  // does.
  void StepIt() { StepBy(FStep); }
  void StepBy(int Delta);

  // Where the bar's blocks lie (one rectangle when Smooth), in client coordinates.
  std::vector<TRect> FilledRects() const;

protected:
  void Paint() override;
  void Loaded() override;

private:
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
};

// Registers the classes of this unit for form descriptions.
void RegisterComCtrls();

} // namespace kv
