// The single-line edit box.

#include "StdEdit.h"

#include "Clipbrd.h"
#include "Menus.h"
#include "TypInfo.h"
#include "Win32.h"
#include "text/Clusters.h"
#include "text/TextEngine.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kv {

namespace {

using kv::text::IsContinuationByte;

// The classic client edge: two rings, sunken.
constexpr int EdgeWidth = 2;
// Space between the edge and the text on the left and right, and above the text.
constexpr int TextMargin = 1;

bool IsWordChar(char C) {
  const auto B = static_cast<unsigned char>(C);
  return B >= 0x80 || std::isalnum(B) || C == '_';
}

// A single-line edit keeps what comes before the first line break of pasted text.
String FirstLine(const String& Text) {
  return Text.substr(0, Text.find_first_of("\r\n"));
}

} // namespace

int PrevWordPos(const String& S, int Pos) {
  Pos = std::clamp(Pos, 0, static_cast<int>(S.size()));
  while (Pos > 0 && !IsWordChar(S[static_cast<std::size_t>(Pos - 1)]))
    --Pos;
  while (Pos > 0 && IsWordChar(S[static_cast<std::size_t>(Pos - 1)]))
    --Pos;
  return Pos;
}

int NextWordPos(const String& S, int Pos) {
  const int Size = static_cast<int>(S.size());
  Pos = std::clamp(Pos, 0, Size);
  while (Pos < Size && IsWordChar(S[static_cast<std::size_t>(Pos)]))
    ++Pos;
  while (Pos < Size && !IsWordChar(S[static_cast<std::size_t>(Pos)]))
    ++Pos;
  return Pos;
}

std::pair<int, int> WordAround(const String& S, int Pos) {
  const int Size = static_cast<int>(S.size());
  int Start = std::clamp(Pos, 0, Size);
  int End = Start;
  while (Start > 0 && IsWordChar(S[static_cast<std::size_t>(Start - 1)]))
    --Start;
  while (End < Size && IsWordChar(S[static_cast<std::size_t>(End)]))
    ++End;
  return {Start, End};
}

// Positions lie further right the further they are in the text, so a binary search finds the
// nearest with a few measurements; trying every position would take minutes in a text of some
// ten thousand characters, which a paste can bring.
int NearestTextPosition(const String& S, int X, const std::function<int(int Pos)>& XOf) {
  std::vector<int> Positions{0};
  for (auto Pos = static_cast<int>(text::NextClusterBoundary(S, 0)); Pos > Positions.back();
       Pos = static_cast<int>(text::NextClusterBoundary(S, static_cast<std::size_t>(Pos))))
    Positions.push_back(Pos);
  std::size_t Low = 0;
  std::size_t High = Positions.size() - 1;
  while (Low < High) { // the first position at or right of X, or the last
    const std::size_t Mid = (Low + High) / 2;
    if (XOf(Positions[Mid]) < X)
      Low = Mid + 1;
    else
      High = Mid;
  }
  if (Low > 0 && X - XOf(Positions[Low - 1]) <= std::abs(XOf(Positions[Low]) - X)) --Low;
  return Positions[Low];
}

UINT EditShortcutMessage(Word Key, TShiftState Shift) {
  const bool Ctrl = Shift.Contains(ssCtrl);
  const bool ShiftDown = Shift.Contains(ssShift);
  switch (Key) {
  case VK_DELETE:
    return ShiftDown ? WM_CUT : 0;
  case VK_INSERT:
    return Ctrl ? WM_COPY : ShiftDown ? WM_PASTE : 0;
  default:
    break;
  }
  if (Shift.Contains(ssAlt)) return 0;
  switch (Key) {
  case 'X':
    return Ctrl ? WM_CUT : 0;
  case 'C':
    return Ctrl ? WM_COPY : 0;
  case 'V':
    return Ctrl ? WM_PASTE : 0;
  case 'Z':
    return Ctrl ? WM_UNDO : 0;
  default:
    return 0;
  }
}

