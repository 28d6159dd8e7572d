// The edit box driven by real input on the headless screen: typing, caret keys, selection by
// keys and mouse, the clipboard paths, the context menu, messages, scrolling and its look.

#include "Clipbrd.h"
#include "StdCtrls.h"
#include "Win32.h"
#include "support/FormFixture.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

using namespace kv;

namespace {

// A colour as the pixels hold it.
TColor Rgb(TColor C) {
  // Passes the colour through ColorToRGB, so a system colour such as clWindow becomes the same
  // plain value that Pixel reads back from the screen and can be compared with it directly.
  return static_cast<TColor>(ColorToRGB(C));
}

using kv::backend::Event;
using kv::backend::KeyModifiers;
using kv::backend::MouseButton;

const KeyModifiers NoMods{};
// The first flag is Shift and the second Ctrl; the third stays off in all four of these sets.
const KeyModifiers Shift{true, false, false};
const KeyModifiers Ctrl{false, true, false};
const KeyModifiers CtrlShift{true, true, false};

// One step of user input: typed text, or a key with modifiers.
struct Typed {
  String Text;
};
// Mods defaults to NoMods, so a table entry can write just the key.
struct Pressed {
  WORD Key;
  KeyModifiers Mods = NoMods;
};
using Step = std::variant<Typed, Pressed>;

// An edit that logs the clipboard and undo messages it receives, as a validating descendant
// would see them.
class TLoggingEdit : public TEdit {
public:
  using TEdit::TEdit;
  std::vector<UINT> Messages;
  // Logs only the five clipboard and undo messages, then always hands every message on to
  // TEdit::WndProc, so the logging never changes how the edit behaves.
  void WndProc(TMessage& Message) override {
    switch (Message.Msg) {
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
      Messages.push_back(Message.Msg);
      break;
    default:
      break;
    }
    TEdit::WndProc(Message);
  }
};

class StdEditTest : public FormFixture {
protected:
  // Builds a 121 by 21 edit at 10,10 on the form and gives it the focus; Process then handles what
  // that queued before any test sends its own input.
  void SetUp() override {
    FormFixture::SetUp();
    Edit = new TLoggingEdit(Form);
    Edit->SetName("Edit1");
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 121, 21);
    Edit->SetFocus();
    Process();
  }

  // Sends the steps in order: text through Type, keys through Key with their modifiers.
  void Run(const std::vector<Step>& Steps) {
    for (const Step& S : Steps) {
      if (const auto* T = std::get_if<Typed>(&S))
        Type(T->Text);
      else
        Key(std::get<Pressed>(S).Key, std::get<Pressed>(S).Mods);
    }
  }

  // The client x where the caret stands before text position Pos of the unscrolled text.
  int XOf(int Pos) const {
    // Measures the prefix in the edit's own font. Pos goes to substr, so it counts bytes of the
    // UTF-8 text, not characters. The result ignores ScrollOffset, so a scrolled edit must
    // subtract it, as the scrolling test does.
    const String S = Edit->Text();
    return Edit->TextBox().left +
           kv::text::TextWidth(Edit->Font()->Spec(), S.substr(0, static_cast<std::size_t>(Pos)));
  }

  TLoggingEdit* Edit = nullptr;
};

// ---- Keys: a table of input sequences and the text, selection and clipboard they leave ----

struct KeyCase {
  // Name also becomes the test's name, so each entry needs a distinct name made only of letters
  // and digits.
  const char* Name;
  const char* Initial;
  std::vector<Step> Steps;
  const char* Text;
  // SelStart and SelLength count bytes: in RightStepsOverFlag one step right passes two regional
  // indicators of four bytes each, giving 8.
  int SelStart;
  int SelLength;
  const char* ClipboardBefore = "";
  const char* ClipboardAfter = nullptr; // nullptr: same as before
};

