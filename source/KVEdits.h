#pragma once
// KVEdits: edit boxes.
//
// TKVEdit is the platform's single-line edit under the library's name; it adds nothing and is
// the base of TKVNumEdit. TKVNumEdit only ever holds a number of one kind (Numbers): with or
// without a sign, with or without decimals. Typed characters are filtered against the text and
// the selection, Delete and Backspace remove only what leaves a number, and pasted or cut text
// is judged with the whole result: a refused paste or cut puts the old text and selection back
// and beeps. Whatever way the user edits (keys, clipboard shortcuts, the context menu, undo),
// the text stays a number of the chosen kind, or stays the text the user started from when that
// was already no such number. The decimal separator is the locale's (DecimalSeparator), read at
// every check, so a program that changes it is followed at once.

#include "StdEdit.h"

// Xlib.h makes KeyPress a macro; here it is the library's own, so a program may include both.
#pragma push_macro("KeyPress")
#undef KeyPress

namespace kv {

// The kinds of number a TKVNumEdit holds.
enum TNumbers {
  nRational,    // digits, an optional leading "-", one decimal separator
  nPosFraction, // digits and one decimal separator
  nNegFraction, // a leading "-", digits and one decimal separator
  nInteger,     // digits with an optional leading "-"
  nPosInteger,  // digits only
  nNegInteger,  // a leading "-" and digits
};

// Whether S is a number of kind Numbers written with Separator as the decimal separator. The
// empty text, a lone "-" and a number that ends with the separator count as numbers, so a user
// can type any number character by character; the separator never comes first or straight
// after the minus, and digits are the ASCII digits only.
bool IsValidNumber(const String& S, TNumbers Numbers, char Separator);

class TKVEdit : public TEdit {
  KV_CLASS(TKVEdit, TEdit)
public:
  using TEdit::TEdit;
};

class TKVNumEdit : public TKVEdit {
  KV_CLASS(TKVNumEdit, TKVEdit)
public:
  explicit TKVNumEdit(TComponent* AOwner);

  // ---- Published properties ----
  // Takes Value only when it is a number of the current kind (and differs from the text); an
  // invalid value is dropped, with a beep only while the component is being designed. The
  // value is not normalised. SetCaption and WM_SETTEXT set the same string and arrive here too.
  void SetText(const String& Value) override;
  // Whether refused pastes and cuts, and leaving the control with an invalid text, beep.
  bool Beep() const { return FBeep; }
  void SetBeep(bool Value);
  // Changing the kind does not check the current text again: the next edit, or leaving the
  // control after the user changed it, does.
  TNumbers Numbers() const { return FNumbers; }
  void SetNumbers(TNumbers Value) { FNumbers = Value; }

  // Whether S is a number of the current kind with the locale's current decimal separator.
  bool IsValidNumber(const String& S) const;

  void WndProc(TMessage& Message) override;

protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  bool AcceptsText(const String& S) const override;

  void WMPaste(TMessage& Message);
  void WMCut(TMessage& Message);
  void CMExit(TMessage& Message);

private:
  // The filter of typed characters: whether Key may replace the selection.
  bool AcceptsKey(char Key) const;
  // Delete and Backspace: remove From..To when that leaves a number, then put the caret at
  // Caret (-1 only removes the selection highlight).
  void DeleteRange(int From, int To, int Caret);
  void GetSelection(int& Start, int& End);
  void SetSelection(int Start, int End);
  // The sound of refused input, when Beep is on.
  void Refuse();

  TNumbers FNumbers = nRational;
  bool FBeep = true;
};

// Registers the classes of this unit for form descriptions (it may run more than once).
void RegisterKVEdits();

} // namespace kv

#pragma pop_macro("KeyPress")
