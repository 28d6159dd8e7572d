// The list box.

#include "StdList.h"

#include "ListRows.h"
#include "StdCombo.h"
#include "TypInfo.h"
#include "Win32.h"
#include "text/TextEngine.h"
#include "text/Utf8.h"

#include <algorithm>

namespace kv {

namespace {

// The classic client edge: two rings, sunken.
constexpr int EdgeWidth = 2;
// Rows the wheel scrolls per notch.
constexpr int WheelRows = 3;

} // namespace

// ---- Construction -------------------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TStringList>()) {
  // No csClickEvents: OnClick means a changed selection here, which the list fires itself.
  FControlStyle = {csCaptureMouse, csDoubleClicks, csOpaque};
  // A new list is 121 by 97 pixels, painted in the window color rather than its parent's, and
  // reachable by Tab.
  SetBounds(0, 0, 121, 97);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  // Changes that the string list reports come through here, so the selection flags, row heights
  // and scroll position follow the items.
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TCustomListBox::~TCustomListBox() {
  // The handler captures this, and FItems is destroyed only after this body runs. Dropping the
  // handler first keeps a change during that teardown from reaching ItemsChanged on a
  // half-destroyed list.
  FItems->OnChange = nullptr;
}

// ---- Properties ---------------------------------------------------------------------------------

TStrings* TCustomListBox::Items() const {
  return FItems.get();
}

void TCustomListBox::SetItems(TStrings* Value) {
  // The control keeps its own FItems. Value's strings are assigned into it, and the pointer itself
  // is never kept.
  FItems->Assign(Value);
}

// Items added or deleted shift the rows under the selection flags, so the flags go; the row
// heights are measured again when next needed.
void TCustomListBox::ItemsChanged() {
  const int Count = FItems->Count();
  // Flags survive only an edit that keeps the count, such as replacing a string. Any add or delete
  // clears every flag, because the rows under them have shifted.
  if (static_cast<int>(FSelected.size()) != Count)
    FSelected.assign(static_cast<std::size_t>(Count), 0);
  // Row tops for lbOwnerDrawVariable are rebuilt lazily by UpdateRowHeights, not once for each
  // added item.
  FRowsStale = true;
  // While loading, ItemIndex may be read before Items, so checking it against the count waits for
  // Loaded.
  if (!ComponentState().Contains(csLoading)) {
    if (FItemIndex >= Count) FItemIndex = -1;
    if (FAnchor >= Count) FAnchor = -1;
    // Rows of their own heights are measured when next needed, not with every item added.
    if (FStyle != lbOwnerDrawVariable) FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  }
  Invalidate();
}

void TCustomListBox::SetItemIndex(int Value) {
  const bool Loading = ComponentState().Contains(csLoading);
  // Outside loading, any index beyond the items becomes -1 (no item). During loading the stored
  // value is kept as it is and checked later in Loaded.
  if (!Loading && (Value < -1 || Value >= FItems->Count())) Value = -1;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  // The anchor follows, so a later Shift pick ranges from this item.
  FAnchor = Value;
  if (!Loading) ScrollIntoView(Value);
  Invalidate();
}

void TCustomListBox::Loaded() {
  inherited::Loaded();
  // Loaded does the range check that SetItemIndex skipped during loading. It then puts the anchor
  // and the scroll position in line with the result.
  if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
  FAnchor = FItemIndex;
  ScrollIntoView(FItemIndex);
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  // Single selection uses FItemIndex and multiple selection uses the flags, so flags left over
  // from the other mode would mean nothing.
  std::fill(FSelected.begin(), FSelected.end(), 0);
  Invalidate();
}

void TCustomListBox::SetExtendedSelect(bool Value) {
  FExtendedSelect = Value;
}

bool TCustomListBox::Sorted() const {
  return FItems->Sorted();
}

void TCustomListBox::SetSorted(bool Value) {
  FItems->SetSorted(Value);
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  FRowsStale = true;
  Invalidate();
}

int TCustomListBox::ItemHeight() const {
  // Standard rows take the font's line height and ignore FItemHeight. The owner-drawn styles use
  // FItemHeight.
  if (FStyle == lbStandard) return kv::text::GetMetrics(Font()->Spec()).Height;
  return FItemHeight;
}

void TCustomListBox::SetItemHeight(int Value) {
  // At least one pixel, so the division by ItemHeight in RowsFrom and MaxTopIndex never divides by
  // zero for the owner-drawn fixed style.
  Value = std::max(Value, 1);
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  FRowsStale = true;
  Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  Invalidate();
}

void TCustomListBox::SetTopIndex(int Value) {
  // The top never passes the last top that still fills the box. With 10 rows of 16 pixels and 93
  // pixels of room, 5 rows fit, so the top stays within 0..5.
  Value = std::clamp(Value, 0, MaxTopIndex());
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Invalidate();
}

// ---- Selection ----------------------------------------------------------------------------------

std::vector<char>& TCustomListBox::Selection() const {
  // The flags are kept lazily: whenever their count differs from the items, they are reset to all
  // clear at the right size. This is why FSelected can change under a const method.
  if (static_cast<int>(FSelected.size()) != FItems->Count())
    FSelected.assign(static_cast<std::size_t>(FItems->Count()), 0);
  return FSelected;
}

bool TCustomListBox::Selected(int Index) const {
  if (Index < 0 || Index >= FItems->Count())
    throw EListError(Format("List index out of bounds (%d)", Index));
  // Without MultiSelect, the only selected item is ItemIndex.
  return FMultiSelect ? Selection()[static_cast<std::size_t>(Index)] != 0 : Index == FItemIndex;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= FItems->Count())
    throw EListError(Format("List index out of bounds (%d)", Index));
  // These code paths never fire Click; only PickByUser does. In MultiSelect only the flag changes,
  // and ItemIndex stays where it is.
  if (FMultiSelect)
    Selection()[static_cast<std::size_t>(Index)] = Value ? 1 : 0;
  else if (Value)
    FItemIndex = Index;
  else if (FItemIndex == Index)
    FItemIndex = -1;
  Invalidate();
}

