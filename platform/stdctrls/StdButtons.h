#pragma once
// Push button, check box, radio button and group box.
//
// The three buttons share their input in TButtonControl: a left press takes the focus and shows
// the pressed look while the mouse stays on the control; releasing over it, Space, or Alt plus
// the caption's accelerator letter activates the control. What activation does is each class's
// own: a push button clicks (and sets its form's ModalResult), a check box toggles, a radio
// button checks itself and unchecks the radio buttons beside it. A check box or radio button
// fires OnClick whenever it becomes checked, also when code checks it.

#include "Controls.h"

// ---- Shared button behaviour --------------------------------------------------------------------

namespace kv {

class TButtonControl : public TCustomControl {
  KV_CLASS(TButtonControl, TCustomControl)
public:
  explicit TButtonControl(TComponent* AOwner);

  // Pressed: the left button or Space is held and, for the mouse, the pointer is on the control.
  bool Pressed() const { return FPressed && FPointerInside; }

  void WndProc(TMessage& Message) override;

protected:
  virtual void Activate() = 0;
  // Whether an accelerator focuses the control before activating it.
  virtual bool FocusOnAccelerator() const { return true; }

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void CMDialogChar(TMessage& Message);

  // The caption in R with DrawText's Format, etched grey when disabled.
  void DrawCaption(const TRect& R, UINT Format);

private:
  void SetPressed(bool Pressed, bool Inside);

  bool FPressed = false;
  bool FPointerInside = false;
};

// ---- Enter and Escape on a form's push buttons
// ---------------------------------------------------

// The form's key rule for push buttons of every kind (TButton, and a library's own buttons that
// derive from this too): Enter clicks the focused push button while one has the focus, and
// otherwise every push button whose Default is set; Escape clicks every push button whose Cancel
// is set. The form broadcasts CM_FOCUSCHANGED with the newly focused control and CM_DIALOGKEY
// with the key; a button passes both here.
class TPushButtonKeys {
public:
  bool Default() const { return FDefault; }
  // Escape clicks a cancel button.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  // Whether Enter clicks this button now.
  bool Active() const { return FActive; }

protected:
  TPushButtonKeys() = default;
  ~TPushButtonKeys() = default;
  TPushButtonKeys(const TPushButtonKeys&) = delete;
  TPushButtonKeys& operator=(const TPushButtonKeys&) = delete;

  // Stores Default; the caller decides when the form works out the active buttons again.
  void StoreDefault(bool Value) { FDefault = Value; }
  // The form's CM_FOCUSCHANGED: whether Active changed.
  bool FocusChanged(const TWinControl* Self, const TMessage& Message);
  // The form's CM_DIALOGKEY: clicks Self and answers the message when the key is this
  // button's; whether it did.
  bool DialogKey(TWinControl* Self, TMessage& Message);
  // Sets Active directly, for a button whose form has no focused control to judge by.
  void SetActive(bool Value) { FActive = Value; }

private:
  bool FDefault = false;
  bool FCancel = false;
  bool FActive = false;
};

// ---- TButton ------------------------------------------------------------------------------------

class TButton : public TButtonControl, public TPushButtonKeys {
  KV_CLASS(TButton, TButtonControl)
public:
  explicit TButton(TComponent* AOwner);

  // Enter clicks the default button while no other push button has the focus.
  void SetDefault(bool Value);
  // Clicking sets the parent form's ModalResult to this (also mrNone).
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }

  void Click() override;
  void WndProc(TMessage& Message) override;

protected:
  void Activate() override { Click(); }
  bool FocusOnAccelerator() const override { return false; }
  void Paint() override;

private:
  int FModalResult = 0;
};

// ---- TCheckBox ----------------------------------------------------------------------------------

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// How a check box or radio mark looks: its well turns grey while pressed, disabled or grayed,
// and its tick or dot is grey unless the control is enabled and checked.
struct TMarkLook {
  TCheckBoxState State = cbUnchecked;
  bool Enabled = true;
  bool Pressed = false;
};
// The classic 13-pixel check box square with its top-left corner at (X, Y).
void DrawCheckBoxSquare(TCanvas* Canvas, int X, int Y, const TMarkLook& Look);
// The classic 12-pixel radio circle with its top-left corner at (X, Y).
void DrawRadioCircle(TCanvas* Canvas, int X, int Y, const TMarkLook& Look);

// A check box or radio button: the mark at one side, the caption beside it.
class TMarkButton : public TButtonControl {
  KV_CLASS(TMarkButton, TButtonControl)
public:
  explicit TMarkButton(TComponent* AOwner);
  // taRightJustify (the default) puts the caption right of the mark, taLeftJustify left of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  static constexpr int MarkSize = 13;
  static constexpr int CaptionGap = 4;
  // Where the mark's top-left corner and the caption's rectangle lie in a control of this size.
  TPoint MarkOrigin() const;
  TRect CaptionRect() const;

protected:
  void Paint() override;
  virtual void DrawMark(int X, int Y) = 0;

private:
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TMarkButton {
  KV_CLASS(TCheckBox, TMarkButton)
public:
  explicit TCheckBox(TComponent* AOwner);

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  // A new state repaints and fires OnClick.
  void SetState(TCheckBoxState Value);
  // Unchecked, checked, grayed (when allowed), round again.
  void Toggle();

protected:
  void Activate() override { Toggle(); }
  void DrawMark(int X, int Y) override;

private:
  bool FAllowGrayed = false;
  TCheckBoxState FState = cbUnchecked;
};

// ---- TRadioButton -------------------------------------------------------------------------------

class TRadioButton : public TMarkButton {
  KV_CLASS(TRadioButton, TMarkButton)
public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  // Checking unchecks the other radio buttons of the same parent and fires OnClick; the checked
  // button is the group's tab stop.
  void SetChecked(bool Value);

  void WndProc(TMessage& Message) override;

protected:
  void Activate() override { SetChecked(true); }
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DrawMark(int X, int Y) override;

private:
  bool FChecked = false;
};

// ---- TGroupBox ----------------------------------------------------------------------------------

// A frame with a caption at its top edge, holding other controls.
class TGroupBox : public TCustomControl {
  KV_CLASS(TGroupBox, TCustomControl)
public:
  explicit TGroupBox(TComponent* AOwner);
  void WndProc(TMessage& Message) override;

protected:
  void AdjustClientRect(TRect& R) override;
  void Paint() override;
};

// Registers the classes of this unit for form descriptions (it may run more than once).
void RegisterStdButtons();

} // namespace kv
