// The multi-line edit.

#include "StdMemo.h"

#include "Clipbrd.h"
#include "StdEdit.h"
#include "TypInfo.h"
#include "Win32.h"
#include "text/Clusters.h"
#include "text/TextEngine.h"
#include "text/Utf8.h"

#include <algorithm>
#include <numeric>

namespace kv {

namespace {

using kv::text::IsContinuationByte;

// The classic client edge: two rings, sunken.
constexpr int EdgeWidth = 2;
// Space between the edge and the text on the left, right and top.
constexpr int TextMargin = 1;
// Rows the wheel scrolls per notch.
constexpr int WheelRows = 3;

// The lines of a text: CR LF, LF CR, CR or LF end a line, and a break at the end leaves an empty
// last line (where the caret can go).
std::vector<String> SplitLines(std::string_view Text) {
  // Splits into lines without their breaks, and the result always holds at least one line: empty
  // text gives one empty line. For example "a\r\nb\n" gives "a", "b" and an empty last line.
  std::vector<String> Lines;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t End = Text.find_first_of("\r\n", Start);
    if (End == std::string_view::npos) {
      Lines.emplace_back(Text.substr(Start));
      return Lines;
    }
    Lines.emplace_back(Text.substr(Start, End - Start));
    // Two different break characters in a row, CR LF or LF CR, make one break. Two equal ones,
    // such as CR CR, make two breaks with an empty line between them.
    std::size_t Next = End + 1;
    if (Next < Text.size() && Text[Next] != Text[End] && (Text[Next] == '\r' || Text[Next] == '\n'))
      ++Next;
    Start = Next;
  }
}

} // namespace

// Returns the byte offsets where the second and later rows of a wrapped line start; it is empty
// when the line fits in Width. WidthOf measures the bytes from Start up to End. Example, with
// every character one unit wide and Width 7: for "aaa bbb ccc" the words "aaa" and "bbb" fit but
// "ccc" does not, so the break is at 8. From 8 on, "ccc" fits, so the result is {8}.
std::vector<int> WrapPoints(const String& Line, int Width,
                            const std::function<int(int Start, int End)>& WidthOf) {
  std::vector<int> Breaks;
  const int Size = static_cast<int>(Line.size());
  const auto IsSpace = [&Line](int I) { return Line[static_cast<std::size_t>(I)] == ' '; };
  int Start = 0;
  for (;;) {
    // Spaces at the end of the line are left out of the test, so a line that fits except for its
    // trailing spaces needs no break.
    int Trimmed = Size;
    while (Trimmed > Start && IsSpace(Trimmed - 1))
      --Trimmed;
    if (Start >= Size || WidthOf(Start, Trimmed) <= Width) return Breaks;
    // The start of the word after the last word that fits; trailing spaces may hang over the
    // edge.
    int Break = -1;
    // Walks word by word. Break ends up at the start of the word that follows the last word that
    // still fits, counted from Start.
    for (int P = Start; P < Size;) {
      int WordEnd = P;
      while (WordEnd < Size && !IsSpace(WordEnd))
        ++WordEnd;
      // WordEnd equals Start only when the row starts with spaces; in that case there is no word
      // yet to measure.
      if (WordEnd > Start && WidthOf(Start, WordEnd) > Width) break;
      int Next = WordEnd;
      while (Next < Size && IsSpace(Next))
        ++Next;
      // Only spaces follow, so the rest may hang past the edge and no break is made there.
      if (Next >= Size) break;
      Break = Next;
      P = Next;
    }
    // Not even the first word fits, so the row is cut inside the word. It always keeps at least
    // one whole cluster, so every pass moves forward even when the box is narrower than a single
    // character.
    if (Break <= Start) {
      // A word wider than the box breaks where it reaches the edge.
      auto End = static_cast<int>(text::NextClusterBoundary(Line, static_cast<std::size_t>(Start)));
      for (;;) {
        const auto Next =
            static_cast<int>(text::NextClusterBoundary(Line, static_cast<std::size_t>(End)));
        // The loop stops when the boundary stops moving, which happens at the end of the line, or
        // when one more cluster would pass Width.
        if (Next <= End || WidthOf(Start, Next) > Width) break;
        End = Next;
      }
      Break = End;
    }
    // A break at the very end would only open an empty row, so none is recorded.
    if (Break >= Size) return Breaks;
    Breaks.push_back(Break);
    Start = Break;
  }
}

// ---- Lines --------------------------------------------------------------------------------------

// The memo's lines as a TStrings: a line break at the very end makes no line of its own, and
// adding a line ends it with a break, as the classic memo's lines do.
class TMemoStrings : public TStrings {
public:
  // FMemo's FLines is the store; this object only reads and edits it, and always reaches it
  // through the memo.
  explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}

  // FLines is never empty. An empty last entry stands for a final line break, so it is not
  // counted. For example "" gives 0 lines, "a" gives 1 and "a\n" also gives 1.
  int Count() const override {
    const auto& L = FMemo->FLines;
    return static_cast<int>(L.size()) - (L.back().empty() ? 1 : 0);
  }
  String Strings(int Index) const override {
    Check(Index, Count());
    return FMemo->FLines[static_cast<std::size_t>(Index)];
  }
  void SetStrings(int Index, const String& S) override {
    Check(Index, Count());
    FMemo->FLines[static_cast<std::size_t>(Index)] = FirstLine(S);
    Changed();
  }
  // Check allows Index equal to Count(), which appends. When the text has no final break, an empty
  // line is first added so that the new line follows the old last one. The new line then gets a
  // break of its own. For example {"a"} plus "b" becomes {"a", "b", ""}.
  void Insert(int Index, const String& S) override {
    Check(Index, Count() + 1);
    auto& L = FMemo->FLines;
    if (Index == Count()) {
      // The last line holds text, so an empty entry is added first; it then takes the new line's
      // text.
      if (!L.back().empty()) L.emplace_back();
      L.back() = FirstLine(S);
      L.emplace_back();
    } else {
      // Only the part of S before its first break is stored, so each Insert or SetStrings adds or
      // changes exactly one line.
      L.insert(L.begin() + Index, FirstLine(S));
    }
    Changed();
  }
  void Delete(int Index) override {
    Check(Index, Count());
    auto& L = FMemo->FLines;
    // Deleting the only line would leave FLines empty, which Count() and the memo's other code
    // cannot handle. So an empty line is put back.
    L.erase(L.begin() + Index);
    if (L.empty()) L.emplace_back();
    Changed();
  }
  void Clear() override {
    FMemo->FLines.assign(1, String());
    Changed();
  }