// The byte counts follow from UTF-8: the e plus two combining marks of two bytes each gives the
// selection 1..6 of five bytes; each Devanagari letter takes three bytes.
const std::vector<KeyCase> KeyCases = {
    {"TypingInserts", "", {Typed{"abc"}}, "abc", 3, 0},
    // Carets, Delete and Backspace step over whole clusters: a letter with its combining marks
    // (an "e" and a combining acute), a Devanagari conjunct (k, virama, ss), a flag (two
    // regional indicators).
    {"BackspaceRemovesLetterWithItsMark",
     "xe\u0301",
     {Pressed{VK_END}, Pressed{VK_BACK}},
     "x",
     1,
     0},
    {"DeleteRemovesConjunct",
     "\u0915\u094D\u0937x",
     {Pressed{VK_HOME}, Pressed{VK_DELETE}},
     "x",
     0,
     0},
    {"RightStepsOverFlag",
     "\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7",
     {Pressed{VK_HOME}, Pressed{VK_RIGHT}},
     "\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7",
     8,
     0},
    {"ShiftLeftSelectsLetterWithItsMarks",
     "ae\u0301\u0323",
     {Pressed{VK_END}, Pressed{VK_LEFT, Shift}},
     "ae\u0301\u0323",
     1,
     5},
    // Bytes that form no character (an overlong form, a surrogate) type nothing.
    {"MalformedCharactersTypeNothing",
     "",
     {Typed{"a\xC0\xAF\xED\xA0\x80"
            "b"}},
     "ab",
     2,
     0},
    {"TypingReplacesSelection",
     "hello",
     {Pressed{VK_END}, Pressed{VK_LEFT, Shift}, Pressed{VK_LEFT, Shift}, Typed{"X"}},
     "helX",
     4,
     0},
    {"HomeShiftEndSelectsAll",
     "hello",
     {Pressed{VK_END}, Pressed{VK_HOME}, Pressed{VK_END, Shift}},
     "hello",
     0,
     5},
    {"ShiftHomeSelectsBackwards",
     "hello",
     {Pressed{VK_END}, Pressed{VK_LEFT}, Pressed{VK_HOME, Shift}},
     "hello",
     0,
     4},
    {"LeftCollapsesSelectionToItsStart",
     "hello",
     {Pressed{VK_END}, Pressed{VK_LEFT, Shift}, Pressed{VK_LEFT, Shift}, Pressed{VK_LEFT}},
     "hello",
     3,
     0},
    {"RightCollapsesSelectionToItsEnd",
     "hello",
     {Pressed{VK_HOME, NoMods}, Pressed{VK_RIGHT, Shift}, Pressed{VK_RIGHT}},
     "hello",
     1,
     0},
    {"CtrlLeftJumpsToWordStart",
     "one two three",
     {Pressed{VK_END}, Pressed{VK_LEFT, Ctrl}},
     "one two three",
     8,
     0},
    {"CtrlLeftSkipsSpacesFirst",
     "one two",
     {Pressed{VK_END}, Pressed{VK_LEFT, Ctrl}, Pressed{VK_LEFT, Ctrl}},
     "one two",
     0,
     0},
    {"CtrlRightJumpsPastWordAndSpaces",
     "one two",
     {Pressed{VK_HOME}, Pressed{VK_RIGHT, Ctrl}},
     "one two",
     4,
     0},
    {"CtrlShiftLeftSelectsWord",
     "hello world",
     {Pressed{VK_END}, Pressed{VK_LEFT, CtrlShift}},
     "hello world",
     6,
     5},
    {"BackspaceDeletesBefore", "abc", {Pressed{VK_END}, Pressed{VK_BACK}}, "ab", 2, 0},
    {"BackspaceAtStartDoesNothing", "abc", {Pressed{VK_HOME}, Pressed{VK_BACK}}, "abc", 0, 0},
    {"DeleteDeletesAfter", "abc", {Pressed{VK_HOME}, Pressed{VK_DELETE}}, "bc", 0, 0},
    {"DeleteAtEndDoesNothing", "abc", {Pressed{VK_END}, Pressed{VK_DELETE}}, "abc", 3, 0},
    {"DeleteRemovesSelection",
     "abcdef",
     {Pressed{VK_HOME}, Pressed{VK_RIGHT}, Pressed{VK_RIGHT, Shift}, Pressed{VK_RIGHT, Shift},
      Pressed{VK_DELETE}},
     "adef",
     1,
     0},
    {"CtrlASelectsAll", "abc", {Pressed{'A', Ctrl}}, "abc", 0, 3},
    {"CtrlCCopies",
     "hello",
     {Pressed{VK_END}, Pressed{VK_HOME, Shift}, Pressed{'C', Ctrl}},
     "hello",
     0,
     5,
     "",
     "hello"},
    {"CtrlXCuts",
     "hello",
     {Pressed{VK_END}, Pressed{VK_LEFT, Shift}, Pressed{'X', Ctrl}},
     "hell",
     4,
     0,
     "",
     "o"},
    {"CtrlVPastesOverSelection",
     "abc",
     {Pressed{VK_END}, Pressed{VK_LEFT, Shift}, Pressed{'V', Ctrl}},
     "abxy",
     4,
     0,
     "xy"},
    {"ShiftDeleteCuts",
     "hello",
     {Pressed{VK_HOME}, Pressed{VK_RIGHT, Shift}, Pressed{VK_DELETE, Shift}},
     "ello",
     0,
     0,
     "",
     "h"},
    {"CtrlInsertCopies",
     "hello",
     {Pressed{VK_HOME}, Pressed{VK_RIGHT, Shift}, Pressed{VK_INSERT, Ctrl}},
     "hello",
     0,
     1,
     "",
     "h"},
    {"ShiftInsertPastes", "ab", {Pressed{VK_HOME}, Pressed{VK_INSERT, Shift}}, "zab", 1, 0, "z"},
    {"PasteKeepsFirstLineOnly", "", {Pressed{'V', Ctrl}}, "one", 3, 0, "one\r\ntwo"},
    {"CopyWithoutSelectionKeepsClipboard",
     "hello",
     {Pressed{'C', Ctrl}},
     "hello",
     0,
     0,
     "old",
     "old"},
    {"UndoTakesBackTyping", "ab", {Pressed{VK_END}, Typed{"cd"}, Pressed{'Z', Ctrl}}, "ab", 2, 0},
    {"UndoTwiceRedoes",
     "ab",
     {Pressed{VK_END}, Typed{"cd"}, Pressed{'Z', Ctrl}, Pressed{'Z', Ctrl}},
     "abcd",
     4,
     0},
    {"Utf8CharacterIsOneStep",
     "",
     {Typed{"\xC3\xA4x"}, Pressed{VK_LEFT}, Pressed{VK_LEFT}, Pressed{VK_RIGHT, Shift}},
     "\xC3\xA4x",
     0,
     2},
    {"BackspaceRemovesWholeUtf8Character", "", {Typed{"a\xC3\xA4"}, Pressed{VK_BACK}}, "a", 1, 0},
    {"EnterAndEscapeTypeNothing",
     "ab",
     {Pressed{VK_END}, Pressed{VK_RETURN}, Pressed{VK_ESCAPE}},
     "ab",
     2,
     0},
};