int TCustomListBox::SelCount() const {
  if (!FMultiSelect) return FItemIndex >= 0 ? 1 : 0;
  const auto& S = Selection();
  // Only flags equal to 1 count, and those are the only non-zero values this file writes.
  return static_cast<int>(std::count(S.begin(), S.end(), 1));
}

void TCustomListBox::ClearSelection() {
  if (FMultiSelect)
    std::fill(Selection().begin(), Selection().end(), 0);
  else
    FItemIndex = -1;
  Invalidate();
}

void TCustomListBox::SelectAll() {
  // With single selection, SelectAll does nothing.
  if (!FMultiSelect) return;
  std::fill(Selection().begin(), Selection().end(), 1);
  Invalidate();
}

void TCustomListBox::PickByUser(int Index, TPick Pick) {
  const int Count = FItems->Count();
  // An empty list ignores picks. Otherwise the index is clamped into range, so callers may pass
  // one row past either end.
  if (Count == 0) return;
  Index = std::clamp(Index, 0, Count - 1);
  bool Changed = false;
  if (!FMultiSelect) {
    Changed = Index != FItemIndex;
    // With single selection, the focus, the selection and the anchor are all one index.
    FItemIndex = FAnchor = Index;
  } else {
    auto& S = Selection();
    // Set marks Changed only when a flag really flips, so Click fires only for a selection that
    // differs.
    const auto Set = [&](int I, char V) {
      if (S[static_cast<std::size_t>(I)] != V) {
        S[static_cast<std::size_t>(I)] = V;
        Changed = true;
      }
    };
    switch (Pick) {
    // Only clears every other flag and moves the anchor to the picked row.
    case TPick::Only:
      for (int I = 0; I < Count; ++I)
        Set(I, I == Index ? 1 : 0);
      FAnchor = Index;
      break;
    // Range selects from the anchor to Index inclusive and clears the rest, leaving the anchor
    // where it was. With anchor 2, a pick of 5 selects rows 2..5, and a following pick of 0
    // selects rows 0..2.
    case TPick::Range: {
      const int From = FAnchor >= 0 ? FAnchor : Index;
      const int Low = std::min(From, Index), High = std::max(From, Index);
      for (int I = 0; I < Count; ++I)
        Set(I, I >= Low && I <= High ? 1 : 0);
      break;
    }
    case TPick::Toggle:
      Set(Index, S[static_cast<std::size_t>(Index)] ? 0 : 1);
      FAnchor = Index;
      break;
    // FocusOnly moves just ItemIndex. No flag changes, so no Click fires.
    case TPick::FocusOnly:
      break;
    }
    // In MultiSelect, ItemIndex is the focused row, which need not be selected.
    FItemIndex = Index;
  }
  ScrollIntoView(Index);
  Invalidate();
  if (Changed) Click();
}