protected:
  // A change made inside BeginUpdate/EndUpdate is only noted. It is passed on once, when the
  // updates end.
  void SetUpdateState(bool Updating) override {
    if (!Updating && FPending) Changed();
  }

private:
  static String FirstLine(const String& S) { return S.substr(0, S.find_first_of("\r\n")); }
  static void Check(int Index, int Limit) {
    if (Index < 0 || Index >= Limit)
      throw EListError(Format("List index out of bounds (%d)", Index));
  }
  // Every change through Lines goes to TextChanged, which resets the caret, the undo and the
  // scroll position, and fires OnChange.
  void Changed() {
    FPending = UpdateCount() > 0;
    if (!FPending) FMemo->TextChanged();
  }

  TCustomMemo* FMemo;
  bool FPending = false;
};

// ---- Construction -------------------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomControl(AOwner), FStrings(std::make_unique<TMemoStrings>(this)) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks};
  SetBounds(0, 0, 185, 89);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetCursor(crIBeam);
}

TCustomMemo::~TCustomMemo() = default;

// ---- Text ---------------------------------------------------------------------------------------

TStrings* TCustomMemo::Lines() const {
  return FStrings.get();
}

void TCustomMemo::SetLines(TStrings* Value) {
  FStrings->Assign(Value);
}

// Lines are always joined with '\n', whatever breaks the text was set with. Size() counts each
// break as one byte, so it is the exact length to reserve.
String TCustomMemo::Text() const {
  String Result;
  Result.reserve(static_cast<std::size_t>(Size()));
  for (std::size_t I = 0; I < FLines.size(); ++I) {
    if (I > 0) Result += '\n';
    Result += FLines[I];
  }
  return Result;
}

void TCustomMemo::SetText(const String& Value) {
  // A CR LF pair becomes one line break here, so Text() afterwards returns '\n' in its place.
  FLines = SplitLines(Value);
  TextChanged();
}

// Text set in code, or lines changed through Lines: the caret goes to the start, as a window's
// new text puts it.
void TCustomMemo::TextChanged() {
  // -1 marks the cached size as stale, and Size() counts it again on the next call.
  FSize = -1;
  FAnchor = FCaret = TPos{};
  FGoalX.reset();
  FTopRow = 0;
  FScrollX = 0;
  // Text set from code is not a user edit: Modified turns off and the undo step is dropped, since
  // its positions no longer fit the new lines.
  FModified = false;
  FUndo.reset();
  FLastEdit = TEditKind::Other;
  InvalidateLayout();
  Change();
}

void TCustomMemo::Change() {
  if (OnChange) OnChange(this);
}

// ---- Properties ---------------------------------------------------------------------------------

void TCustomMemo::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  InvalidateLayout();
}

void TCustomMemo::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  Invalidate();
}

void TCustomMemo::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  InvalidateLayout();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  FScrollX = 0;
  InvalidateLayout();
}

// ---- Positions ----------------------------------------------------------------------------------

TCustomMemo::TPos TCustomMemo::Fit(TPos P) const {
  // Clamps the line and then the column to the text. A column is allowed to equal the line's
  // length, which is the place after its last byte.
  P.Line = std::clamp(P.Line, 0, LineCount() - 1);
  const String& L = Line(P.Line);
  P.Col = std::clamp(P.Col, 0, static_cast<int>(L.size()));
  // Steps back off UTF-8 continuation bytes so that a position never falls inside a character.
  while (P.Col > 0 && P.Col < static_cast<int>(L.size()) &&
         IsContinuationByte(L[static_cast<std::size_t>(P.Col)]))
    --P.Col;
  return P;
}

// Offsets count each line break as one byte; a negative offset counts as 0. For example, with
// lines "ab" and "cd", offset 2 is the end of "ab" and offset 3 is the start of "cd". An offset
// past the end gives the end of the text.
TCustomMemo::TPos TCustomMemo::PosOf(int Offset) const {
  long long Left = std::max(Offset, 0);
  for (int I = 0; I < LineCount(); ++I) {
    const auto Size = static_cast<long long>(Line(I).size());
    if (Left <= Size) return Fit(TPos{I, static_cast<int>(Left)});
    Left -= Size + 1;
  }
  return TPos{LineCount() - 1, static_cast<int>(FLines.back().size())};
}

int TCustomMemo::OffsetOf(TPos P) const {
  long long Offset = P.Col;
  for (int I = 0; I < P.Line; ++I)
    Offset += static_cast<long long>(Line(I).size()) + 1;
  // Texts longer than int can count stop at int's largest value instead of wrapping around.
  return static_cast<int>(std::min<long long>(Offset, std::numeric_limits<int>::max()));
}

// Finds where Inserted ends when it is placed at Start, counting '\n' only, which is the break
// TextBetween produces. For example, at {2, 5}, "xy\nabc" ends at {3, 3}.
TCustomMemo::TPos TCustomMemo::EndOf(TPos Start, const String& Inserted) const {
  const auto LastBreak = Inserted.find_last_of('\n');
  if (LastBreak == String::npos)
    return TPos{Start.Line, Start.Col + static_cast<int>(Inserted.size())};
  const auto Breaks = std::count(Inserted.begin(), Inserted.end(), '\n');
  return TPos{Start.Line + static_cast<int>(Breaks),
              static_cast<int>(Inserted.size() - LastBreak - 1)};
}

// A must not come after B. Lines are joined with '\n', matching Text().
String TCustomMemo::TextBetween(TPos A, TPos B) const {
  if (A.Line == B.Line)
    return Line(A.Line).substr(static_cast<std::size_t>(A.Col),
                               static_cast<std::size_t>(B.Col - A.Col));
  String Result = Line(A.Line).substr(static_cast<std::size_t>(A.Col));
  for (int I = A.Line + 1; I < B.Line; ++I)
    Result += '\n' + Line(I);
  Result += '\n' + Line(B.Line).substr(0, static_cast<std::size_t>(B.Col));
  return Result;
}

// Whole characters within a line; the line break between lines is one step.
TCustomMemo::TPos TCustomMemo::PrevCharPos(TPos P) const {
  // Steps by whole grapheme clusters, so the caret skips over a combined character in one step.
  if (P.Col > 0)
    return TPos{P.Line, static_cast<int>(text::PreviousClusterBoundary(
                            Line(P.Line), static_cast<std::size_t>(P.Col)))};
  if (P.Line == 0) return P;
  return TPos{P.Line - 1, static_cast<int>(Line(P.Line - 1).size())};
}

