#pragma once
// The multi-line edit: TCustomMemo with its behaviour, TMemo publishing it.
//
// The text is kept as its lines, so that typing in a text of a hundred thousand lines changes
// one line and repaints the rows that show. Lines (a TStrings) reads and writes those lines;
// Text joins them with line feeds. A position (SelStart, SelLength, CaretPos) counts bytes of
// the UTF-8 text with one byte for each line break; the caret and deletions step over whole
// characters as a reader sees them (text/Clusters.h).
//
// With WordWrap the lines break between words at the right edge of the text box, and a line
// wider than the box (a long word) breaks where it reaches the edge; without it the text scrolls
// sideways. ScrollBars shows a vertical bar, a horizontal one (only without WordWrap) or both;
// they stay when there is nothing to scroll, greyed.
//
// Keys: the arrows (Ctrl+Left/Right by words), Home/End (of the row; with Ctrl of the text),
// Page Up/Down (a box of rows), Shift with any of them extends the selection, Delete and
// Backspace, Enter (a line break with WantReturns, otherwise the form's default button), Tab (a
// tab character with WantTabs, otherwise the next control), and the edit's shortcuts: Ctrl+A,
// Ctrl+C/X/V/Z, Shift+Delete, Ctrl+Insert, Shift+Insert, which send WM_CUT, WM_COPY, WM_PASTE,
// WM_UNDO to the memo itself. The mouse places the caret, a drag (or Shift) selects, a double
// click selects a word, the right button opens the edit's context menu, the wheel scrolls.
// Undo takes back the last edit (typing in a row is one edit), and a second undo redoes it.

#include "ScrollBars.h"

#include <memory>
#include <optional>
#include <vector>

#pragma push_macro("KeyPress")
#undef KeyPress

namespace kv {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemoStrings;

class TCustomMemo : public TCustomControl {
  KV_CLASS(TCustomMemo, TCustomControl)
public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  // ---- Text
  // The lines; the setter copies them. A line break at the very end makes no line of its own.
  TStrings* Lines() const;
  void SetLines(TStrings* Value);
  String Text() const override;
  // Text set in code: the caret goes to the start, Modified is cleared, OnChange fires.
  void SetText(const String& Value) override;
  int LineCount() const { return static_cast<int>(FLines.size()); }
  const String& Line(int Index) const { return FLines[static_cast<std::size_t>(Index)]; }

  // ---- Properties
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // The longest text, in bytes with one per line break, the user can make; 0 for no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = std::max(0, Value); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // ---- Selection
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  String SelText() const;
  // Replaces the selection as the user's own edit would.
  void SetSelText(const String& Value);
  void SelectAll();
  void ClearSelection();
  // The caret: X the byte in its line, Y the line.
  TPoint CaretPos() const { return Point(FCaret.Col, FCaret.Line); }
  void SetCaretPos(const TPoint& Value);
  bool CanUndo() const { return FUndo.has_value(); }
  void Undo();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Clear();

  // ---- Geometry
  // The first row that shows, and the first pixel of the text at the left of the text box.
  int TopRow() const { return FTopRow; }
  void SetTopRow(int Value);
  int ScrollX() const { return FScrollX; }
  // The text box inside the border and the scroll bars, in client coordinates.
  TRect TextBox() const;
  TRect VertScrollBarRect() const;
  TRect HorzScrollBarRect() const;
  int RowCount() const;

  void WndProc(TMessage& Message) override;

  TNotifyEvent OnChange;

protected:
  virtual void Change();
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;
  void Resize() override;

private:
  friend class TMemoStrings;
  struct TPos {
    int Line = 0;
    int Col = 0;
    friend auto operator<=>(const TPos&, const TPos&) = default;
  };
  // A row on the screen: part of one line.
  struct TRow {
    int Line = 0;
    int Start = 0;
    int End = 0;
  };
  struct TUndoState {
    TPos Start;
    String Removed;     // the text the edit took away
    String Inserted;    // the text it put in its place
    TPos Anchor, Caret; // the selection before the edit
  };
  enum class TEditKind { Typing, Other };