// ---- Rows ---------------------------------------------------------------------------------------

void TCustomListBox::UpdateRowHeights() const {
  if (!FRowsStale) return;
  FRowsStale = false;
  FRowTops.clear();
  if (FStyle != lbOwnerDrawVariable) return;
  const int Count = FItems->Count();
  FRowTops.resize(static_cast<std::size_t>(Count) + 1);
  long long Top = 0;
  for (int I = 0; I < Count; ++I) {
    FRowTops[static_cast<std::size_t>(I)] = Top;
    int Height = FItemHeight;
    // MeasureItem may call OnMeasureItem, which is not const, while the const paths need the
    // heights.
    const_cast<TCustomListBox*>(this)->MeasureItem(I, Height);
    Top += std::max(Height, 1);
  }
  FRowTops[static_cast<std::size_t>(Count)] = Top;
}

int TCustomListBox::RowHeight(int Index) const {
  if (FStyle != lbOwnerDrawVariable) return ItemHeight();
  UpdateRowHeights();
  // A row's height is the gap between its top and the next row's top.
  return static_cast<int>(FRowTops[static_cast<std::size_t>(Index) + 1] -
                          FRowTops[static_cast<std::size_t>(Index)]);
}

long long TCustomListBox::RowOffset(int Index) const {
  // Fixed rows need no table: the offset is the index times the row height, held in 64 bits.
  if (FStyle != lbOwnerDrawVariable) return static_cast<long long>(Index) * ItemHeight();
  UpdateRowHeights();
  return FRowTops[static_cast<std::size_t>(Index)];
}

TRect TCustomListBox::RowsRect() const {
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  // The scroll bar's width comes off the right only while it shows. The max calls keep the rect
  // from turning inside out on a control smaller than its edges.
  const int Right = Width() - Edge - (ScrollBarShows() ? ScrollBarSize : 0);
  return Rect(Edge, Edge, std::max(Edge, Right), std::max(Edge, Height() - Edge));
}

TRect TCustomListBox::ScrollBarRect() const {
  if (!ScrollBarShows()) return TRect{};
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  return Rect(std::max(Edge, Width() - Edge - ScrollBarSize), Edge, Width() - Edge,
              std::max(Edge, Height() - Edge));
}

// Whole rows that fit below Top, and at least the row at Top.
int TCustomListBox::RowsFrom(int Top) const {
  const int Count = FItems->Count();
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  const int Room = Height() - 2 * Edge;
  if (FStyle != lbOwnerDrawVariable)
    return std::clamp(Room / ItemHeight(), 1, std::max(Count - Top, 1));
  int Rows = 0;
  long long Used = 0;
  for (int I = Top; I < Count; ++I) {
    Used += RowHeight(I);
    // A row that overflows ends the count, unless it is the first. A row taller than the box still
    // counts as one.
    if (Used > Room && Rows > 0) break;
    ++Rows;
  }
  return std::max(Rows, 1);
}

// The last top that still fills the list: the rows from there on all fit.
int TCustomListBox::MaxTopIndex() const {
  const int Count = FItems->Count();
  if (Count == 0) return 0;
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  const long long Room = Height() - 2 * Edge;
  if (FStyle != lbOwnerDrawVariable)
    return std::max(Count - std::max<int>(Room / ItemHeight(), 1), 0);
  // Variable rows: starting from the last row, the top climbs while the row above still fits whole
  // in the room.
  int Top = Count - 1;
  long long Used = RowHeight(Top);
  while (Top > 0 && Used + RowHeight(Top - 1) <= Room)
    Used += RowHeight(--Top);
  return Top;
}

bool TCustomListBox::ScrollBarShows() const {
  // The bar shows only when the list can scroll, that is, when not every row fits.
  return MaxTopIndex() > 0;
}