TCustomMemo::TPos TCustomMemo::NextCharPos(TPos P) const {
  const String& L = Line(P.Line);
  if (P.Col < static_cast<int>(L.size()))
    return TPos{P.Line,
                static_cast<int>(text::NextClusterBoundary(L, static_cast<std::size_t>(P.Col)))};
  if (P.Line + 1 >= LineCount()) return P;
  return TPos{P.Line + 1, 0};
}

// ---- Selection ----------------------------------------------------------------------------------

int TCustomMemo::SelStart() const {
  return OffsetOf(SelFirst());
}

int TCustomMemo::SelLength() const {
  const TPos A = SelFirst(), B = SelLast();
  // On one line the length is the column difference, which avoids walking all the lines before the
  // selection.
  if (A.Line == B.Line) return B.Col - A.Col;
  return OffsetOf(B) - OffsetOf(A);
}

String TCustomMemo::SelText() const {
  return TextBetween(SelFirst(), SelLast());
}

void TCustomMemo::SetSelStart(int Value) {
  const TPos P = PosOf(Value);
  Select(P, P);
}

void TCustomMemo::SetSelLength(int Value) {
  const TPos A = SelFirst();
  // Counted from the start of the selection. A negative length selects nothing, and PosOf clamps a
  // length that runs past the end.
  Select(A, PosOf(OffsetOf(A) + std::max(Value, 0)));
}

void TCustomMemo::SetSelText(const String& Value) {
  ReplaceSelection(Value, TEditKind::Other);
}

void TCustomMemo::SelectAll() {
  // Selects from the start of the text to the end of the last line, including an empty line after
  // a final break.
  Select(TPos{}, TPos{LineCount() - 1, static_cast<int>(FLines.back().size())});
}

void TCustomMemo::ClearSelection() {
  // These calls go through Perform, so code and keyboard shortcuts share WndProc's handling,
  // including its ReadOnly checks.
  Perform(WM_CLEAR);
}

void TCustomMemo::SetCaretPos(const TPoint& Value) {
  const TPos P = Fit(TPos{Value.y, Value.x});
  Select(P, P);
}

void TCustomMemo::Undo() {
  Perform(WM_UNDO);
}

void TCustomMemo::CopyToClipboard() {
  Perform(WM_COPY);
}

void TCustomMemo::CutToClipboard() {
  Perform(WM_CUT);
}

void TCustomMemo::PasteFromClipboard() {
  Perform(WM_PASTE);
}

void TCustomMemo::Clear() {
  // Goes through SetText, so the undo step is dropped and OnChange fires.
  SetText(String());
}

void TCustomMemo::Select(TPos Anchor, TPos Caret, bool KeepGoal) {
  Anchor = Fit(Anchor);
  Caret = Fit(Caret);
  // Up and Down pass KeepGoal so the remembered x survives from row to row; any other move forgets
  // it.
  if (!KeepGoal) FGoalX.reset();
  // An unchanged selection neither scrolls nor repaints.
  if (Anchor == FAnchor && Caret == FCaret) return;
  FAnchor = Anchor;
  FCaret = Caret;
  ScrollCaretIntoView();
  Invalidate();
}

void TCustomMemo::MoveCaret(TPos P, bool Extend, bool KeepGoal) {
  // With Extend the anchor stays where it is and only the caret moves, which grows or shrinks the
  // selection.
  Select(Extend ? FAnchor : P, P, KeepGoal);
}

// ---- Editing ------------------------------------------------------------------------------------

TCustomMemo::TPos TCustomMemo::Splice(TPos A, TPos B, const String& Value) {
  // Replaces the text from A up to B (A not after B) with Value, keeping the cached size and the
  // layout in step with it. It returns the position just after the inserted text.
  const int OldCount = B.Line - A.Line + 1;
  // Makes sure the cached size is counted while OffsetOf can still measure the old lines, so the
  // updates below start from a valid total.
  Size(); // counted before the lines change
  FSize -= A.Line == B.Line ? B.Col - A.Col : OffsetOf(B) - OffsetOf(A);
  FSize += static_cast<long long>(Value.size());
  TPos End;
  if (A.Line == B.Line && Value.find_first_of("\r\n") == String::npos) {
    // Typing: the line changes in place.
    FLines[static_cast<std::size_t>(A.Line)].replace(
        static_cast<std::size_t>(A.Col), static_cast<std::size_t>(B.Col - A.Col), Value);
    End = TPos{A.Line, A.Col + static_cast<int>(Value.size())};
  } else {
    // Value may hold CR LF pairs or lone CRs that become one '\n' each, so the size added above is
    // corrected to the joined length of the parts. For example "a\r\nb" has 4 bytes but joins to
    // "a\nb" of 3, so 1 is taken off.
    std::vector<String> Parts = SplitLines(Value);
    FSize -= static_cast<long long>(Value.size()) -
             (std::accumulate(Parts.begin(), Parts.end(), 0LL,
                              [](long long N, const String& S) {
                                return N + static_cast<long long>(S.size());
                              }) +
              static_cast<long long>(Parts.size()) - 1);
    const String Head = Line(A.Line).substr(0, static_cast<std::size_t>(A.Col));
    const String Tail = Line(B.Line).substr(static_cast<std::size_t>(B.Col));
    End = TPos{A.Line + static_cast<int>(Parts.size()) - 1, static_cast<int>(Parts.back().size())};
    // A single part means the replaced span crossed lines but Value has no break. Head then stays
    // on the same line, so the end column moves right by Head's length.
    if (Parts.size() == 1) End.Col += static_cast<int>(Head.size());
    Parts.front().insert(0, Head);
    Parts.back() += Tail;
    auto First = FLines.begin() + A.Line;
    const std::size_t Common =
        std::min<std::size_t>(static_cast<std::size_t>(OldCount), Parts.size());
    // The first Common lines are overwritten in place; the rest are then inserted or erased, so
    // the vector shifts only once. For example, three old lines replaced by one part move one line
    // and erase the other two.
    std::move(Parts.begin(), Parts.begin() + static_cast<std::ptrdiff_t>(Common), First);
    if (Parts.size() > Common)
      FLines.insert(First + static_cast<std::ptrdiff_t>(Common),
                    std::make_move_iterator(Parts.begin() + static_cast<std::ptrdiff_t>(Common)),
                    std::make_move_iterator(Parts.end()));
    else
      FLines.erase(First + static_cast<std::ptrdiff_t>(Common), First + OldCount);
  }
  // End.Line - B.Line is how many lines were added, or removed when it is negative.
  RelayoutLines(A.Line, End.Line, End.Line - B.Line);
  return End;
}

