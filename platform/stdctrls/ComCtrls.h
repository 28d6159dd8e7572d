#pragma once
// The common controls that show a state rather than take input: TProgressBar and TStatusBar.
//
// A progress bar sits in a one-pixel sunken frame with one pixel of button face inside it. It
// fills the part of its inside that Position takes of Min to Max, from the left (from the
// bottom when vertical), in the highlight colour: as one bar when Smooth, else as blocks two
// thirds as long as the inside is thick, two pixels apart, as many as begin inside the filled
// part (the last one cut at the inside's edge).

#include "Controls.h"
#include "Graphics.h"

#include <memory>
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

// ---- TStatusBar -----------------------------------------------------------------------------

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusBar;

// One part of a status bar. Its setters repaint the bar.
class TStatusPanel {
public:
  explicit TStatusPanel(TStatusBar* Owner) : FOwner(Owner) {}
  String Text() const { return FText; }
  void SetText(const String& Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);

private:
  TStatusBar* FOwner;
  String FText;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
};

// A bar along the bottom of its form, in parts side by side: each part as wide as its panel's
// Width from where the one before ended, two pixels apart, the last one to the bar's right end,
// each framed as its Bevel says (one sunk pixel by default) with its text inside. With
// SimplePanel on, one part across the bar shows SimpleText instead. On a form whose border can
// be sized, the bar's right end holds the classic size grip (SizeGrip).
class TStatusBar : public TCustomControl {
  KV_CLASS(TStatusBar, TCustomControl)
public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;

  int PanelCount() const { return static_cast<int>(FPanels.size()); }
  // Raises EListError for an index out of range.
  TStatusPanel* Panels(int Index) const;
  TStatusPanel* AddPanel();
  void ClearPanels();

  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  String SimpleText() const { return FSimpleText; }
  void SetSimpleText(const String& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);

  // Whether the grip shows now: SizeGrip on a form whose border can be sized.
  bool ShowsGrip() const;
  // The parts' rectangles in client coordinates, one for the simple panel.
  std::vector<TRect> PartRects() const;
  static constexpr int GripWidth = 18;

protected:
  void Paint() override;

private:
  std::vector<std::unique_ptr<TStatusPanel>> FPanels;
  bool FSimplePanel = false;
  String FSimpleText;
  bool FSizeGrip = true;
};

// Registers the classes of this unit for form descriptions.
void RegisterComCtrls();

} // namespace kv