void TCustomListBox::SyncScrollBar() const {
  const int Count = FItems->Count();
  FBar.Enabled = Enabled();
  FBar.Min = 0;
  FBar.Max = std::max(Count - 1, 0);
  // PageSize is the number of rows shown at the last top. With 10 items and a maximum top of 5,
  // Max is 9, PageSize is 5 and Position runs 0..5.
  FBar.PageSize = std::min(Count - MaxTopIndex(), std::max(Count, 1));
  FBar.Position = FTopIndex;
}

void TCustomListBox::ScrollIntoView(int Index) {
  // -1 and any other index outside the items leave the scroll position alone.
  if (Index < 0 || Index >= FItems->Count()) return;
  if (Index < FTopIndex) {
    SetTopIndex(Index);
    return;
  }
  int Top = FTopIndex;
  // Fixed rows jump straight to the top that makes Index the last whole row: with 5 rows showing,
  // Index 12 gives a top of 8. Variable rows step down one row at a time, because the number of
  // rows that fit changes with the top.
  while (Top < Index && Index >= Top + RowsFrom(Top))
    Top = FStyle == lbOwnerDrawVariable ? Top + 1 : Index - RowsFrom(Top) + 1;
  SetTopIndex(Top);
}

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) const {
  const TRect Rows = RowsRect();
  // Points on the edge or on the scroll bar hit no row.
  if (Pos.x < Rows.left || Pos.x >= Rows.right || Pos.y < Rows.top || Pos.y >= Rows.bottom)
    return -1;
  const int Count = FItems->Count();
  long long Y = Rows.top;
  for (int I = FTopIndex; I < Count && Y < Rows.bottom; ++I) {
    const int H = RowHeight(I);
    if (Pos.y < Y + H) return I;
    Y += H;
  }
  // Reaching this point means the point lies below the last item. Existing callers get -1, and
  // others get Count, which a caller may clamp to the last row.
  return Existing ? -1 : Count;
}

TRect TCustomListBox::ItemRect(int Index) const {
  // Rows above the top have no rectangle.
  if (Index < FTopIndex || Index >= FItems->Count()) return TRect{};
  const TRect Rows = RowsRect();
  const long long Top = Rows.top + RowOffset(Index) - RowOffset(FTopIndex);
  // Rows wholly below the box have no rectangle. A row cut off at the bottom gets its full height,
  // reaching past Rows.bottom.
  if (Top >= Rows.bottom) return TRect{};
  return Rect(Rows.left, static_cast<int>(Top), Rows.right,
              static_cast<int>(Top + RowHeight(Index)));
}

// ---- Input --------------------------------------------------------------------------------------

void TCustomListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    // The dialog passes arrow keys and characters to the list instead of using them for
    // navigation.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    break;
  case WM_MOUSEWHEEL:
    // One notch of WHEEL_DELTA scrolls three rows, and a positive delta moves up. Integer division
    // means that less than a whole notch scrolls nothing.
    SetTopIndex(FTopIndex - WheelDelta(Message) / WHEEL_DELTA * WheelRows);
    Message.Result = 1;
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // Gaining or losing focus restarts the typed-prefix search and redraws the focus ring.
    FTyped.clear();
    Invalidate();
    inherited::WndProc(Message);
    break;
  case CM_ENABLEDCHANGED:
  case CM_FONTCHANGED:
    // Font changes alter the standard row height, and MeasureItem may answer differently, so the
    // rows are measured again.
    FRowsStale = true;
    Invalidate();
    inherited::WndProc(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

void TCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  // OnKeyDown runs first, and a Key it zeroes is finished. Alt combinations are left to others.
  if (Key == 0 || Shift.Contains(ssAlt)) return;
  const bool Ctrl = Shift.Contains(ssCtrl);
  const bool Extended = FMultiSelect && FExtendedSelect;
  // Space toggles the focused row: always in plain MultiSelect, and only with Ctrl in extended
  // selection.
  if (Key == VK_SPACE && FMultiSelect && (Ctrl || !FExtendedSelect)) {
    Key = 0;
    if (FItemIndex >= 0) PickByUser(FItemIndex, TPick::Toggle);
    return;
  }
  const auto Target = ComboKeyTarget(Key, FItemIndex, FItems->Count(), RowsFrom(FTopIndex));
  // When the shared key mapping gives no row, Key stays non-zero so other handlers see it.
  if (!Target) return;
  Key = 0;
  TPick Pick = TPick::Only;
  // Plain MultiSelect, or Ctrl in extended selection, moves only the focus. Shift in extended
  // selection ranges from the anchor. Anything else selects just the target row.
  if (FMultiSelect && (!Extended || Ctrl))
    Pick = TPick::FocusOnly;
  else if (Extended && Shift.Contains(ssShift))
    Pick = TPick::Range;
  PickByUser(*Target, Pick);
}