void TCustomMemo::ReplaceSelection(const String& Value, TEditKind Kind) {
  String Insert = Value;
  const TPos A = SelFirst(), B = SelLast();
  // With MaxLength set, the new text is cut to the room left once the selection is gone. For
  // example MaxLength 10, size 8 and 2 bytes selected leave room for 4, so pasting "abcdef"
  // inserts "abcd".
  if (FMaxLength > 0) {
    const long long Selected = A.Line == B.Line ? B.Col - A.Col : OffsetOf(B) - OffsetOf(A);
    const long long Room = std::max<long long>(FMaxLength - (Size() - Selected), 0);
    if (static_cast<long long>(Insert.size()) > Room) {
      auto Cut = static_cast<std::size_t>(Room);
      // Backs off continuation bytes so that only whole UTF-8 characters are inserted.
      while (Cut > 0 && IsContinuationByte(Insert[Cut]))
        --Cut;
      Insert.resize(Cut);
    }
  }
  if (Insert.empty() && A == B) return;
  // Typing right after the text the last typed edit inserted, with no selection, extends that undo
  // step instead of starting a new one.
  const bool Continues = Kind == TEditKind::Typing && FLastEdit == TEditKind::Typing && FUndo &&
                         A == B && FCaret == EndOf(FUndo->Start, FUndo->Inserted);
  // The selection before the edit is kept so that Undo can restore it.
  const TPos Anchor = FAnchor, Caret = FCaret;
  const String Removed = A == B ? String() : TextBetween(A, B);
  // What is stored for undo is the text as it ended up in the lines, taken with TextBetween
  // instead of Insert, because Splice turned CR LF and CR into '\n'.
  const TPos End = Splice(A, B, Insert);
  // Typing one character after another is undone as one edit.
  if (Continues)
    FUndo->Inserted += TextBetween(A, End);
  else
    FUndo = TUndoState{A, Removed, TextBetween(A, End), Anchor, Caret};
  FLastEdit = Kind;
  FAnchor = FCaret = End;
  FGoalX.reset();
  FModified = true;
  ScrollCaretIntoView();
  Invalidate();
  Change();
}

void TCustomMemo::DeleteTo(TPos P) {
  // With no selection, the span from P to the caret is selected, so ReplaceSelection removes one
  // character: Backspace passes the position before the caret, Delete the one after. With a
  // selection, the selection is deleted and P is not used.
  if (FAnchor == FCaret) FAnchor = P;
  ReplaceSelection(String(), TEditKind::Other);
}

// ---- Layout -------------------------------------------------------------------------------------

TRect TCustomMemo::TextBox() const {
  // The area where text goes, inside the edge and margin and left of and above any scroll bars. It
  // never gets a negative width or height.
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  const int Right = Width() - Edge - TextMargin - (HasVertBar() ? ScrollBarSize : 0);
  const int Bottom = Height() - Edge - (HasHorzBar() ? ScrollBarSize : 0);
  return Rect(Edge + TextMargin, Edge + TextMargin, std::max(Edge + TextMargin, Right),
              std::max(Edge + TextMargin, Bottom));
}

TRect TCustomMemo::VertScrollBarRect() const {
  if (!HasVertBar()) return TRect{};
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  // The vertical bar stops above the horizontal one. Paint fills the corner square between them.
  return Rect(std::max(Edge, Width() - Edge - ScrollBarSize), Edge, Width() - Edge,
              std::max(Edge, Height() - Edge - (HasHorzBar() ? ScrollBarSize : 0)));
}

TRect TCustomMemo::HorzScrollBarRect() const {
  if (!HasHorzBar()) return TRect{};
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  return Rect(Edge, std::max(Edge, Height() - Edge - ScrollBarSize),
              std::max(Edge, Width() - Edge - (HasVertBar() ? ScrollBarSize : 0)), Height() - Edge);
}

int TCustomMemo::TextWidthOf(const String& S) const {
  return kv::text::TextWidth(Font()->Spec(), S);
}

void TCustomMemo::InvalidateLayout() {
  FLayoutStale = true;
  Invalidate();
}

void TCustomMemo::WrapLine(int Index) const {
  auto& Breaks = FBreaks[static_cast<std::size_t>(Index)];
  // Without WordWrap every line is one row.
  if (!FWordWrap) {
    Breaks.clear();
    return;
  }
  const String& L = Line(Index);
  const auto& Spec = Font()->Spec();
  // Each width is measured on a byte range of the line with the current font.
  Breaks = WrapPoints(L, FLayoutWidth, [&L, &Spec](int Start, int End) {
    return kv::text::TextWidth(Spec,
                               std::string_view(L).substr(static_cast<std::size_t>(Start),
                                                          static_cast<std::size_t>(End - Start)));
  });
}

// The rows of every line, measured again when the text, the width or the font changed.
void TCustomMemo::EnsureLayout() const {
  const TRect Box = TextBox();
  const int Width = Box.right - Box.left;
  // The layout is kept when nothing marked it stale and the width is the same. Without WordWrap a
  // new width changes no rows, so it is kept then too.
  if (!FLayoutStale && (Width == FLayoutWidth || !FWordWrap)) return;
  FLayoutStale = false;
  FLayoutWidth = Width;
  const std::size_t Count = FLines.size();
  FBreaks.assign(Count, {});
  // -1 means not measured yet; WidestLine measures a line only when the horizontal bar needs it.
  FWidths.assign(Count, -1);
  // FFirstRow has one entry per line plus a last one holding the total number of rows. For
  // example, lines with 0, 2 and 0 breaks give {0, 1, 4, 5}.
  FFirstRow.resize(Count + 1);
  int Row = 0;
  for (std::size_t I = 0; I < Count; ++I) {
    FFirstRow[I] = Row;
    WrapLine(static_cast<int>(I));
    Row += static_cast<int>(FBreaks[I].size()) + 1;
  }
  FFirstRow[Count] = Row;
}

