#pragma once
// The scroll bar control: TScrollBar, a free-standing classic bar (ScrollBars.h holds its look and
// mouse handling, which the lists and scrolling containers share).
//
// The user moves it with the mouse (arrows step by SmallChange, the track pages by LargeChange,
// the thumb drags), the wheel (SmallChange per notch) and, while it has the focus, the keys: the
// arrows step, Page Up/Down page, Home and End go to Min and to the last position. Every move
// asks OnScroll first, which may change the position it is given, then sets Position, which
// fires OnChange when the position changed.

#include "ScrollBars.h"

#pragma push_macro("KeyPress")
#undef KeyPress

namespace kv {

class TScrollBar : public TCustomControl {
  KV_CLASS(TScrollBar, TCustomControl)
public:
  explicit TScrollBar(TComponent* AOwner);

  // ---- Properties
  TScrollBarKind Kind() const { return FModel.Kind; }
  // Turns the bar, swapping its width and height (not while a description is read, which gives
  // both).
  void SetKind(TScrollBarKind Value);
  int Min() const { return FModel.Min; }
  int Max() const { return FModel.Max; }
  int Position() const { return FModel.Position; }
  int PageSize() const { return FModel.PageSize; }
  // Raise EInvalidOperation for a Max below Min or a page larger than the range, as the classic
  // bar does ("Scroll bar property out of range"); while a description is read the values may
  // come in any order and are checked when it is done.
  void SetMin(int Value);
  void SetMax(int Value);
  void SetPageSize(int Value);
  // Clamped to the range; fires OnChange when it changes.
  void SetPosition(int Value);
  void SetParams(int APosition, int AMin, int AMax);
  int SmallChange() const { return FModel.SmallChange; }
  void SetSmallChange(int Value) { FModel.SmallChange = Value; }
  int LargeChange() const { return FModel.LargeChange; }
  void SetLargeChange(int Value) { FModel.LargeChange = Value; }

  // The part the mouse holds, for tests and for painting.
  TScrollPart PressedPart() const { return FModel.Pressed(); }

  void WndProc(TMessage& Message) override;

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

protected:
  virtual void Change();
  virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
  void Loaded() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;

private:
  void CheckRange(int AMin, int AMax, int APage) const;
  void Request(const std::optional<TScrollBarModel::TRequest>& R);

  TScrollBarModel FModel{sbHorizontal};
  TScrollRepeat FRepeat;
};

// Registers the classes of this unit for form descriptions (it may run more than once).
void RegisterStdScrollBar();

} // namespace kv

#pragma pop_macro("KeyPress")
