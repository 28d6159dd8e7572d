#pragma once
// The common controls: TProgressBar and TStatusBar, which show a state, and TTrackBar, which
// takes a number by a thumb on a channel.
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

// One part of a status bar, an item of its Panels. Its setters repaint the bar.
class TStatusPanel : public TCollectionItem {
  KV_CLASS(TStatusPanel, TCollectionItem)
public:
  explicit TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(TPersistent* Source) override;

  String Text() const { return FText; }
  void SetText(const String& Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);

private:
  String FText;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
};

// The panels of a status bar, which repaints at every change.
class TStatusPanels : public TCollection {
  KV_CLASS(TStatusPanels, TCollection)
public:
  explicit TStatusPanels(TStatusBar* Bar);
  TStatusPanel* Items(int Index) const {
    return static_cast<TStatusPanel*>(inherited::Items(Index));
  }
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(inherited::Add()); }
  TPersistent* GetOwner() const override;

protected:
  void Update(TCollectionItem* Item) override;

private:
  TStatusBar* FBar;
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

  TStatusPanels* Panels() const { return FPanels.get(); }
  // Copies the panels handed in.
  void SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }
  // Shorthands for the panels: raise EListError for an index out of range.
  int PanelCount() const { return FPanels->Count(); }
  TStatusPanel* Panels(int Index) const { return FPanels->Items(Index); }
  TStatusPanel* AddPanel() { return FPanels->Add(); }
  void ClearPanels() { FPanels->Clear(); }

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
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  String FSimpleText;
  bool FSizeGrip = true;
};

// ---- TTrackBar ------------------------------------------------------------------------------

enum TTrackBarOrientation { trHorizontal, trVertical };

// A thumb on a channel along the control, with tick marks beside it. Horizontal, the channel
// is sunk by two pixels from x 8 to the width less 8, its top 9 pixels down; the thumb, 11 wide
// and 21 long with a point at its bottom, travels along it, Min at the left; a tick stands under
// the thumb's middle at every Frequency-th position from Min, and at Max, three pixels long
// (four at the ends). Vertical is the same turned about the diagonal: Min at the top, the
// thumb's point and the ticks on the right. Left and Up move towards Min by LineSize, Right and
// Down towards Max, Page Up and Page Down by PageSize, Home and End to the ends; a press on the
// thumb drags it, a press beside it moves it a page towards the press. Every change of Position
// fires OnChange. Changing Orientation outside reading swaps Width and Height.
class TTrackBar : public TCustomControl {
  KV_CLASS(TTrackBar, TCustomControl)
public:
  explicit TTrackBar(TComponent* AOwner);

  int Min() const { return FMin; }
  int Max() const { return FMax; }
  // Min must not pass Max: a value that would raises EInvalidOperation. Position stays inside.
  void SetMin(int Value) { SetRange(Value, FMax); }
  void SetMax(int Value) { SetRange(FMin, Value); }
  void SetRange(int AMin, int AMax);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value);
  int LineSize() const { return FLineSize; }
  void SetLineSize(int Value) { FLineSize = Value; }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value) { FPageSize = Value; }
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation Value);

  TNotifyEvent OnChange;

  // Where things lie, in client coordinates.
  TRect ChannelRect() const;
  TRect ThumbRect() const;
  // Where each tick mark stands along the bar (x, or y when vertical).
  std::vector<int> TickPositions() const;

  void WndProc(TMessage& Message) override;

protected:
  void Paint() override;
  void Loaded() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  static constexpr int ThumbWidth = 11, ThumbLength = 21, ThumbTop = 2, ChannelInset = 8;
  bool Vertical() const { return FOrientation == trVertical; }
  // A rectangle given along the bar (A) and across it (C), in client coordinates.
  TRect Oriented(int A1, int C1, int A2, int C2) const;
  int Length() const { return Vertical() ? Height() : Width(); }
  int Travel() const;
  int ThumbLeftAt(int Value) const;
  int ValueAt(int ThumbLeft) const;

  int FMin = 0;
  int FMax = 10;
  int FPosition = 0;
  int FFrequency = 1;
  int FLineSize = 1;
  int FPageSize = 2;
  TTrackBarOrientation FOrientation = trHorizontal;
  bool FDragging = false;
  int FDragOffset = 0; // along the bar, from the thumb's start to the press
};

// Registers the classes of this unit for form descriptions.
void RegisterComCtrls();

} // namespace kv