// After an edit that turned lines First to Last - Delta into First to Last: only those lines
// are measured again, and the first rows after them move when the number of rows changed.
void TCustomMemo::RelayoutLines(int First, int Last, int Delta) const {
  // A stale layout is measured in full on the next use anyway.
  if (FLayoutStale) return;
  const auto F = static_cast<std::ptrdiff_t>(First);
  const int OldLast = Last - Delta;
  // Read from FFirstRow before it is resized, while it still has the old line indexes.
  const int OldRows =
      FFirstRow[static_cast<std::size_t>(OldLast) + 1] - FFirstRow[static_cast<std::size_t>(First)];
  if (Delta > 0) {
    // Entries for added lines go right after First, so every index lines up with FLines again.
    // Their values are filled in by the loops below.
    FBreaks.insert(FBreaks.begin() + F + 1, static_cast<std::size_t>(Delta), {});
    FWidths.insert(FWidths.begin() + F + 1, static_cast<std::size_t>(Delta), -1);
    FFirstRow.insert(FFirstRow.begin() + F + 1, static_cast<std::size_t>(Delta), 0);
  } else if (Delta < 0) {
    FBreaks.erase(FBreaks.begin() + F + 1, FBreaks.begin() + F + 1 - Delta);
    FWidths.erase(FWidths.begin() + F + 1, FWidths.begin() + F + 1 - Delta);
    FFirstRow.erase(FFirstRow.begin() + F + 1, FFirstRow.begin() + F + 1 - Delta);
  }
  int NewRows = 0;
  for (int I = First; I <= Last; ++I) {
    WrapLine(I);
    FWidths[static_cast<std::size_t>(I)] = -1;
    NewRows += static_cast<int>(FBreaks[static_cast<std::size_t>(I)].size()) + 1;
  }
  if (Delta == 0 && NewRows == OldRows) return;
  // Running sums from First to the end give each following line its new first row and the new
  // total.
  for (std::size_t I = static_cast<std::size_t>(First); I < FLines.size(); ++I)
    FFirstRow[I + 1] = FFirstRow[I] + static_cast<int>(FBreaks[I].size()) + 1;
}

int TCustomMemo::RowCount() const {
  EnsureLayout();
  return FFirstRow.back();
}

int TCustomMemo::RowOfPos(TPos P) const {
  EnsureLayout();
  const auto& Breaks = FBreaks[static_cast<std::size_t>(P.Line)];
  // A column equal to a break belongs to the next row. With breaks {8}, column 8 is the start of
  // the second row and column 7 is on the first.
  const auto Within = std::upper_bound(Breaks.begin(), Breaks.end(), P.Col) - Breaks.begin();
  return FFirstRow[static_cast<std::size_t>(P.Line)] + static_cast<int>(Within);
}

TCustomMemo::TRow TCustomMemo::RowAt(int Row) const {
  EnsureLayout();
  // An out-of-range row is clamped to the first or last row.
  Row = std::clamp(Row, 0, FFirstRow.back() - 1);
  const auto Next = std::upper_bound(FFirstRow.begin(), FFirstRow.end() - 1, Row);
  const int LineIndex = static_cast<int>(Next - FFirstRow.begin()) - 1;
  const auto& Breaks = FBreaks[static_cast<std::size_t>(LineIndex)];
  const auto K = static_cast<std::size_t>(Row - FFirstRow[static_cast<std::size_t>(LineIndex)]);
  TRow R;
  R.Line = LineIndex;
  R.Start = K == 0 ? 0 : Breaks[K - 1];
  R.End = K < Breaks.size() ? Breaks[K] : static_cast<int>(Line(LineIndex).size());
  return R;
}

int TCustomMemo::VisibleRows() const {
  const TRect Box = TextBox();
  // At least one row is counted even when the box is lower than a line.
  return std::max(1, (Box.bottom - Box.top) / kv::text::GetMetrics(Font()->Spec()).Height);
}

int TCustomMemo::RowX(const TRow& R, int Col) const {
  const String& L = Line(R.Line);
  const int Part = kv::text::TextWidth(
      Font()->Spec(),
      std::string_view(L).substr(static_cast<std::size_t>(R.Start),
                                 static_cast<std::size_t>(std::max(Col - R.Start, 0))));
  // The result is a client x that includes the horizontal scroll; a column before the row's start
  // measures as the row's start.
  return TextBox().left - FScrollX + Part;
}

// A point above or below the rows finds the row beyond the edge, so dragging there scrolls.
TCustomMemo::TPos TCustomMemo::PosAtPoint(int X, int Y) const {
  const TRect Box = TextBox();
  const int LineHeight = kv::text::GetMetrics(Font()->Spec()).Height;
  const int Dy = Y - Box.top;
  // Rounds toward negative infinity, so a point just above the box finds the row above the top.
  // With a line height of 16, Dy -1 gives one row up and Dy -17 gives two rows up. RowAt then
  // clamps the row to the text.
  const int Row = FTopRow + (Dy >= 0 ? Dy / LineHeight : -((-Dy + LineHeight - 1) / LineHeight));
  const TRow R = RowAt(Row);
  const String Part = Line(R.Line).substr(static_cast<std::size_t>(R.Start),
                                          static_cast<std::size_t>(R.End - R.Start));
  int Col = R.Start +
            NearestTextPosition(Part, X, [this, &R](int Pos) { return RowX(R, R.Start + Pos); });
  // The end of a row that wraps is the start of the next one: the caret stays on this row.
  if (Col == R.End && R.End < static_cast<int>(Line(R.Line).size()) && Col > R.Start)
    Col = static_cast<int>(
        text::PreviousClusterBoundary(Line(R.Line), static_cast<std::size_t>(Col)));
  return TPos{R.Line, Col};
}

int TCustomMemo::WidestLine() const {
  EnsureLayout();
  int Widest = 0;
  for (std::size_t I = 0; I < FLines.size(); ++I) {
    // Measured lazily and cached until the line changes or the layout is rebuilt.
    if (FWidths[I] < 0) FWidths[I] = TextWidthOf(FLines[I]);
    Widest = std::max(Widest, FWidths[I]);
  }
  return Widest;
}

long long TCustomMemo::Size() const {
  // Each line break counts as one byte, as in Text().
  if (FSize < 0) {
    FSize = static_cast<long long>(FLines.size()) - 1;
    for (const String& L : FLines)
      FSize += static_cast<long long>(L.size());
  }
  return FSize;
}