void TCustomListBox::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  // Control characters and space are not searched for; KeyDown handles space.
  if (static_cast<unsigned char>(Key) <= 0x20) return;
  const String Typed = text::AddTypedByte(FTyped, Key);
  if (Typed.empty()) return;
  // The list looks up an item by its first characters, starting from the current index.
  if (const int Index = FindItemByFirstCharacter(*FItems, Typed, FItemIndex); Index >= 0)
    PickByUser(Index, FMultiSelect && !FExtendedSelect ? TPick::FocusOnly : TPick::Only);
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus() && !Focused()) SetFocus();
  const POINT P{X, Y};
  // The bar model is brought up to date with the count and top before it hit-tests the press.
  SyncScrollBar();
  const TRect Bar = ScrollBarRect();
  if (PtInRect(&Bar, P)) {
    if (const auto R = FBar.MouseDown(Bar, P)) SetTopIndex(R->Pos);
    FBarRepeat.Start(
        FBar, [this] { return ScrollBarRect(); },
        [this](const TScrollBarModel::TRequest& R) { SetTopIndex(R.Pos); });
    Invalidate();
    return;
  }
  const int Index = ItemAtPos(Point(X, Y), true);
  // A double click on an item fires DblClick and leaves the selection as the first click left it.
  if (Shift.Contains(ssDouble)) {
    if (Index >= 0) DblClick();
    return;
  }
  // A click below the last item, or on the edge, selects nothing.
  if (Index < 0) return;
  TPick Pick = TPick::Only;
  if (FMultiSelect && !FExtendedSelect)
    Pick = TPick::Toggle;
  else if (FMultiSelect && Shift.Contains(ssShift))
    Pick = TPick::Range;
  else if (FMultiSelect && Shift.Contains(ssCtrl))
    Pick = TPick::Toggle;
  // A drag that follows the press keeps picking rows, except after a toggle.
  FTracking = Pick != TPick::Toggle;
  PickByUser(Index, Pick);
}

// Dragging selects the item under the mouse, and past the top or bottom the one beyond the edge,
// which scrolls the list a row per move.
void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  SyncScrollBar();
  // While the bar's thumb or arrows are held, the moves go to the bar, not to the rows.
  if (FBar.Pressing()) {
    if (const auto R = FBar.MouseMove(ScrollBarRect(), POINT{X, Y})) SetTopIndex(R->Pos);
    return;
  }
  if (!FTracking || FItems->Count() == 0) return;
  const TRect Rows = RowsRect();
  int Index;
  // Above the rows, the drag picks the row before the top. Below them, it picks the row just past
  // the last shown. PickByUser then scrolls that row in, one row per move.
  if (Y < Rows.top)
    Index = FTopIndex - 1;
  else if (Y >= Rows.bottom)
    Index = FTopIndex + RowsFrom(FTopIndex);
  else
    Index = ItemAtPos(Point(std::clamp<int>(X, Rows.left, Rows.right - 1), Y), false);
  Index = std::clamp(Index, 0, FItems->Count() - 1);
  // In MultiSelect the drag extends a range from the anchor set by the press.
  if (Index != FItemIndex) PickByUser(Index, FMultiSelect ? TPick::Range : TPick::Only);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FTracking = false;
  FBarRepeat.Stop();
  // The list repaints only when the bar reports that its release changed how it looks.
  if (FBar.MouseUp()) Invalidate();
}

// ---- Painting -----------------------------------------------------------------------------------