// Joins the edit fixture with a KeyCase parameter, so every table row runs against a freshly built
// edit.
class StdEditKeys : public StdEditTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(StdEditKeys, LeavesTextSelectionAndClipboard) {
  const KeyCase& C = GetParam();
  // The clipboard is set before the text, so every case starts from a known clipboard, and the
  // final check can compare against it when ClipboardAfter is nullptr.
  Clipboard()->SetAsText(C.ClipboardBefore);
  Edit->SetText(C.Initial);
  Run(C.Steps);
  EXPECT_EQ(Edit->Text(), C.Text);
  EXPECT_EQ(Edit->SelStart(), C.SelStart);
  EXPECT_EQ(Edit->SelLength(), C.SelLength);
  EXPECT_EQ(Clipboard()->AsText(), C.ClipboardAfter ? C.ClipboardAfter : C.ClipboardBefore);
}

// Names each instance after the case's Name instead of its index, so a failure points to the row.
INSTANTIATE_TEST_SUITE_P(Table, StdEditKeys, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& I) { return I.param.Name; });

// ---- Rules around editing ----------------------------------------------------------------------

TEST_F(StdEditTest, ShortcutsSendClipboardMessagesToTheEditItself) {
  Clipboard()->SetAsText("x");
  Edit->SetText("abc");
  // Eight shortcuts but seven expected messages: Ctrl+A selects all without any message, while
  // Ctrl+Insert, Shift+Delete and Shift+Insert send the same messages as Ctrl+C, Ctrl+X and
  // Ctrl+V.
  Run({Pressed{'A', Ctrl}, Pressed{'C', Ctrl}, Pressed{'X', Ctrl}, Pressed{'V', Ctrl},
       Pressed{VK_INSERT, Ctrl}, Pressed{VK_DELETE, Shift}, Pressed{VK_INSERT, Shift},
       Pressed{'Z', Ctrl}});
  EXPECT_EQ(Edit->Messages,
            (std::vector<UINT>{WM_COPY, WM_CUT, WM_PASTE, WM_COPY, WM_CUT, WM_PASTE, WM_UNDO}));
}