void TCustomMemo::SyncScrollBars() const {
  // The bar models are a cache, brought up to date from the text and the view just before they are
  // painted or hit-tested.
  FVert.Enabled = FHorz.Enabled = Enabled();
  if (HasVertBar()) {
    FVert.Min = 0;
    // The rows run from 0 to RowCount()-1 with a page of the visible rows, so the thumb can reach
    // the last page and no further.
    FVert.Max = std::max(RowCount() - 1, 0);
    FVert.PageSize = VisibleRows();
    FVert.Position = FTopRow;
  }
  if (HasHorzBar()) {
    const TRect Box = TextBox();
    FHorz.Min = 0;
    FHorz.Max = WidestLine(); // a pixel more than the text, for the caret after it
    FHorz.PageSize = std::max<int>(Box.right - Box.left, 1);
    FHorz.Position = FScrollX;
    FHorz.SmallChange = kv::text::GetMetrics(Font()->Spec()).AveCharWidth;
  }
}

void TCustomMemo::SetTopRow(int Value) {
  // The largest top leaves a full last page. For example, 50 rows with 10 showing allow tops 0 to
  // 40.
  Value = std::clamp(Value, 0, std::max(RowCount() - VisibleRows(), 0));
  if (Value == FTopRow) return;
  FTopRow = Value;
  Invalidate();
}

// The caret's row into the rows that show, and without WordWrap its x into the box; a sideways
// jump goes a quarter of the box further, so typing at the edge does not scroll with every
// character.
void TCustomMemo::ScrollCaretIntoView() {
  // The vertical part moves the top only as far as needed to bring the caret's row into view.
  const int Row = RowOfPos(FCaret);
  const int Rows = VisibleRows();
  int Top = FTopRow;
  if (Row < Top) Top = Row;
  if (Row >= Top + Rows) Top = Row - Rows + 1;
  Top = std::clamp(Top, 0, std::max(RowCount() - Rows, 0));
  int Scroll = 0;
  if (!FWordWrap) {
    const TRect Box = TextBox();
    const int BoxWidth = Box.right - Box.left;
    const TRow R = RowAt(Row);
    // The caret's x counted from the start of the text, independent of the current scroll.
    const int CaretX = RowX(R, FCaret.Col) + FScrollX - Box.left;
    Scroll = FScrollX;
    if (CaretX < Scroll) Scroll = CaretX - BoxWidth / 4;
    // For example, with a 200-pixel box, no scroll and the caret at 250, the new scroll is
    // 250-200+1+50 = 101, which puts the caret at 149.
    if (CaretX >= Scroll + BoxWidth) Scroll = CaretX - BoxWidth + 1 + BoxWidth / 4;
    // With WordWrap the scroll stays 0; SetWordWrap resets FScrollX for that reason.
    Scroll = std::max(Scroll, 0);
  }
  if (Top == FTopRow && Scroll == FScrollX) {
    return;
  }
  FTopRow = Top;
  FScrollX = Scroll;
  Invalidate();
}

void TCustomMemo::Resize() {
  // The layout is marked stale first, so RowCount wraps the lines to the new width before the top
  // is clamped.
  InvalidateLayout();
  FTopRow = std::clamp(FTopRow, 0, std::max(RowCount() - VisibleRows(), 0));
  inherited::Resize();
}

// ---- Messages -----------------------------------------------------------------------------------