TOwnerDrawState TCustomListBox::StateOf(int Index) const {
  TOwnerDrawState State;
  if (Selected(Index)) State.Include(odSelected);
  // The focus state marks ItemIndex only while the list itself has focus.
  if (Index == FItemIndex && Focused()) State.Include(odFocused);
  if (!Enabled()) State.Include(odDisabled);
  return State;
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
  // Height arrives holding ItemHeight and may be changed by the handler. UpdateRowHeights raises
  // any result below 1 pixel to 1.
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

// The list's own rows: the item's text on the ground the paint filled.
void TCustomListBox::DrawItem(int Index, const TRect& R, TOwnerDrawState State) {
  // OnDrawItem is used only by the owner-drawn styles. Standard lists always draw their own text.
  if (OnDrawItem && FStyle != lbStandard) {
    OnDrawItem(this, Index, R, State);
    return;
  }
  TCanvas* C = Canvas();
  const TColor Color = State.Contains(odDisabled)   ? clGrayText
                       : State.Contains(odSelected) ? clHighlightText
                                                    : Font()->Color();
  DrawItemText(C, Font(), FItems->Strings(Index), R, Color);
}

// The sunken edge, the rows that show (each on its ground, highlighted when selected, then the
// focus ring on the focused one), and the scroll bar.
void TCustomListBox::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  if (FBorderStyle == bsSingle) {
    // Two one-pixel rings make up the EdgeWidth that RowsRect and ScrollBarRect leave out.
    Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    Frame3D(C, R, cl3DDkShadow, cl3DLight, 1);
  }
  const TRect Rows = RowsRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  // The whole rows area is filled first, so the space below the last row gets the list's color.
  C->FillRect(Rows);
  const int Count = FItems->Count();
  int Y = Rows.top;
  std::optional<TRect> FocusRow;
  for (int I = FTopIndex; I < Count && Y < Rows.bottom; ++I) {
    const TRect Row = Rect(Rows.left, Y, Rows.right, Y + RowHeight(I));
    Y = Row.bottom;
    const TOwnerDrawState State = StateOf(I);
    C->Brush()->SetStyle(bsSolid);
    // Selected rows are highlighted only while the list is enabled. A disabled list draws gray
    // text on the plain ground.
    C->Brush()->SetColor(State.Contains(odSelected) && Enabled() ? clHighlight : Color());
    C->FillRect(Row);
    C->SetFont(Font());
    // The canvas font is reset from the control for every row, so DrawItem and OnDrawItem start
    // from a known font and color.
    if (State.Contains(odSelected) && Enabled()) C->Font()->SetColor(clHighlightText);
    DrawItem(I, Row, State);
    // The focus ring is drawn after the loop, so no later row's fill covers it.
    if (State.Contains(odFocused)) FocusRow = Row;
  }
  if (FocusRow) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    // The ring is drawn with the list's own colors, not those left over from a highlighted row.
    C->Font()->SetColor(Font()->Color());
    C->DrawFocusRect(*FocusRow);
  }
  if (ScrollBarShows()) {
    SyncScrollBar();
    FBar.Paint(C, ScrollBarRect());
  }
}

// ---- Published properties -----------------------------------------------------------------------

void RegisterStdList() {
  // The function-local static runs the registrations once. Later calls, including the one made at
  // start-up, do nothing more.
  static const bool Done = [] {
    RegisterEnum<TListBoxStyle>("TListBoxStyle",
                                {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"});
    RegisterClass<TCustomListBox>();
    RegisterClass<TListBox>()
        .Enum("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle, bsSingle)
        .Color("Color", &TListBox::Color, &TListBox::SetColor, clWindow)
        .Boolean("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect, true)
        .Integer("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight, NoDefault)
        .Integer("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex, -1)
        .Boolean("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect, false)
        .Boolean("ParentColor", &TListBox::ParentColor, &TListBox::SetParentColor, false)
        .Boolean("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false)
        .Enum("Style", &TListBox::Style, &TListBox::SetStyle, lbStandard)
        .Boolean("TabStop", &TListBox::TabStop, &TListBox::SetTabStop, true)
        .Strings("Items", &TListBox::Items, &TListBox::SetItems)
        .Event("OnDrawItem", &TListBox::OnDrawItem)
        .Event("OnMeasureItem", &TListBox::OnMeasureItem);
    return true;
  }();
  (void)Done;
}

namespace {
// This namespace-scope constant registers the classes during static initialization, without anyone
// calling RegisterStdList.
const bool RegisteredAtStartUp = (RegisterStdList(), true);
} // namespace

} // namespace kv