TEST_F(StdEditTest, KeyPressHandlerFiltersAndChangesCharacters) {
  Edit->OnKeyPress = [](TObject*, char& Key) {
    // Setting Key to 0 drops the character, and any other value replaces it: "a1c2" becomes "bc".
    if (Key >= '0' && Key <= '9') Key = 0;
    if (Key == 'a') Key = 'b';
  };
  Type("a1c2");
  EXPECT_EQ(Edit->Text(), "bc");
}

TEST_F(StdEditTest, KeyDownHandlerThatClearsTheKeyStopsTheEdit) {
  Edit->SetText("abc");
  Edit->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
    if (Key == VK_DELETE) Key = 0;
  };
  Key(VK_DELETE);
  EXPECT_EQ(Edit->Text(), "abc");
}

TEST_F(StdEditTest, MaxLengthCutsTypingAndPasting) {
  // Typing stops at four characters, giving "abcd". Shift+Left then selects the "d", and pasting
  // "XYZ" over it leaves room for only one character, giving "abcX".
  Edit->SetMaxLength(4);
  Type("abcdef");
  EXPECT_EQ(Edit->Text(), "abcd");
  Clipboard()->SetAsText("XYZ");
  Run({Pressed{VK_LEFT, Shift}, Pressed{'V', Ctrl}});
  EXPECT_EQ(Edit->Text(), "abcX");
}

TEST_F(StdEditTest, ReadOnlyRefusesChangesButCopies) {
  Edit->SetText("hello");
  Edit->SetReadOnly(true);
  Clipboard()->SetAsText("zz");
  // SetText put the caret at 0, so Shift+End selects all of "hello". Ctrl+X copies that selection
  // to the clipboard but deletes nothing, because the edit is read-only.
  Run({Typed{"x"}, Pressed{VK_END, Shift}, Pressed{VK_BACK}, Pressed{VK_DELETE}, Pressed{'V', Ctrl},
       Pressed{'X', Ctrl}});
  EXPECT_EQ(Edit->Text(), "hello");
  EXPECT_EQ(Clipboard()->AsText(), "hello");
}

TEST_F(StdEditTest, ChangeAndModifiedFollowUserAndCode) {
  // SetText to new text fires OnChange but leaves Modified false; typing fires it and sets
  // Modified. A later SetText clears Modified again. Setting the same text twice fires only once,
  // which keeps the count at 3.
  int Changes = 0;
  Edit->OnChange = [&](TObject*) { ++Changes; };
  Edit->SetText("12");
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(Edit->Modified());
  Type("3");
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(Edit->Modified());
  Edit->SetText("12");
  EXPECT_FALSE(Edit->Modified());
  Edit->SetText("12");
  EXPECT_EQ(Changes, 3);
}