void TCustomMemo::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    // Tells dialog navigation which keys the memo takes for itself. Enter is taken only with
    // WantReturns, and Tab only with WantTabs.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (FWantReturns) Message.Result |= DLGC_WANTALLKEYS;
    if (FWantTabs) Message.Result |= DLGC_WANTTAB;
    break;
  case WM_CUT:
    if (FAnchor != FCaret) {
      Clipboard()->SetAsText(SelText());
      // A read-only memo still copies the selection to the clipboard; it only skips removing the
      // text.
      if (!FReadOnly) ReplaceSelection(String(), TEditKind::Other);
    }
    break;
  case WM_COPY:
    if (FAnchor != FCaret) Clipboard()->SetAsText(SelText());
    break;
  case WM_PASTE:
    if (!FReadOnly) {
      TClipboard* C = Clipboard();
      C->Open();
      const String Pasted = C->AsText();
      C->Close();
      ReplaceSelection(Pasted, TEditKind::Other);
    }
    break;
  case WM_CLEAR:
    if (!FReadOnly) ReplaceSelection(String(), TEditKind::Other);
    break;
  case WM_UNDO:
    // Undo puts back what the last edit took away, and keeps what it did for a second undo.
    if (FUndo && !FReadOnly) {
      const TUndoState Last = *FUndo;
      const TPos Anchor = FAnchor, Caret = FCaret;
      // Puts back what the last edit removed, in place of what it inserted. Fit keeps the end
      // inside the current text.
      const TPos End = Splice(Last.Start, Fit(EndOf(Last.Start, Last.Inserted)), Last.Removed);
      // The new step records the reverse edit, so a second undo redoes the first.
      FUndo = TUndoState{Last.Start, Last.Inserted, TextBetween(Last.Start, End), Anchor, Caret};
      FLastEdit = TEditKind::Other;
      FModified = true;
      FAnchor = FCaret = TPos{-1, -1}; // makes Select store and show the restored selection
      Select(Last.Anchor, Last.Caret);
      Change();
      Message.Result = 1;
    }
    break;
  case WM_CONTEXTMENU:
    if (PopupMenu() != nullptr) {
      inherited::WndProc(Message);
      break;
    }
    // The flags passed are whether undo is possible, whether there is a selection, ReadOnly, and
    // whether the selection spans the whole text. The menu's Select All calls SelectAll.
    ShowEditContextMenu(
        this, MouseX(Message.LParam), MouseY(Message.LParam),
        {CanUndo(), FAnchor != FCaret, FReadOnly,
         SelFirst() == TPos{} &&
             SelLast() == TPos{LineCount() - 1, static_cast<int>(FLines.back().size())}},
        [this] { SelectAll(); });
    Message.Result = 1;
    break;
  case WM_MOUSEWHEEL:
    // One notch of WHEEL_DELTA scrolls WheelRows rows; a positive delta scrolls up. The integer
    // division drops a partial notch, so a delta below WHEEL_DELTA scrolls nothing.
    SetTopRow(FTopRow - WheelDelta(Message) / WHEEL_DELTA * WheelRows);
    Message.Result = 1;
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // Bytes of a character half typed before the focus moved are dropped. The repaint shows or
    // hides the caret, and with HideSelection the selection.
    FPendingChar.clear();
    Invalidate();
    inherited::WndProc(Message);
    break;
  case CM_FONTCHANGED:
  case CM_ENABLEDCHANGED:
    // A new font changes the widths and heights, so the rows are measured again.
    InvalidateLayout();
    inherited::WndProc(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

// ---- Keys ---------------------------------------------------------------------------------------

void TCustomMemo::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  // A Key set to 0 by the inherited handler, for example by OnKeyDown, means the key is already
  // handled.
  if (Key == 0) return;
  const bool Extend = Shift.Contains(ssShift);
  const bool Ctrl = Shift.Contains(ssCtrl);
  const TPos End{LineCount() - 1, static_cast<int>(FLines.back().size())};
  // Up and down keep the x the caret had when they began.
  const auto Vertical = [&](int Rows) {
    const int From = RowOfPos(FCaret);
    // The goal x is kept in text coordinates, with the scroll added back, so it stays right when
    // the view scrolls sideways during the move.
    if (!FGoalX) FGoalX = RowX(RowAt(From), FCaret.Col) + FScrollX;
    const int To = std::clamp(From + Rows, 0, RowCount() - 1);
    const TRow R = RowAt(To);
    const int Y = TextBox().top + (To - FTopRow) * kv::text::GetMetrics(Font()->Spec()).Height;
    TPos P = PosAtPoint(*FGoalX - FScrollX, Y);
    // When the point lands on another line, the caret goes to the start of the target row.
    if (P.Line != R.Line) P = TPos{R.Line, R.Start};
    MoveCaret(P, Extend, true);
  };
  switch (Key) {
  case VK_LEFT:
    if (Ctrl) {
      // At the start of a line, Ctrl+Left steps back over the line break; otherwise it goes to the
      // previous word start on the same line.
      const TPos P = FCaret.Col == 0
                         ? PrevCharPos(FCaret)
                         : TPos{FCaret.Line, PrevWordPos(Line(FCaret.Line), FCaret.Col)};
      MoveCaret(P, Extend);
    } else if (!Extend && FAnchor != FCaret) {
      MoveCaret(SelFirst(), false);
    } else {
      MoveCaret(PrevCharPos(FCaret), Extend);
    }
    break;
  case VK_RIGHT:
    if (Ctrl) {
      const bool AtEnd = FCaret.Col >= static_cast<int>(Line(FCaret.Line).size());
      const TPos P = AtEnd ? NextCharPos(FCaret)
                           : TPos{FCaret.Line, NextWordPos(Line(FCaret.Line), FCaret.Col)};
      MoveCaret(P, Extend);
    } else if (!Extend && FAnchor != FCaret) {
      MoveCaret(SelLast(), false);
    } else {
      MoveCaret(NextCharPos(FCaret), Extend);
    }
    break;
  case VK_UP:
    Vertical(-1);
    break;
  case VK_DOWN:
    Vertical(+1);
    break;
  case VK_PRIOR:
    // The view scrolls by a page first and the caret then moves by a page, so it keeps its place
    // on the screen when both fit.
    SetTopRow(FTopRow - VisibleRows());
    Vertical(-VisibleRows());
    break;
  case VK_NEXT:
    SetTopRow(FTopRow + VisibleRows());
    Vertical(+VisibleRows());
    break;
  case VK_HOME:
    if (Ctrl)
      MoveCaret(TPos{}, Extend);
    else
      MoveCaret(TPos{FCaret.Line, RowAt(RowOfPos(FCaret)).Start}, Extend);
    break;
  case VK_END:
    if (Ctrl) {
      MoveCaret(End, Extend);
    } else {
      const TRow R = RowAt(RowOfPos(FCaret));
      const bool Wraps = R.End < static_cast<int>(Line(R.Line).size());
      // On a row that wraps, End stops before the last cluster: the row's end is the next row's
      // start, which RowOfPos would count as the next row.
      MoveCaret(TPos{R.Line, Wraps ? static_cast<int>(text::PreviousClusterBoundary(
                                         Line(R.Line), static_cast<std::size_t>(R.End)))
                                   : R.End},
                Extend);
    }
    break;
  case VK_DELETE:
    // Shift+Delete deletes nothing here.
    if (!Extend && !FReadOnly) DeleteTo(NextCharPos(FCaret));
    break;
  default:
    break;
  }
  // A key that EditShortcutMessage maps to a message is performed as that message; otherwise
  // Ctrl+A without Alt selects all.
  if (const UINT Msg = EditShortcutMessage(Key, Shift))
    Perform(Msg);
  else if (Key == 'A' && Ctrl && !Shift.Contains(ssAlt))
    SelectAll();
}

// Control characters other than Backspace, Enter and Tab do nothing here: the shortcuts did
// their work at key-down. A UTF-8 character is inserted once its last byte has arrived.
void TCustomMemo::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  if (Key == 0) return;
  // Backspace drops any half-typed character and deletes the character or selection before the
  // caret, unless the memo is read-only.
  if (Key == 8) {
    FPendingChar.clear();
    if (!FReadOnly) DeleteTo(PrevCharPos(FCaret));
    return;
  }
  if (FReadOnly) return;
  if (Key == '\r') {
    // Enter inserts a '\n' line break only with WantReturns.
    if (FWantReturns) ReplaceSelection("\n", TEditKind::Typing);
    return;
  }
  if (Key == '\t') {
    if (FWantTabs) ReplaceSelection("\t", TEditKind::Typing);
    return;
  }
  if (static_cast<unsigned char>(Key) < 0x20 || Key == 0x7F) return;
  // Bytes collect in FPendingChar until a whole UTF-8 character has arrived; until then the result
  // is empty.
  const String Typed = text::AddTypedByte(FPendingChar, Key);
  if (!Typed.empty()) ReplaceSelection(Typed, TEditKind::Typing);
}

// ---- Mouse --------------------------------------------------------------------------------------

void TCustomMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus() && !Focused()) SetFocus();
  const POINT P{X, Y};
  // The bar models are updated before the hit test so that the thumb is where the current view
  // puts it.
  SyncScrollBars();
  const TRect V = VertScrollBarRect(), H = HorzScrollBarRect();
  if (PtInRect(&V, P)) {
    // A press on the arrows or the track may scroll at once. FBarRepeat then keeps scrolling while
    // the button is held.
    if (const auto R = FVert.MouseDown(V, P)) SetTopRow(R->Pos);
    FBarRepeat.Start(
        FVert, [this] { return VertScrollBarRect(); },
        [this](const TScrollBarModel::TRequest& R) { SetTopRow(R.Pos); });
    Invalidate();
    return;
  }
  if (PtInRect(&H, P)) {
    if (const auto R = FHorz.MouseDown(H, P)) FScrollX = R->Pos;
    FBarRepeat.Start(
        FHorz, [this] { return HorzScrollBarRect(); },
        [this](const TScrollBarModel::TRequest& R) {
          FScrollX = R.Pos;
          Invalidate();
        });
    Invalidate();
    return;
  }
  const TPos At = PosAtPoint(X, Y);
  if (Shift.Contains(ssDouble)) {
    // A double click selects the word around the point.
    const auto [Start, End] = WordAround(Line(At.Line), At.Col);
    Select(TPos{At.Line, Start}, TPos{At.Line, End});
    return;
  }
  FSelecting = true;
  // With Shift the selection grows from the old anchor; FSelecting lets a drag go on extending it.
  MoveCaret(At, Shift.Contains(ssShift));
}

