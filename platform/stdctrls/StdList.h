#pragma once
// The list box: TCustomListBox with its behaviour, TListBox publishing it.
//
// Items show one per row below each other, from TopIndex on; a vertical scroll bar appears when
// they do not all fit. Only the rows that show are drawn (and, for owner-drawn rows of their own
// heights, measured once when the items change), so lists of a hundred thousand items scroll
// and select at once.
//
// Selection comes in three modes:
//   - single (MultiSelect off): ItemIndex is the one selected item; a click, the arrows, Page
//     Up/Down, Home, End and a typed character (the next item starting with it) select;
//   - multiple (MultiSelect on, ExtendedSelect off): a click or Space turns an item's selection
//     over; the keys move only the focused item, which ItemIndex names;
//   - extended (both on): a click or a key selects one item, with Shift the range from the
//     anchor to it, with Ctrl a click turns one item over and the keys move only the focus
//     (Ctrl+Space turns it over).
// OnClick fires when the user changes the selection (by mouse or by key), OnDblClick on a
// double click. Items added or deleted leave the multiple selection empty.
//
// Style chooses who draws the rows: the list (lbStandard, rows of the font's height), or
// OnDrawItem on the Canvas with the ground already filled (lbOwnerDrawFixed, rows of
// ItemHeight; lbOwnerDrawVariable, each row as high as OnMeasureItem says).

#include "ScrollBars.h"

#include <memory>
#include <vector>

#pragma push_macro("KeyPress")
#undef KeyPress

namespace kv {

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

class TStringList;

class TCustomListBox : public TCustomControl {
  KV_CLASS(TCustomListBox, TCustomControl)
public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  // ---- Properties
  // The items; the setter copies them.
  TStrings* Items() const;
  void SetItems(TStrings* Value);
  // The selected item (with MultiSelect the focused one), -1 for none. A value outside the
  // items chooses none; while a form description is read the value waits for the items.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value);
  bool Sorted() const;
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  // The height of a row of an owner-drawn list with rows of one height (at least 1); the
  // standard list's rows are as high as its font's lines.
  int ItemHeight() const;
  void SetItemHeight(int Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The first item that shows; held so that the last page is full.
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);

  // ---- Selection
  bool Selected(int Index) const;
  // Raises EListError for an index outside the items.
  void SetSelected(int Index, bool Value);
  int SelCount() const;
  void ClearSelection();
  void SelectAll();

  // ---- Geometry
  // The item at a client point, -1 for none (Existing off: the row below the last item counts
  // as the index after it, as the classic list answers).
  int ItemAtPos(const TPoint& Pos, bool Existing) const;
  // The row of an item in client coordinates (empty when it does not show).
  TRect ItemRect(int Index) const;
  // The rows inside the border and left of the scroll bar.
  TRect RowsRect() const;
  // The vertical scroll bar's place, empty when it is hidden.
  TRect ScrollBarRect() const;

  void WndProc(TMessage& Message) override;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  static constexpr int DefaultItemHeight = 16;

protected:
  virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
  virtual void MeasureItem(int Index, int& Height);
  void Loaded() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;

private:
  enum class TPick { Only, Range, Toggle, FocusOnly };
  // The user's choice of Index: selects as Pick says, scrolls it into view and fires OnClick
  // when the selection changed.
  void PickByUser(int Index, TPick Pick);
  void ItemsChanged();
  // Heights and tops of variable rows, measured when the items changed.
  void UpdateRowHeights() const;
  int RowHeight(int Index) const;
  // The top of an item's row, counted from the first item's.
  long long RowOffset(int Index) const;
  // The items that fit from Top on (at least 1 when there are items), and the largest top.
  int RowsFrom(int Top) const;
  int MaxTopIndex() const;
  bool ScrollBarShows() const;
  // The bar's values follow the items and the view; kept as a cache that is brought up to date
  // where the bar is used (painting, the mouse), so that adding items one by one stays cheap.
  void SyncScrollBar() const;
  void ScrollIntoView(int Index);
  std::vector<char>& Selection() const;
  TOwnerDrawState StateOf(int Index) const;

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FAnchor = -1; // where a Shift range starts
  int FTopIndex = 0;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  TListBoxStyle FStyle = lbStandard;
  int FItemHeight = DefaultItemHeight;
  TBorderStyle FBorderStyle = bsSingle;
  mutable std::vector<char> FSelected;     // MultiSelect: one flag per item
  mutable std::vector<long long> FRowTops; // lbOwnerDrawVariable: Count + 1 offsets
  mutable bool FRowsStale = true;
  mutable TScrollBarModel FBar{sbVertical};
  TScrollRepeat FBarRepeat;
  bool FTracking = false; // the left button selects as it moves
  String FTyped;          // the first bytes of a character still being typed
};

class TListBox : public TCustomListBox {
  KV_CLASS(TListBox, TCustomListBox)
public:
  using TCustomListBox::TCustomListBox;
};

// Registers the classes of this unit for form descriptions (it may run more than once).
void RegisterStdList();

} // namespace kv

#pragma pop_macro("KeyPress")
