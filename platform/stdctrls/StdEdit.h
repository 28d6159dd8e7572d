#pragma once
// The single-line edit box: TCustomEdit with all its behaviour, TEdit publishing it.
//
// Text positions (SelStart, SelLength, EM_GETSEL, EM_SETSEL) count bytes of the UTF-8 text; the
// caret and deletions always step over whole characters, so with ASCII text a position is a
// character.
//
// Keys reach the edit the classic way: KeyDown (OnKeyDown) first, and only a key that comes back
// non-zero does its editing work; a typed character goes through KeyPress (OnKeyPress) and is
// inserted in place of the selection if it comes back non-zero. The clipboard shortcuts (Ctrl+X,
// Ctrl+C, Ctrl+V, Shift+Delete, Ctrl+Insert, Shift+Insert) and the context menu's commands send
// WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and WM_UNDO to the edit itself, so a descendant that
// handles those messages sees every way in. The text is aligned by the window's ES_LEFT,
// ES_RIGHT or ES_CENTER style, which CreateParams fills in from Alignment.

#include "Controls.h"

#include <utility>

namespace kv {

class TPopupMenu;

// Where a line of text of TextWidth pixels starts in a box of BoxWidth pixels for an alignment,
// before scrolling; text wider than the box starts at 0 whatever the alignment.
int AlignedTextOffset(TAlignment Alignment, int TextWidth, int BoxWidth);

// ---- What the single-line edit and the memo share

// Word steps in a line of text: Ctrl+Left goes to the start of the word before Pos (over the
// spaces in between), Ctrl+Right to the start of the next word (past the end of this one and
// the spaces after it); a double click selects the word around Pos.
int PrevWordPos(const String& Line, int Pos);
int NextWordPos(const String& Line, int Pos);
std::pair<int, int> WordAround(const String& Line, int Pos);
// The position of Line nearest to the x coordinate X, where XOf gives the x of a position; on a
// tie the earlier position wins.
int NearestTextPosition(const String& Line, int X, const std::function<int(int Pos)>& XOf);
// The message (WM_CUT, WM_COPY, WM_PASTE, WM_UNDO) a clipboard or undo shortcut sends to the
// edit: Ctrl+X/C/V/Z, Shift+Delete, Ctrl+Insert, Shift+Insert; 0 for any other key.
UINT EditShortcutMessage(Word Key, TShiftState Shift);
// The classic edit's context menu at a screen point, its commands sent to Edit as messages;
// SelectAll runs for "Select All".
struct TEditMenuState {
  bool CanUndo = false;
  bool HasSelection = false;
  bool ReadOnly = false;
  bool AllSelected = false;
};
void ShowEditContextMenu(TWinControl* Edit, int ScreenX, int ScreenY, const TEditMenuState& State,
                         const std::function<void()>& SelectAll);

class TCustomEdit : public TCustomControl {
  KV_CLASS(TCustomEdit, TCustomControl)
public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  // ---- Properties
  TAlignment Alignment() const { return FAlignment; }
  // Re-creates the window, whose style carries the alignment.
  void SetAlignment(TAlignment Value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // The longest text, in bytes, the user can make; 0 for no limit. Text set in code may be
  // longer.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Set by every change the user makes; cleared when code sets the text.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // ---- Selection
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  String SelText() const;
  // Replaces the selection as typing would (OnChange, Modified), also in a read-only edit.
  void SetSelText(const String& Value);
  void SelectAll();
  void ClearSelection();
  // Whether there is an edit to undo whose earlier text the edit would accept again.
  bool CanUndo() const { return FUndo.has_value() && AcceptsText(FUndo->Text); }
  void Undo();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Clear();

  // The caret's position (the moving end of the selection).
  int CaretPos() const { return FCaret; }
  // The first pixel of the text that shows at the left of the text box.
  int ScrollOffset() const { return FScrollX; }
  // The text box inside the border, in client coordinates.
  TRect TextBox() const;

  void WndProc(TMessage& Message) override;

  TNotifyEvent OnChange;

protected:
  void CreateParams(TCreateParams& Params) override;
  virtual void Change();
  void DoEnter() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;

  // The edit's own handling of a key that KeyDown let through, and of a typed character that
  // KeyPress let through.
  virtual void EditKeyDown(Word Key, TShiftState Shift);
  virtual void EditChar(char Key);

  // Whether a user's edit may leave Text in the box. A descendant that holds only some texts
  // refuses the others: typing, deleting, pasting, cutting and undoing that would leave one are
  // dropped whole, and Undo is not offered. Text set in code is not asked about.
  virtual bool AcceptsText(const String& /*Text*/) const { return true; }
  // Replaces the text from Start to End (byte positions) with Value as the user's own edit:
  // undo state, MaxLength, Modified, OnChange; the caret goes after the new text. Returns false,
  // changing nothing, when AcceptsText refuses the result.
  bool ReplaceText(int Start, int End, const String& Value);

  void WMCut(TMessage& Message);
  void WMImeComposition(TMessage& Message);
  void WMCopy(TMessage& Message);
  void WMPaste(TMessage& Message);
  void WMClear(TMessage& Message);
  void WMUndo(TMessage& Message);
  void EMGetSel(TMessage& Message);
  void EMSetSel(TMessage& Message);
  void WMContextMenu(TMessage& Message);
  void CMTextChanged(TMessage& Message);

private:
  struct TUndoState {
    String Text;
    int Anchor = 0;
    int Caret = 0;
  };
  enum class TEditKind { Typing, Other };

  // Moves the caret to Pos; Extend keeps the anchor (Shift), otherwise the selection goes.
  void MoveCaret(int Pos, bool Extend);
  void Select(int Anchor, int Caret);
  // Replaces the selection with Value as a user edit: undo state, MaxLength, Modified, OnChange;
  // false when AcceptsText refuses the result.
  bool ReplaceSelection(const String& Value, TEditKind Kind);
  bool ReplaceRange(int At, int Count, const String& Value, TEditKind Kind);
  void SetUserText(const String& Value);
  // The selection with the character before (Backspace) or after (Delete) the caret when
  // nothing is selected; empty at the ends.
  void DeleteBackward();
  void DeleteForward();
  // The selection, or when nothing is selected the characters from the caret to Pos.
  void DeleteTo(int Pos);
  int PrevCharPos(int Pos) const;
  int NextCharPos(int Pos) const;
  void SelectWordAt(int Pos);
  // The text position nearest to a client x coordinate.
  int PositionAt(int X);
  int TextOrigin();
  int TextX(int Pos);
  void ScrollCaretIntoView();
  TAlignment WindowAlignment();
  void ShowContextMenu(int ScreenX, int ScreenY);

  TAlignment FAlignment = taLeftJustify;
  bool FAutoSelect = true;
  TBorderStyle FBorderStyle = bsSingle;
  bool FHideSelection = true;
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FModified = false;

  int FAnchor = 0; // the fixed end of the selection
  int FCaret = 0;  // the moving end, where the caret shows
  int FScrollX = 0;
  bool FSelecting = false; // the left button is selecting
  bool FUserEdit = false;  // a text change comes from ReplaceSelection
  String FComposition;     // an input method's text not yet committed, shown at the caret
  String FPendingChar;     // the first bytes of a character still being typed
  std::optional<TUndoState> FUndo;
  TEditKind FLastEdit = TEditKind::Other;
};

class TEdit : public TCustomEdit {
  KV_CLASS(TEdit, TCustomEdit)
public:
  using TCustomEdit::TCustomEdit;
};

// Registers the classes of this unit for form descriptions (it may run more than once).
void RegisterStdEdit();

} // namespace kv