void TCustomMemo::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  SyncScrollBars();
  if (FVert.Pressing()) {
    if (const auto R = FVert.MouseMove(VertScrollBarRect(), POINT{X, Y})) SetTopRow(R->Pos);
  } else if (FHorz.Pressing()) {
    if (const auto R = FHorz.MouseMove(HorzScrollBarRect(), POINT{X, Y}); R && R->Pos != FScrollX) {
      FScrollX = R->Pos;
      Invalidate();
    }
  } else if (FSelecting) {
    // A point above or below the box finds a row beyond the edge, and MoveCaret scrolls it into
    // view, so dragging outside scrolls the text.
    MoveCaret(PosAtPoint(X, Y), true);
  }
}

void TCustomMemo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FSelecting = false;
  // The repeat stops and the bars redraw in their released state.
  FBarRepeat.Stop();
  if (FVert.MouseUp() || FHorz.MouseUp()) Invalidate();
}

// ---- Painting -----------------------------------------------------------------------------------

// The rows that show: each row's text, then its part of the selection drawn again over the
// highlight, then the caret; the scroll bars and the corner between them.
void TCustomMemo::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  if (FBorderStyle == bsSingle) {
    // Two one-pixel rings, outer then inner, make the two-pixel sunken edge that EdgeWidth
    // reserves.
    Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    Frame3D(C, R, cl3DDkShadow, cl3DLight, 1);
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(R);

  const TRect Box = TextBox();
  const int LineHeight = kv::text::GetMetrics(Font()->Spec()).Height;
  const bool ShowSelection = (Focused() || !FHideSelection) && FAnchor != FCaret;
  const TPos SelA = SelFirst(), SelB = SelLast();
  const int Rows = RowCount();
  C->SetFont(Font());
  // Only the rows from the top down to the box's bottom are drawn.
  for (int Row = FTopRow; Row < Rows; ++Row) {
    const int Y = Box.top + (Row - FTopRow) * LineHeight;
    if (Y >= Box.bottom) break;
    const TRow W = RowAt(Row);
    const String Part = Line(W.Line).substr(static_cast<std::size_t>(W.Start),
                                            static_cast<std::size_t>(W.End - W.Start));
    const TRect RowBox = Rect(Box.left, Y, Box.right, std::min(Y + LineHeight, Box.bottom));
    const int X = Box.left - FScrollX;
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    // The row's text is drawn with a clear brush over the ground filled above.
    C->TextRect(RowBox, X, Y, Part);
    if (!ShowSelection || W.Line < SelA.Line || W.Line > SelB.Line) continue;
    // The selection is clipped to this row's part of the line.
    const int From = W.Line == SelA.Line ? std::max(SelA.Col, W.Start) : W.Start;
    const int To = W.Line == SelB.Line ? std::min(SelB.Col, W.End) : W.End;
    if (From >= To) continue;
    const TRect Sel = Rect(std::max<int>(Box.left, RowX(W, From)), RowBox.top,
                           std::min<int>(Box.right, RowX(W, To)), RowBox.bottom);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clHighlight);
    C->Font()->SetColor(clHighlightText);
    // The same row text is drawn again, at the same x, clipped to the selection with the highlight
    // colours, so the selected glyphs line up with the rest.
    C->TextRect(Sel, X, Y, Part);
  }
  if (Focused()) {
    const int Row = RowOfPos(FCaret);
    const int Y = Box.top + (Row - FTopRow) * LineHeight;
    const int X = RowX(RowAt(Row), FCaret.Col);
    // The caret is drawn only when it lies inside the text box.
    if (Row >= FTopRow && Y < Box.bottom && X >= Box.left && X < Box.right) {
      C->Pen()->SetColor(Enabled() ? Font()->Color() : clGrayText);
      C->Pen()->SetStyle(psSolid);
      C->MoveTo(X, Y);
      C->LineTo(X, std::min<int>(Box.bottom, Y + LineHeight));
    }
  }
  SyncScrollBars();
  if (HasVertBar()) FVert.Paint(C, VertScrollBarRect());
  if (HasHorzBar()) FHorz.Paint(C, HorzScrollBarRect());
  if (HasVertBar() && HasHorzBar()) {
    const TRect V = VertScrollBarRect(), H = HorzScrollBarRect();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    // The square between the two bars belongs to neither bar and is filled on its own.
    C->FillRect(Rect(V.left, H.top, V.right, H.bottom));
  }
}

// ---- Published properties -----------------------------------------------------------------------

void RegisterStdMemo() {
  // The static local runs the body only on the first call; later calls return at once.
  static const bool Done = [] {
    RegisterEnum<TScrollStyle>("TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
    RegisterClass<TCustomMemo>();
    RegisterClass<TMemo>()
        .Enum("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle, bsSingle)
        .Unpublished("Caption")
        .Color("Color", &TMemo::Color, &TMemo::SetColor, clWindow)
        .IdentInt("Cursor", &TMemo::Cursor, &TMemo::SetCursor, crIBeam, CursorToIdent,
                  IdentToCursor)
        .Boolean("HideSelection", &TMemo::HideSelection, &TMemo::SetHideSelection, true)
        .Strings("Lines", &TMemo::Lines, &TMemo::SetLines)
        .Integer("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength, 0)
        .Boolean("ParentColor", &TMemo::ParentColor, &TMemo::SetParentColor, false)
        .Boolean("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false)
        .Enum("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ssNone)
        .Boolean("TabStop", &TMemo::TabStop, &TMemo::SetTabStop, true)
        .Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true)
        .Boolean("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, false)
        .Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true)
        .Event("OnChange", static_cast<TNotifyEvent TMemo::*>(&TMemo::OnChange));
    return true;
  }();
  (void)Done;
}

namespace {
// Registers at static start-up. A later explicit call to RegisterStdMemo is harmless because the
// body runs once.
const bool RegisteredAtStartUp = (RegisterStdMemo(), true);
} // namespace

} // namespace kv