void ShowEditContextMenu(TWinControl* Edit, int ScreenX, int ScreenY, const TEditMenuState& State,
                         const std::function<void()>& SelectAll) {
  if (Edit->CanFocus() && !Edit->Focused()) Edit->SetFocus();
  const bool Writable = !State.ReadOnly;
  struct Command {
    const char* Caption;
    UINT Msg; // 0 for Select All
    bool Enabled;
  };
  const Command Commands[] = {
      {"&Undo", WM_UNDO, Writable && State.CanUndo},
      {"-", 0, true},
      {"Cu&t", WM_CUT, Writable && State.HasSelection},
      {"&Copy", WM_COPY, State.HasSelection},
      {"&Paste", WM_PASTE, Writable && Clipboard()->HasFormat(CF_TEXT)},
      {"&Delete", WM_CLEAR, Writable && State.HasSelection},
      {"-", 0, true},
      {"Select &All", 0, !State.AllSelected},
  };
  TPopupMenu Menu(nullptr);
  for (const Command& C : Commands) {
    auto* Item = new TMenuItem(nullptr);
    Item->SetCaption(C.Caption);
    Item->SetEnabled(C.Enabled);
    const UINT Msg = C.Msg;
    if (Msg != 0)
      Item->OnClick = [Edit, Msg](TObject*) { Edit->Perform(Msg); };
    else if (!Item->IsLine())
      Item->OnClick = [SelectAll](TObject*) { SelectAll(); };
    Menu.Items()->Add(Item);
  }
  Menu.SetPopupComponent(Edit);
  Menu.Popup(ScreenX, ScreenY);
}

int AlignedTextOffset(TAlignment Alignment, int TextWidth, int BoxWidth) {
  if (TextWidth >= BoxWidth) return 0;
  switch (Alignment) {
  case taRightJustify:
    return BoxWidth - TextWidth - 1;
  case taCenter:
    return (BoxWidth - TextWidth) / 2;
  default:
    return 0;
  }
}

// ---- Construction -------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 121, 21);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetCursor(crIBeam);
}

TCustomEdit::~TCustomEdit() = default;

// ---- Properties ---------------------------------------------------------------------------------

void TCustomEdit::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
  Invalidate();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  Invalidate();
}

void TCustomEdit::SetMaxLength(int Value) {
  FMaxLength = std::max(0, Value);
}

void TCustomEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  Invalidate();
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  static constexpr DWORD AlignStyles[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  Params.Style |= ES_AUTOHSCROLL | AlignStyles[FAlignment];
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// The window's style decides the alignment, so a descendant's CreateParams has the last word.
TAlignment TCustomEdit::WindowAlignment() {
  TCreateParams Params;
  if (HandleAllocated())
    Params = Handle()->Params;
  else
    CreateParams(Params);
  const DWORD Style = Params.Style;
  if (Style & ES_CENTER) return taCenter;
  if (Style & ES_RIGHT) return taRightJustify;
  return taLeftJustify;
}

// ---- Selection ----------------------------------------------------------------------------------

int TCustomEdit::SelStart() const {
  return std::min(FAnchor, FCaret);
}

int TCustomEdit::SelLength() const {
  return std::abs(FCaret - FAnchor);
}

String TCustomEdit::SelText() const {
  return Text().substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
}

void TCustomEdit::SetSelStart(int Value) {
  Perform(EM_SETSEL, static_cast<WPARAM>(Value), Value);
}

void TCustomEdit::SetSelLength(int Value) {
  const int Start = SelStart();
  Perform(EM_SETSEL, static_cast<WPARAM>(Start), Start + std::max(0, Value));
}

void TCustomEdit::SetSelText(const String& Value) {
  ReplaceSelection(Value, TEditKind::Other);
}

void TCustomEdit::SelectAll() {
  Perform(EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() {
  Perform(WM_CLEAR);
}

void TCustomEdit::Undo() {
  Perform(WM_UNDO);
}

void TCustomEdit::CopyToClipboard() {
  Perform(WM_COPY);
}

void TCustomEdit::CutToClipboard() {
  Perform(WM_CUT);
}

void TCustomEdit::PasteFromClipboard() {
  Perform(WM_PASTE);
}

void TCustomEdit::Clear() {
  SetText(String());
}

// Positions are clamped to the text and moved off the middle of a UTF-8 sequence.
void TCustomEdit::Select(int Anchor, int Caret) {
  const String& S = Text();
  const auto Fit = [&S](int Pos) {
    Pos = std::clamp(Pos, 0, static_cast<int>(S.size()));
    while (Pos > 0 && Pos < static_cast<int>(S.size()) &&
           IsContinuationByte(S[static_cast<std::size_t>(Pos)]))
      --Pos;
    return Pos;
  };
  Anchor = Fit(Anchor);
  Caret = Fit(Caret);
  if (Anchor == FAnchor && Caret == FCaret) return;
  FAnchor = Anchor;
  FCaret = Caret;
  ScrollCaretIntoView();
  Invalidate();
}

void TCustomEdit::MoveCaret(int Pos, bool Extend) {
  Select(Extend ? FAnchor : Pos, Pos);
}

// Caret moves, Delete and Backspace go by whole characters as a reader sees them.
int TCustomEdit::PrevCharPos(int Pos) const {
  if (Pos <= 0) return 0;
  return static_cast<int>(text::PreviousClusterBoundary(Text(), static_cast<std::size_t>(Pos)));
}

int TCustomEdit::NextCharPos(int Pos) const {
  if (Pos < 0) Pos = 0;
  return static_cast<int>(text::NextClusterBoundary(Text(), static_cast<std::size_t>(Pos)));
}

void TCustomEdit::SelectWordAt(int Pos) {
  const auto [Start, End] = WordAround(Text(), Pos);
  Select(Start, End);
}

// ---- Editing ------------------------------------------------------------------------------------

bool TCustomEdit::ReplaceSelection(const String& Value, TEditKind Kind) {
  return ReplaceRange(SelStart(), SelLength(), Value, Kind);
}

bool TCustomEdit::ReplaceText(int Start, int End, const String& Value) {
  const int Size = static_cast<int>(Text().size());
  Start = std::clamp(Start, 0, Size);
  End = std::clamp(End, Start, Size);
  return ReplaceRange(Start, End - Start, Value, TEditKind::Other);
}

bool TCustomEdit::ReplaceRange(int At, int Count, const String& Value, TEditKind Kind) {
  String Insert = Value;
  const String Old = Text();
  const auto Start = static_cast<std::size_t>(At);
  const auto Length = static_cast<std::size_t>(Count);
  if (FMaxLength > 0) {
    const std::size_t Room = static_cast<std::size_t>(FMaxLength) -
                             std::min(Old.size() - Length, static_cast<std::size_t>(FMaxLength));
    if (Insert.size() > Room) {
      // Cut on a character boundary.
      std::size_t Cut = Room;
      while (Cut > 0 && IsContinuationByte(Insert[Cut]))
        --Cut;
      Insert.resize(Cut);
    }
  }
  // Nothing to change: the text stands as it is, if the edit accepts it.
  if (Insert.empty() && Length == 0) return AcceptsText(Old);
  String New = Old;
  New.replace(Start, Length, Insert);
  if (!AcceptsText(New)) return false;
  // Typing one character after another is undone as one edit.
  if (!(Kind == TEditKind::Typing && FLastEdit == TEditKind::Typing && FUndo))
    FUndo = TUndoState{Old, FAnchor, FCaret};
  FLastEdit = Kind;
  const int Caret = static_cast<int>(Start + Insert.size());
  FAnchor = FCaret = Caret;
  FModified = true;
  SetUserText(New);
  ScrollCaretIntoView();
  Invalidate();
  return true;
}

// Sets the text as the user's own change: the selection and Modified stay as the caller set
// them.
void TCustomEdit::SetUserText(const String& Value) {
  FUserEdit = true;
  try {
    SetText(Value);
  } catch (...) {
    FUserEdit = false;
    throw;
  }
  FUserEdit = false;
}

void TCustomEdit::DeleteBackward() {
  DeleteTo(PrevCharPos(FCaret));
}

void TCustomEdit::DeleteForward() {
  DeleteTo(NextCharPos(FCaret));
}

// A refused deletion leaves the caret as it was, not the character it would have removed
// selected.
void TCustomEdit::DeleteTo(int Pos) {
  const int Anchor = FAnchor;
  if (SelLength() == 0) FAnchor = Pos;
  if (!ReplaceSelection(String(), TEditKind::Other)) FAnchor = Anchor;
}

// Text set in code (not through ReplaceSelection) puts the caret at the start and counts as
// unmodified, as a window's new text does.
void TCustomEdit::CMTextChanged(TMessage&) {
  if (!FUserEdit) {
    FAnchor = FCaret = 0;
    FScrollX = 0;
    FModified = false;
    FUndo.reset();
    FLastEdit = TEditKind::Other;
  }
  Invalidate();
  Change();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

// ---- Messages -----------------------------------------------------------------------------------

void TCustomEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    inherited::WndProc(Message);
    if (CharCode(Message) != 0 && Message.Msg == WM_KEYDOWN)
      EditKeyDown(CharCode(Message), KeyDataToShiftState(KeyData(Message)));
    break;
  case WM_CHAR:
    inherited::WndProc(Message);
    // Typed text ends a composition: the input method commits what it composed this way.
    if (!FComposition.empty()) {
      FComposition.clear();
      Invalidate();
    }
    if (CharCode(Message) != 0) EditChar(static_cast<char>(CharCode(Message)));
    break;
  case WM_IME_COMPOSITION:
    WMImeComposition(Message);
    break;
  case WM_GETDLGCODE:
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    break;
  case WM_CUT:
    WMCut(Message);
    break;
  case WM_COPY:
    WMCopy(Message);
    break;
  case WM_PASTE:
    WMPaste(Message);
    break;
  case WM_CLEAR:
    WMClear(Message);
    break;
  case WM_UNDO:
    WMUndo(Message);
    break;
  case EM_GETSEL:
    EMGetSel(Message);
    break;
  case EM_SETSEL:
    EMSetSel(Message);
    break;
  case WM_CONTEXTMENU:
    WMContextMenu(Message);
    break;
  case CM_TEXTCHANGED:
    CMTextChanged(Message);
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    FPendingChar.clear();
    FComposition.clear();
    Invalidate();
    inherited::WndProc(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

void TCustomEdit::WMImeComposition(TMessage& Message) {
  const String Composed = FReadOnly ? String() : *reinterpret_cast<const String*>(Message.LParam);
  if (Composed == FComposition) return;
  FComposition = Composed;
  Invalidate();
}

void TCustomEdit::WMCopy(TMessage&) {
  if (SelLength() > 0) Clipboard()->SetAsText(SelText());
}

void TCustomEdit::WMCut(TMessage& Message) {
  WMCopy(Message);
  if (!FReadOnly) ReplaceSelection(String(), TEditKind::Other);
}

void TCustomEdit::WMPaste(TMessage&) {
  if (FReadOnly) return;
  TClipboard* C = Clipboard();
  C->Open();
  const String Pasted = FirstLine(C->AsText());
  C->Close();
  ReplaceSelection(Pasted, TEditKind::Other);
}

void TCustomEdit::WMClear(TMessage&) {
  if (!FReadOnly) ReplaceSelection(String(), TEditKind::Other);
}

// Undo swaps the text with the one before the last edit, so a second undo takes it back.
void TCustomEdit::WMUndo(TMessage& Message) {
  if (!CanUndo() || FReadOnly) return;
  const TUndoState Before = *FUndo;
  FUndo = TUndoState{Text(), FAnchor, FCaret};
  FLastEdit = TEditKind::Other;
  FModified = true;
  SetUserText(Before.Text);
  FAnchor = FCaret = -1; // makes Select store and show the restored selection
  Select(Before.Anchor, Before.Caret);
  Message.Result = 1;
}

// WParam and LParam may point at the start and end to fill in; the result holds both, each in
// 16 bits, as the classic message returns them.
void TCustomEdit::EMGetSel(TMessage& Message) {
  const int Start = SelStart();
  const int End = Start + SelLength();
  if (Message.WParam != 0) *reinterpret_cast<DWORD*>(Message.WParam) = static_cast<DWORD>(Start);
  if (Message.LParam != 0) *reinterpret_cast<DWORD*>(Message.LParam) = static_cast<DWORD>(End);
  Message.Result = static_cast<LRESULT>((static_cast<DWORD>(std::min(End, 0xFFFF)) << 16) |
                                        static_cast<DWORD>(std::min(Start, 0xFFFF)));
}

// A start of -1 only removes the selection; an end of -1 (or past the text) means the end.
void TCustomEdit::EMSetSel(TMessage& Message) {
  const int Start = static_cast<int>(static_cast<LPARAM>(Message.WParam));
  const int End = static_cast<int>(Message.LParam);
  const int Size = static_cast<int>(Text().size());
  if (Start == -1) {
    Select(FCaret, FCaret);
    return;
  }
  Select(Start < 0 ? Size : Start, End < 0 ? Size : End);
}

// An edit without a menu of its own offers the standard editing commands.
void TCustomEdit::WMContextMenu(TMessage& Message) {
  if (PopupMenu() != nullptr) {
    inherited::WndProc(Message);
    return;
  }
  ShowContextMenu(MouseX(Message.LParam), MouseY(Message.LParam));
  Message.Result = 1;
}

void TCustomEdit::ShowContextMenu(int ScreenX, int ScreenY) {
  ShowEditContextMenu(
      this, ScreenX, ScreenY,
      {CanUndo(), SelLength() > 0, FReadOnly, SelLength() >= static_cast<int>(Text().size())},
      [this] { SelectAll(); });
}

// ---- Keys ---------------------------------------------------------------------------------------

void TCustomEdit::EditKeyDown(Word Key, TShiftState Shift) {
  const bool Extend = Shift.Contains(ssShift);
  const bool Ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
  case VK_LEFT:
    if (Ctrl)
      MoveCaret(PrevWordPos(Text(), FCaret), Extend);
    else if (!Extend && SelLength() > 0)
      MoveCaret(SelStart(), false);
    else
      MoveCaret(PrevCharPos(FCaret), Extend);
    break;
  case VK_RIGHT:
    if (Ctrl)
      MoveCaret(NextWordPos(Text(), FCaret), Extend);
    else if (!Extend && SelLength() > 0)
      MoveCaret(SelStart() + SelLength(), false);
    else
      MoveCaret(NextCharPos(FCaret), Extend);
    break;
  case VK_HOME:
    MoveCaret(0, Extend);
    break;
  case VK_END:
    MoveCaret(static_cast<int>(Text().size()), Extend);
    break;
  case VK_DELETE:
    if (!Extend && !FReadOnly) DeleteForward();
    break;
  default:
    break;
  }
  if (const UINT Msg = EditShortcutMessage(Key, Shift))
    Perform(Msg);
  else if (Key == 'A' && Ctrl && !Shift.Contains(ssAlt))
    SelectAll();
}

// Control characters other than Backspace do nothing here: the clipboard shortcuts did their
// work at key-down. A UTF-8 character is inserted once its last byte has arrived.
void TCustomEdit::EditChar(char Key) {
  if (Key == 8) {
    FPendingChar.clear();
    if (!FReadOnly) DeleteBackward();
    return;
  }
  if (static_cast<unsigned char>(Key) < 0x20 || Key == 0x7F) return;
  if (FReadOnly) return;
  const String Typed = text::AddTypedByte(FPendingChar, Key);
  if (!Typed.empty()) ReplaceSelection(Typed, TEditKind::Typing);
}

void TCustomEdit::DoEnter() {
  if (FAutoSelect && !FControlState.Contains(csLButtonDown)) SelectAll();
  inherited::DoEnter();
}

// ---- Mouse --------------------------------------------------------------------------------------

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus() && !Focused()) SetFocus();
  const int Pos = PositionAt(X);
  if (Shift.Contains(ssDouble)) {
    SelectWordAt(Pos);
    return;
  }
  FSelecting = true;
  MoveCaret(Pos, Shift.Contains(ssShift));
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (FSelecting) MoveCaret(PositionAt(X), true);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FSelecting = false;
}

// ---- Geometry -----------------------------------------------------------------------------------

TRect TCustomEdit::TextBox() const {
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  return Rect(Edge + TextMargin, Edge + TextMargin,
              std::max(Edge + TextMargin, Width() - Edge - TextMargin),
              std::max(Edge + TextMargin, Height() - Edge));
}

// The client x of the line's start, scrolling and alignment included.
int TCustomEdit::TextOrigin() {
  const TRect Box = TextBox();
  const int Width = kv::text::TextWidth(Font()->Spec(), Text());
  return Box.left + AlignedTextOffset(WindowAlignment(), Width, Box.right - Box.left) - FScrollX;
}

// The client x of a text position: where the shaped line draws the caret for it, which in
// right-to-left text is the right edge of the cluster after it.
int TCustomEdit::TextX(int Pos) {
  const String S = Text();
  const auto At = static_cast<std::size_t>(std::clamp(Pos, 0, static_cast<int>(S.size())));
  return TextOrigin() + kv::text::CaretX(Font()->Spec(), S, At);
}

// The cluster boundary whose caret is nearest to X; on a tie the earlier one.
int TCustomEdit::PositionAt(int X) {
  return static_cast<int>(kv::text::NearestBoundary(Font()->Spec(), Text(), X - TextOrigin()));
}

// Keeps the caret inside the text box; a jump goes a quarter of the box further, so typing
// at the edge does not scroll with every character.
void TCustomEdit::ScrollCaretIntoView() {
  const TRect Box = TextBox();
  const int BoxWidth = Box.right - Box.left;
  const int TextWidth = kv::text::TextWidth(Font()->Spec(), Text());
  const int MaxScroll = std::max(0, TextWidth - BoxWidth + 1);
  const int CaretX = TextX(FCaret) + FScrollX - Box.left; // unscrolled
  int Scroll = FScrollX;
  if (CaretX < Scroll) Scroll = CaretX - BoxWidth / 4;
  if (CaretX >= Scroll + BoxWidth) Scroll = CaretX - BoxWidth + 1 + BoxWidth / 4;
  Scroll = std::clamp(Scroll, 0, MaxScroll);
  if (Scroll == FScrollX) return;
  FScrollX = Scroll;
  Invalidate();
}

// ---- Painting -----------------------------------------------------------------------------------

// Background and text, then the selection drawn again over a highlight, then the caret.
void TCustomEdit::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  if (FBorderStyle == bsSingle) {
    Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    Frame3D(C, R, cl3DDkShadow, cl3DLight, 1);
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(R);

  const TRect Box = TextBox();
  const int Origin = TextOrigin();
  // An input method's composition shows at the caret, underlined, in place of the selection it
  // will replace.
  const bool Composing = !FComposition.empty();
  const String S = Composing
                       ? Text().substr(0, static_cast<std::size_t>(SelStart())) + FComposition +
                             Text().substr(static_cast<std::size_t>(SelStart() + SelLength()))
                       : Text();
  const int LineHeight = kv::text::GetMetrics(Font()->Spec()).Height;
  C->SetFont(Font());
  if (!Enabled()) C->Font()->SetColor(clGrayText);
  C->Brush()->SetStyle(bsClear);
  C->TextRect(Box, Origin, Box.top, S);

  if (Composing) {
    const auto Start = static_cast<std::size_t>(SelStart());
    const int From = Origin + kv::text::CaretX(Font()->Spec(), S, Start);
    const int To = Origin + kv::text::CaretX(Font()->Spec(), S, Start + FComposition.size());
    const int Row = std::min<int>(Box.bottom, Box.top + LineHeight) - 1;
    C->Pen()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    C->Pen()->SetStyle(psSolid);
    C->MoveTo(std::max<int>(Box.left, std::min(From, To)), Row);
    C->LineTo(std::min<int>(Box.right, std::max(From, To)), Row);
    if (Focused() && To >= Box.left && To < Box.right) {
      C->MoveTo(To, Box.top);
      C->LineTo(To, Row);
    }
    return;
  }
  const bool ShowSelection = Focused() || !FHideSelection;
  if (ShowSelection && SelLength() > 0) {
    // Right to left, the selection's end may draw left of its start.
    const int From = TextX(SelStart()), To = TextX(SelStart() + SelLength());
    const TRect Sel = Rect(std::max<int>(Box.left, std::min(From, To)), Box.top,
                           std::min<int>(Box.right, std::max(From, To)),
                           std::min<int>(Box.bottom, Box.top + LineHeight));
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clHighlight);
    C->Font()->SetColor(clHighlightText);
    C->TextRect(Sel, Origin, Box.top, S);
  }
  if (Focused()) {
    const int X = TextX(FCaret);
    if (X >= Box.left && X < Box.right) {
      C->Pen()->SetColor(Enabled() ? Font()->Color() : clGrayText);
      C->Pen()->SetStyle(psSolid);
      C->MoveTo(X, Box.top);
      C->LineTo(X, std::min<int>(Box.bottom, Box.top + LineHeight));
    }
  }
}

// ---- Published properties -----------------------------------------------------------------------

// Alignment stays public but unpublished, as the classic edit has it: a descendant that
// publishes its own (the numeric edit) adds it after the edit's properties. The edit's string
// is published as Text only: a Caption line in a description of an edit is an error, as on the
// classic platform.
void RegisterStdEdit() {
  static const bool Done = [] {
    RegisterClass<TCustomEdit>();
    RegisterClass<TEdit>()
        .Boolean("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect, true)
        .Enum("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle, bsSingle)
        .Unpublished("Caption")
        .Color("Color", &TEdit::Color, &TEdit::SetColor, clWindow)
        .IdentInt("Cursor", &TEdit::Cursor, &TEdit::SetCursor, crIBeam, CursorToIdent,
                  IdentToCursor)
        .Boolean("HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection, true)
        .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0)
        .Boolean("ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor, false)
        .Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
        .Boolean("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true)
        .Str("Text", &TEdit::Text, &TEdit::SetText)
        .Event("OnChange", static_cast<TNotifyEvent TEdit::*>(&TEdit::OnChange));
    return true;
  }();
  (void)Done;
}

namespace {
const bool RegisteredAtStartUp = (RegisterStdEdit(), true);
} // namespace

} // namespace kv