TEST_F(StdEditTest, SetTextPutsTheCaretAtTheStart) {
  Type("abc");
  Edit->SetText("hello");
  EXPECT_EQ(Edit->SelStart(), 0);
  EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(StdEditTest, SelectionPropertiesAndSelText) {
  Edit->SetText("hello world");
  Edit->SetSelStart(6);
  Edit->SetSelLength(5);
  EXPECT_EQ(Edit->SelText(), "world");
  // The caret ends after the inserted text: 6 plus the five bytes of "there" is 11.
  Edit->SetSelText("there");
  EXPECT_EQ(Edit->Text(), "hello there");
  EXPECT_EQ(Edit->SelStart(), 11);
  // A start past the text is clamped to its length of 11.
  Edit->SetSelStart(100);
  EXPECT_EQ(Edit->SelStart(), 11);
  Edit->SelectAll();
  // With everything selected, ClearSelection deletes all the text.
  Edit->ClearSelection();
  EXPECT_EQ(Edit->Text(), "");
}

// ---- EM_GETSEL and EM_SETSEL through SendMessageA ----------------------------------------------

struct SelCase {
  WPARAM Start;
  LPARAM End;
  int SelStart;
  int SelLength;
};

TEST_F(StdEditTest, SetSelAndGetSelThroughSendMessage) {
  Edit->SetText("abcdef");
  const SelCase Cases[] = {
      {1, 3, 1, 2},                       // a plain range
      {4, 2, 2, 2},                       // reversed
      {0, -1, 0, 6},                      // everything
      {2, 100, 2, 4},                     // an end past the text
      {static_cast<WPARAM>(-1), 0, 6, 0}, // -1 removes the selection, the caret stays
  };
  for (const SelCase& C : Cases) {
    SendMessageA(Edit->Handle(), EM_SETSEL, C.Start, C.End);
    // Seeded with 99, so the checks prove that EM_GETSEL wrote both values.
    DWORD Start = 99;
    DWORD End = 99;
    const LRESULT R = SendMessageA(Edit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                                   reinterpret_cast<LPARAM>(&End));
    EXPECT_EQ(static_cast<int>(Start), C.SelStart) << C.Start << "," << C.End;
    EXPECT_EQ(static_cast<int>(End), C.SelStart + C.SelLength) << C.Start << "," << C.End;
    // The return value packs End into the high word and Start into the low word. For the first
    // case this gives 3 << 16 | 1, which is 196609.
    EXPECT_EQ(R, static_cast<LRESULT>((End << 16) | Start));
    EXPECT_EQ(Edit->SelStart(), C.SelStart);
    EXPECT_EQ(Edit->SelLength(), C.SelLength);
  }
}

// ---- Mouse --------------------------------------------------------------------------------------

TEST_F(StdEditTest, PressPlacesCaretAndDragSelects) {
  Edit->SetText("hello world");
  const int Y = 10;
  // Y of 10 is about the middle row of the 21 pixel high edit. The press at position 2 followed by
  // the release at 7 selects "llo w".
  MoveTo(Edit, XOf(2), Y);
  Press();
  MoveTo(Edit, XOf(7), Y);
  Release();
  EXPECT_EQ(Edit->SelStart(), 2);
  EXPECT_EQ(Edit->SelLength(), 5);

  // A press and release without moving collapses the earlier selection to the caret.
  MoveTo(Edit, XOf(4), Y);
  Press();
  Release();
  EXPECT_EQ(Edit->SelStart(), 4);
  EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(StdEditTest, ShiftClickExtendsAndDoubleClickSelectsAWord) {
  Edit->SetText("hello world");
  MoveTo(Edit, XOf(1), 10);
  Press();
  Release();
  // The event is built by hand because the Shift modifier has to ride on the mouse-down itself.
  // The caret at 1 stays the anchor, and the selection runs to 9, eight bytes long.
  Headless().PushEvent([&] {
    Event E = Event::MouseDown(MouseButton::Left, ScreenPoint(Edit, XOf(9), 10));
    E.Modifiers = Shift;
    return E;
  }());
  Headless().PushEvent(Event::MouseUp(MouseButton::Left, ScreenPoint(Edit, XOf(9), 10)));
  Process();
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 8);

  MoveTo(Edit, XOf(8), 10);
  // Position 8 lies inside "world", bytes 6 to 11, so the double-click selects that whole word.
  DoubleClick();
  EXPECT_EQ(Edit->SelText(), "world");
}

// A press anywhere over a line lands on a cluster boundary, never between a letter and its
// marks; over right-to-left text the caret at the start stands at the right edge.
TEST_F(StdEditTest, PressLandsOnClusterBoundaries) {
  struct Case {
    const char* Text;
    std::vector<int> Boundaries;
  };
  // The boundaries are byte offsets. x, then e with two marks of two bytes each, gives 0, 1, 6, 7.
  // Four Devanagari code points of three bytes each make one cluster ending at 12. Three Hebrew
  // letters of two bytes each give 0, 2, 4, 6.
  const Case Cases[] = {
      {"xe\u0301\u0301y", {0, 1, 6, 7}},
      {"\u0915\u094D\u0937\u093Fa", {0, 12, 13}},
      {"\u05D0\u05D1\u05D2", {0, 2, 4, 6}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    Edit->SetText(C.Text);
    const int Width = kv::text::TextWidth(Edit->Font()->Spec(), C.Text);
    ASSERT_GT(Width, 0);
    // Sweeps every pixel column from the left edge of the text through its right end, inclusive,
    // so presses between the glyphs are also tried.
    for (int X = 0; X <= Width; ++X) {
      MoveTo(Edit, Edit->TextBox().left + X, 10);
      Press();
      Release();
      EXPECT_NE(std::find(C.Boundaries.begin(), C.Boundaries.end(), Edit->SelStart()),
                C.Boundaries.end())
          << "at x " << X << ": " << Edit->SelStart();
    }
  }
  // Hebrew reads from the right: the first letter is under the right end.
  Edit->SetText(Cases[2].Text);
  // The rightmost pixel of the Hebrew run lies over its first letter, so the press lands on
  // position 0.
  MoveTo(Edit, Edit->TextBox().left + kv::text::TextWidth(Edit->Font()->Spec(), Cases[2].Text) - 1,
         10);
  Press();
  Release();
  EXPECT_EQ(Edit->SelStart(), 0);
}

// An input method's composition shows at the caret, underlined, without changing the text;
// the composed text then arrives as typing.
TEST_F(StdEditTest, CompositionShowsUntilCommitted) {
  Edit->SetText("ab");
  Key(VK_END);
  // Samples the background just right of the caret before any composition is drawn. Afterwards the
  // loop counts how many pixels in a 19 by 16 area differ from it.
  const TColor Before = Pixel(Edit->Left() + XOf(2) + 4, Edit->Top() + 8);
  Queue(Event::TextEditing("\u306B\u307B"));
  Process();
  EXPECT_EQ(Edit->Text(), "ab");
  int Ink = 0;
  for (int X = XOf(2) + 1; X < XOf(2) + 20; ++X)
    for (int Y = 2; Y < 18; ++Y)
      Ink += Pixel(Edit->Left() + X, Edit->Top() + Y) != Before;
  EXPECT_GT(Ink, 20);

  Queue(Event::TextInput("\u65E5\u672C"));
  // The empty editing event ends the composition once its text has been committed.
  Queue(Event::TextEditing(""));
  Process();
  EXPECT_EQ(Edit->Text(), "ab\u65E5\u672C");
  // "ab" takes two bytes and each committed character three, so the caret stands at 8.
  EXPECT_EQ(Edit->SelStart(), 8);
}

TEST_F(StdEditTest, PressFocusesWithoutSelectingAll) {
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(10, 50, 121, 21);
  Other->SetText("abcdef");
  // Both edits have the same width and the same text, so an x measured on Edit also fits Other.
  Edit->SetText("abcdef"); // XOf measures this edit's text
  MoveTo(Other, XOf(3), 10);
  Press();
  Release();
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Other->SelLength(), 0);
  EXPECT_EQ(Other->SelStart(), 3);
}

TEST_F(StdEditTest, TabIntoTheEditSelectsAll) {
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(10, 50, 121, 21);
  Other->SetText("abcdef");
  // Other was created after Edit, and Tab moves the focus to it.
  Key(VK_TAB);
  ASSERT_TRUE(Other->Focused());
  EXPECT_EQ(Other->SelLength(), 6);
}

// ---- Scrolling ----------------------------------------------------------------------------------

TEST_F(StdEditTest, LongTextScrollsToKeepTheCaretInView) {
  // Sixty m's are wider than the 121 pixel box, so the edit has to scroll.
  Type(String(60, 'm'));
  EXPECT_GT(Edit->ScrollOffset(), 0);
  const TRect Box = Edit->TextBox();
  // XOf ignores scrolling, so subtracting ScrollOffset gives the caret's visible x.
  const int CaretX = XOf(60) - Edit->ScrollOffset();
  EXPECT_GE(CaretX, Box.left);
  EXPECT_LT(CaretX, Box.right);
  Key(VK_HOME);
  EXPECT_EQ(Edit->ScrollOffset(), 0);
}

// ---- Alignment through the window style ---------------------------------------------------------

// A descendant that aligns by its own CreateParams, as the numeric edit does.
class TCentredEdit : public TEdit {
public:
  using TEdit::TEdit;

protected:
  void CreateParams(TCreateParams& Params) override {
    TEdit::CreateParams(Params);
    // Adds centring after the base parameters are built, so the window style carries it without
    // SetAlignment ever being called.
    Params.Style |= ES_CENTER;
  }
};

TEST(EditAlignment, OffsetsOfTheThreeAlignments) {
  EXPECT_EQ(AlignedTextOffset(taLeftJustify, 30, 100), 0);
  // With 30 pixels of text in a 100 pixel box, right alignment gives 69, one less than the 70
  // pixels left over. Centring gives 35, half of 70.
  EXPECT_EQ(AlignedTextOffset(taRightJustify, 30, 100), 69);
  EXPECT_EQ(AlignedTextOffset(taCenter, 30, 100), 35);
  // Text wider than the box falls back to offset 0.
  EXPECT_EQ(AlignedTextOffset(taRightJustify, 120, 100), 0);
}

TEST_F(StdEditTest, AlignmentSetsTheWindowStyleAndMovesTheText) {
  Edit->SetText("1");
  Edit->SetAlignment(taRightJustify);
  // The mask keeps the low two bits of the style, which hold the ES_LEFT, ES_CENTER or ES_RIGHT
  // alignment.
  EXPECT_EQ(Edit->Handle()->Params.Style & 3u, static_cast<DWORD>(ES_RIGHT));
  Edit->SetAlignment(taCenter);
  EXPECT_EQ(Edit->Handle()->Params.Style & 3u, static_cast<DWORD>(ES_CENTER));
  EXPECT_EQ(Edit->Text(), "1");

  auto* Centred = new TCentredEdit(Form);
  Centred->SetParent(Form);
  Centred->SetBounds(10, 50, 121, 21);
  Centred->SetText("1");
  Edit->SetAlignment(taRightJustify);
  // The text's pixels lie in the right half of the right-aligned box and in the middle of the
  // centred one, never near the left edge.
  const auto InkColumns = [&](TControl* C) {
    std::vector<int> Columns;
    // Records each column once, stopping at its first pixel in the text colour.
    for (int X = 3; X < 118; ++X)
      for (int Y = 3; Y < 17; ++Y)
        if (Pixel(C->Left() + X, C->Top() + Y) == Rgb(clWindowText)) {
          Columns.push_back(X);
          break;
        }
    return Columns;
  };
  // Taking the focus away hides the caret, which is also drawn in the text colour and would
  // otherwise add a column near the left.
  Form->SetFocus();
  const std::vector<int> Right = InkColumns(Edit);
  const std::vector<int> Middle = InkColumns(Centred);
  ASSERT_FALSE(Right.empty());
  ASSERT_FALSE(Middle.empty());
  EXPECT_GT(Right.front(), 100);
  EXPECT_GT(Middle.front(), 50);
  EXPECT_LT(Middle.back(), 70);
}

// ---- Look ---------------------------------------------------------------------------------------

TEST_F(StdEditTest, SunkenTwoPixelEdgeAndWindowBackground) {
  Form->SetFocus();
  const int L = Edit->Left();
  const int T = Edit->Top();
  const int R = L + Edit->Width() - 1;
  const int B = T + Edit->Height() - 1;
  // Two rings: the outer one is shadow at the top and left and highlight at the bottom and right;
  // the inner one is dark shadow at the top left and light at the right.
  EXPECT_EQ(Pixel(L, T + 5), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(L + 5, T), Rgb(clBtnShadow));
  EXPECT_EQ(Pixel(L + 1, T + 5), Rgb(cl3DDkShadow));
  EXPECT_EQ(Pixel(R, T + 5), Rgb(clBtnHighlight));
  EXPECT_EQ(Pixel(L + 5, B), Rgb(clBtnHighlight));
  EXPECT_EQ(Pixel(R - 1, T + 5), Rgb(cl3DLight));
  EXPECT_EQ(Pixel(L + 2, T + 2), Rgb(clWindow));
  EXPECT_EQ(Pixel(R - 2, B - 2), Rgb(clWindow));
}

TEST_F(StdEditTest, SelectionIsHighlightedOnlyWhileFocused) {
  Edit->SetText("WWWW");
  Edit->SelectAll();
  // The sample sits inside the second W, just below the top of the text box, and scans five
  // columns so that it hits ink-free highlight.
  const int X = Edit->Left() + XOf(1);
  const int Y = Edit->Top() + Edit->TextBox().top + 1;
  bool SawHighlight = false;
  for (int Dx = 0; Dx < 5; ++Dx)
    SawHighlight = SawHighlight || Pixel(X + Dx, Y) == Rgb(clHighlight);
  EXPECT_TRUE(SawHighlight);
  Form->SetFocus();
  for (int Dx = 0; Dx < 5; ++Dx)
    EXPECT_NE(Pixel(X + Dx, Y), Rgb(clHighlight));
}

TEST_F(StdEditTest, CaretIsALineInTheTextColour) {
  Edit->SetText("");
  // With empty text, XOf(0) is the left edge of the text box, where the focused edit draws its
  // caret.
  const int X = Edit->Left() + XOf(0);
  const int Y = Edit->Top() + Edit->TextBox().top + 5;
  EXPECT_EQ(Pixel(X, Y), Rgb(clWindowText));
  Form->SetFocus();
  EXPECT_EQ(Pixel(X, Y), Rgb(clWindow));
}

TEST_F(StdEditTest, DisabledTextIsGrey) {
  Edit->SetText("WWW");
  Edit->SetEnabled(false);
  bool Grey = false;
  bool Black = false;
  // The scan covers the first three W's: at least one pixel must be grey and none may be the
  // normal text colour.
  for (int X = 3; X < 40; ++X)
    for (int Y = 3; Y < 17; ++Y) {
      const TColor P = Pixel(Edit->Left() + X, Edit->Top() + Y);
      Grey = Grey || P == Rgb(clGrayText);
      Black = Black || P == Rgb(clWindowText);
    }
  EXPECT_TRUE(Grey);
  EXPECT_FALSE(Black);
}

// ---- Context menu -------------------------------------------------------------------------------

struct MenuCommandCase {
  WORD Letter;
  std::vector<UINT> Messages;
  const char* Text;
  const char* Clipboard;
};

TEST_F(StdEditTest, ContextMenuCommandsSendTheSameMessages) {
  // Each case selects "ell" and puts "clip" on the clipboard. Paste gives "h" + "clip" + "o".
  // Delete removes the selection without touching the clipboard. Select All sends none of the
  // logged messages.
  const MenuCommandCase Cases[] = {
      {'T', {WM_CUT}, "ho", "ell"},        {'C', {WM_COPY}, "hello", "ell"},
      {'P', {WM_PASTE}, "hclipo", "clip"}, {'D', {WM_CLEAR}, "ho", "clip"},
      {'A', {}, "hello", "clip"},
  };
  for (const MenuCommandCase& C : Cases) {
    Edit->SetText("hello");
    Edit->SetSelStart(1);
    Edit->SetSelLength(3);
    Clipboard()->SetAsText("clip");
    Edit->Messages.clear();
    const TPoint P = Centre(Edit);
    // The right press and release open the context menu, and the queued letter then picks a
    // command from it.
    Queue(Event::MouseMove(P));
    Queue(Event::MouseDown(MouseButton::Right, P));
    Queue(Event::MouseUp(MouseButton::Right, P));
    Queue(Event::KeyDown(C.Letter));
    Process();
    EXPECT_EQ(Edit->Messages, C.Messages) << char(C.Letter);
    EXPECT_EQ(Edit->Text(), C.Text) << char(C.Letter);
    EXPECT_EQ(Clipboard()->AsText(), C.Clipboard) << char(C.Letter);
  }
  // The last case leaves all five letters of "hello" selected.
  EXPECT_EQ(Edit->SelLength(), 5); // Select All, the last command
}

TEST_F(StdEditTest, ContextMenuUndoTakesBackTheLastEdit) {
  Type("abc");
  const TPoint P = Centre(Edit);
  Queue(Event::MouseMove(P));
  Queue(Event::MouseDown(MouseButton::Right, P));
  Queue(Event::MouseUp(MouseButton::Right, P));
  // One undo takes back all three typed letters, leaving the text empty.
  Queue(Event::KeyDown('U'));
  Process();
  EXPECT_EQ(Edit->Text(), "");
}

} // namespace