  // ---- Text and positions
  TPos PosOf(int Offset) const;
  int OffsetOf(TPos P) const;
  TPos Fit(TPos P) const;
  TPos EndOf(TPos Start, const String& Inserted) const;
  String TextBetween(TPos A, TPos B) const;
  TPos SelFirst() const { return std::min(FAnchor, FCaret); }
  TPos SelLast() const { return std::max(FAnchor, FCaret); }
  TPos PrevCharPos(TPos P) const;
  TPos NextCharPos(TPos P) const;
  // Puts Value in place of A..B in the lines (no undo, no checks); returns the end of the new
  // text.
  TPos Splice(TPos A, TPos B, const String& Value);
  // The user's edit of the selection: MaxLength, ReadOnly is the caller's, undo, Modified,
  // OnChange; the caret goes after the new text.
  void ReplaceSelection(const String& Value, TEditKind Kind);
  void DeleteTo(TPos P);
  void Select(TPos Anchor, TPos Caret, bool KeepGoal = false);
  void MoveCaret(TPos P, bool Extend, bool KeepGoal = false);
  void TextChanged();

  // ---- Layout
  void InvalidateLayout();
  void EnsureLayout() const;
  void WrapLine(int Index) const;
  void RelayoutLines(int First, int Last, int Delta) const;
  int RowOfPos(TPos P) const;
  TRow RowAt(int Row) const;
  int VisibleRows() const;
  int TextWidthOf(const String& S) const;
  int RowX(const TRow& R, int Col) const;
  TPos PosAtPoint(int X, int Y) const;
  int WidestLine() const;
  // The bars' values follow the text and the view; kept as a cache that is brought up to date
  // where the bars are used (painting, the mouse), so that adding lines one by one stays cheap.
  void SyncScrollBars() const;
  long long Size() const;
  void ScrollCaretIntoView();
  bool HasVertBar() const { return FScrollBars == ssVertical || FScrollBars == ssBoth; }
  bool HasHorzBar() const {
    return !FWordWrap && (FScrollBars == ssHorizontal || FScrollBars == ssBoth);
  }

  std::vector<String> FLines{String()};
  std::unique_ptr<TMemoStrings> FStrings;
  mutable long long FSize = -1; // bytes of the text, one per line break; -1 until counted

  TBorderStyle FBorderStyle = bsSingle;
  bool FHideSelection = true;
  int FMaxLength = 0;
  bool FReadOnly = false;
  TScrollStyle FScrollBars = ssNone;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FWordWrap = true;
  bool FModified = false;

  TPos FAnchor;
  TPos FCaret;
  std::optional<int> FGoalX; // the x the caret keeps while it moves up and down
  int FTopRow = 0;
  int FScrollX = 0;
  bool FSelecting = false;
  String FPendingChar;
  std::optional<TUndoState> FUndo;
  TEditKind FLastEdit = TEditKind::Other;

  // Wrapped rows: for each line the starts of its rows after the first, and the first row of
  // each line (one more entry: the number of rows). Kept when WordWrap is off too, one row a
  // line.
  mutable std::vector<std::vector<int>> FBreaks;
  mutable std::vector<int> FFirstRow;
  mutable bool FLayoutStale = true;
  mutable int FLayoutWidth = -1;
  mutable std::vector<int> FWidths; // without WordWrap: each line's width, -1 until measured
  mutable TScrollBarModel FVert{sbVertical};
  mutable TScrollBarModel FHorz{sbHorizontal};
  TScrollRepeat FBarRepeat; // for whichever bar is pressed
};

class TMemo : public TCustomMemo {
  KV_CLASS(TMemo, TCustomMemo)
public:
  using TCustomMemo::TCustomMemo;
};

// Where a line of Count bytes breaks to fit Width pixels: the starts of its rows after the
// first. Breaks fall after the spaces that end a word; a word wider than the box breaks where it
// reaches the edge (at least one character a row). WidthOf measures a part of the line.
std::vector<int> WrapPoints(const String& Line, int Width,
                            const std::function<int(int Start, int End)>& WidthOf);

// Registers the classes of this unit for form descriptions (it may run more than once).
void RegisterStdMemo();

} // namespace kv

#pragma pop_macro("KeyPress")
