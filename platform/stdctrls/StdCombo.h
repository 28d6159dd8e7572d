#pragma once
// The drop-down list box: TCustomComboBox with its behaviour, TComboBox publishing it.
//
// Only the drop-down list style (csDropDownList) is built: the box shows the chosen item beside
// a button, and the user picks another item from a list that opens below the box (above it
// where the screen ends) in a borderless popup window of its own, as a popup menu does. While
// the list is open a nested message loop runs and the list sees every input event first.
//
// Closed, the focused box takes Up/Left and Down/Right (previous and next item), Page Up/Down,
// Home and End, and typed characters (the next item that starts with the character); Alt+Down,
// Alt+Up and F4 open the list, and so does a press of the left button. Open, the mouse
// highlights items and a release over one chooses it; the arrows, Page Up/Down, Home, End and
// typed characters move the highlight, Enter, Alt+Up, Alt+Down and F4 choose it, Escape or a
// press outside the list closes it without a change. Lists longer than DropDownCount scroll
// with a scroll bar, the wheel and the keys.
//
// OnChange fires when the user chooses another item, never when code sets ItemIndex.

#include "Controls.h"

#include <memory>
#include <optional>

// Xlib.h makes KeyPress a macro; here it is the library's own, so a program may include both.
#pragma push_macro("KeyPress")
#undef KeyPress

namespace kv {

namespace backend {
using WindowId = std::uint32_t;
}

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TStringList;
class TComboListWindow;

class TCustomComboBox : public TCustomControl {
  KV_CLASS(TCustomComboBox, TCustomControl)
public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  // ---- Properties
  TComboBoxStyle Style() const { return csDropDownList; }
  // The box has the drop-down list style only; any other style raises EInvalidOperation.
  void SetStyle(TComboBoxStyle Value);
  // The items; the setter copies them.
  TStrings* Items() const;
  void SetItems(TStrings* Value);
  // The chosen item, -1 for none. A value outside the items chooses none; while a form
  // description is read the value waits for the items, which may come after it.
  int ItemIndex() const;
  void SetItemIndex(int Value);
  // The chosen item's text, empty when none is chosen.
  String Text() const;
  // How many items the open list shows at once before it scrolls (at least 1).
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);
  bool Sorted() const;
  void SetSorted(bool Value);
  // The height of a row of the list: the font's line height. The classic box uses a stored
  // height only for owner-drawn lists, which this box does not have, so setting it is accepted
  // and changes nothing.
  int ItemHeight() const;
  void SetItemHeight(int) {}

  // ---- The list
  // Opens the list and returns when it has closed, after OnChange when the user chose another
  // item. Does nothing while the list is open already, when the box is disabled or has no form.
  void DropDown();
  bool DroppedDown() const { return FList != nullptr; }
  // While open: the list's window and its highlighted item (-1: none).
  backend::WindowId ListWindow() const;
  int HighlightedIndex() const;
  // Where the button lies in client coordinates.
  TRect ButtonRect() const;

  void WndProc(TMessage& Message) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  static constexpr int ButtonWidth = 16; // the classic width of a vertical scroll bar
  static constexpr int DefaultDropDownCount = 8;

protected:
  virtual void Change();
  void Loaded() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;

private:
  friend class TComboListWindow;
  // Chooses Index (clamped to the items) as the user would: repaints and fires OnChange when
  // the choice changed.
  void ChooseByUser(int Index);
  // The next item after From, round the end, whose text starts with Typed (case ignored for
  // ASCII letters); -1 when none does.
  int FindByFirstCharacter(const String& Typed, int From) const;
  void ItemsChanged();

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FDropDownCount = DefaultDropDownCount;
  TComboListWindow* FList = nullptr;
  String FTyped; // the first bytes of a character still being typed
};

class TComboBox : public TCustomComboBox {
  KV_CLASS(TComboBox, TCustomComboBox)
public:
  using TCustomComboBox::TCustomComboBox;
};

// The item a key moves to in a list of Count items showing Page rows, from Current (-1: none):
// Up/Left and Down/Right step, Page Up/Down move a page less one row, Home and End go to the
// ends. Nothing for any other key.
std::optional<int> ComboKeyTarget(Word Key, int Current, int Count, int Page);

// Registers the classes of this unit for form descriptions (it may run more than once).
void RegisterStdCombo();

} // namespace kv

#pragma pop_macro("KeyPress")
