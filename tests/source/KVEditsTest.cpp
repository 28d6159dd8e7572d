// The numeric edit: which texts are numbers of each kind, and the box driven by real input on
// the headless screen (typing, Delete and Backspace, every way of pasting and cutting, undo,
// leaving the box), its published properties, and random editing that must always leave a
// number.

#include "KVEdits.h"
#include "Clipbrd.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "Win32.h"
#include "support/FormFixture.h"
#include "support/RandomNumEditing.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <string_view>

using namespace kv;

namespace {

using namespace std::string_literals;
using kv::backend::Event;
using kv::backend::KeyModifiers;
using kv::backend::MouseButton;

const KeyModifiers NoMods{};
const KeyModifiers Shift{true, false, false};
const KeyModifiers Ctrl{false, true, false};

constexpr std::array<TNumbers, 6> AllKinds = {nRational, nPosFraction, nNegFraction,
                                              nInteger,  nPosInteger,  nNegInteger};

// The text with every '.' written as Separator.
String WithSeparator(String S, char Separator) {
  for (char& C : S)
    if (C == '.') C = Separator;
  return S;
}

// ---- Which texts are numbers ------------------------------------------------------------------

struct ValidityCase {
  String Text; // written with '.' as the separator
  // Valid for nRational, nPosFraction, nNegFraction, nInteger, nPosInteger, nNegInteger.
  std::array<bool, 6> Valid;
};

const ValidityCase ValidityCases[] = {
    {"", {1, 1, 1, 1, 1, 1}},
    {"-", {1, 0, 1, 1, 0, 1}},
    {"12", {1, 1, 0, 1, 1, 0}},
    {"007", {1, 1, 0, 1, 1, 0}},
    {"-12", {1, 0, 1, 1, 0, 1}},
    {"1.5", {1, 1, 0, 0, 0, 0}},
    {"-1.5", {1, 0, 1, 0, 0, 0}},
    {"1.", {1, 1, 0, 0, 0, 0}},
    {"-1.", {1, 0, 1, 0, 0, 0}},
    {".5", {0, 0, 0, 0, 0, 0}},
    {"-.5", {0, 0, 0, 0, 0, 0}},
    {".", {0, 0, 0, 0, 0, 0}},
    {"1.2.3", {0, 0, 0, 0, 0, 0}},
    {"1-2", {0, 0, 0, 0, 0, 0}},
    {"12-", {0, 0, 0, 0, 0, 0}},
    {"--1", {0, 0, 0, 0, 0, 0}},
    {"+1", {0, 0, 0, 0, 0, 0}},
    {" 1", {0, 0, 0, 0, 0, 0}},
    {"1 ", {0, 0, 0, 0, 0, 0}},
    {"1e5", {0, 0, 0, 0, 0, 0}},
    {"12\n", {0, 0, 0, 0, 0, 0}},
    {"1\0"s
     "2",
     {0, 0, 0, 0, 0, 0}},
    {"\xd9\xa3", {0, 0, 0, 0, 0, 0}},     // ARABIC-INDIC DIGIT THREE
    {"\xef\xbc\x91", {0, 0, 0, 0, 0, 0}}, // FULLWIDTH DIGIT ONE
    {"1\xff", {0, 0, 0, 0, 0, 0}},
};

// Every case with either separator; the other separator is no separator at all.
TEST(KVNumEditValidity, EveryKindWithEitherSeparator) {
  for (const char Separator : {'.', ','}) {
    const char Other = Separator == '.' ? ',' : '.';
    for (const ValidityCase& C : ValidityCases) {
      const String Text = WithSeparator(C.Text, Separator);
      const bool HasSeparator = Text.find(Separator) != String::npos;
      for (std::size_t K = 0; K < AllKinds.size(); ++K) {
        EXPECT_EQ(IsValidNumber(Text, AllKinds[K], Separator), C.Valid[K])
            << '"' << Text << "\" kind " << K << " separator " << Separator;
        if (HasSeparator) {
          EXPECT_FALSE(IsValidNumber(Text, AllKinds[K], Other))
              << '"' << Text << "\" kind " << K << " separator " << Other;
        }
      }
    }
  }
}

// ---- The box on the screen -------------------------------------------------------------------

// One way to a clipboard command: a shortcut, the context menu's command, or the edit's method.
struct ClipboardPath {
  const char* Name;
  WORD Key; // 0: no shortcut
  KeyModifiers Mods;
  char MenuLetter; // 0: not the menu
  void (TCustomEdit::*Method)();
};

const ClipboardPath PastePaths[] = {
    {"Ctrl+V", 'V', Ctrl, 0, nullptr},
    {"Shift+Insert", VK_INSERT, Shift, 0, nullptr},
    {"menu", 0, NoMods, 'P', nullptr},
    {"PasteFromClipboard", 0, NoMods, 0, &TCustomEdit::PasteFromClipboard},
};

const ClipboardPath CutPaths[] = {
    {"Ctrl+X", 'X', Ctrl, 0, nullptr},
    {"Shift+Delete", VK_DELETE, Shift, 0, nullptr},
    {"menu", 0, NoMods, 'T', nullptr},
    {"CutToClipboard", 0, NoMods, 0, &TCustomEdit::CutToClipboard},
};

class KVNumEditTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    SavedSeparator = DecimalSeparator;
    DecimalSeparator = '.';
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 60, 121, 21);
    Edit = new TKVNumEdit(Form);
    Edit->SetName("KVNumEdit1");
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 121, 21);
    Edit->SetTabOrder(0);
    Edit->SetFocus();
    Process();
  }

  void TearDown() override {
    DecimalSeparator = SavedSeparator;
    FormFixture::TearDown();
  }

  // A starting point: kind, text (set below the box's own check, so it may be no number) and
  // selection, with the box focused and unmodified.
  void Start(TNumbers Kind, const String& Text, int SelStart, int SelEnd) {
    if (!Edit->Focused()) Edit->SetFocus();
    Edit->SetNumbers(Kind);
    Edit->TKVEdit::SetText(Text);
    Edit->Perform(EM_SETSEL, static_cast<WPARAM>(SelStart), SelEnd);
    Process();
  }

  void ExpectSelection(int SelStart, int SelEnd, const String& Context) {
    EXPECT_EQ(Edit->SelStart(), SelStart) << Context;
    EXPECT_EQ(Edit->SelStart() + Edit->SelLength(), SelEnd) << Context;
  }

  int Beeps() { return Headless().BeepCount(); }

  // Right-clicks the box and chooses a command of its context menu by its accelerator; Escape
  // closes the menu if the command was disabled.
  void MenuCommand(char Letter) {
    const TPoint P = Centre(Edit);
    Queue(Event::MouseMove(P));
    Queue(Event::MouseDown(MouseButton::Right, P));
    Queue(Event::MouseUp(MouseButton::Right, P));
    Queue(Event::KeyDown(static_cast<WORD>(Letter)));
    Queue(Event::KeyDown(VK_ESCAPE));
    Process();
  }

  void Use(const ClipboardPath& Path) {
    if (Path.Key != 0)
      Key(Path.Key, Path.Mods);
    else if (Path.MenuLetter != 0)
      MenuCommand(Path.MenuLetter);
    else
      (Edit->*Path.Method)();
  }

  TKVNumEdit* Edit = nullptr;
  TEdit* Other = nullptr;
  char SavedSeparator = '.';
};

// Typed characters against the text and the selection: what is left.
struct TypingCase {
  const char* Name;
  TNumbers Kind;
  const char* Text;
  int SelStart, SelEnd;
  const char* Typed;
  const char* Result;
};

const TypingCase TypingCases[] = {
    {"DigitsAndSeparator", nRational, "", 0, 0, "12.5", "12.5"},
    {"LettersAndBlanksDiscarded", nRational, "", 0, 0, "1a 2+e", "12"},
    {"NonAsciiDigitsDiscarded", nRational, "1", 1, 1, "\xd9\xa3\xef\xbc\x91\xc3\xa9", "1"},
    {"SeparatorAtStartDiscarded", nRational, "12", 0, 0, ".", "12"},
    {"SeparatorAfterMinusDiscarded", nRational, "-", 1, 1, ".", "-"},
    {"SecondSeparatorDiscarded", nRational, "1.5", 3, 3, ".", "1.5"},
    {"SeparatorOutsideSelectionDiscarded", nRational, "1.25", 3, 4, ".", "1.25"},
    {"SeparatorReplacesSelectedSeparator", nRational, "12.5", 1, 3, ".", "1.5"},
    {"OtherSeparatorIsALetter", nRational, "1", 1, 1, ",", "1"},
    {"MinusAtStart", nRational, "12", 0, 0, "-", "-12"},
    {"MinusElsewhereDiscarded", nRational, "12", 1, 1, "-", "12"},
    {"SecondMinusDiscarded", nRational, "-12", 0, 0, "-", "-12"},
    {"MinusReplacesSelectedMinus", nRational, "-12", 0, 2, "-", "-2"},
    {"MinusBeforeSeparatorDiscarded", nRational, "1.5", 0, 1, "-", "1.5"},
    {"DigitBeforeMinusDiscarded", nRational, "-12", 0, 0, "5", "-12"},
    {"DigitReplacingMinus", nInteger, "-12", 0, 1, "5", "512"},
    {"PosFractionNoMinus", nPosFraction, "", 0, 0, "-1.5", "1.5"},
    {"NegFractionStartsWithMinus", nNegFraction, "", 0, 0, "1-1.5", "-1.5"},
    {"NegIntegerDigitFirstDiscarded", nNegInteger, "", 0, 0, "5", ""},
    {"NegIntegerMinusThenDigits", nNegInteger, "", 0, 0, "-5.0", "-50"},
    {"IntegerNoSeparator", nInteger, "1", 1, 1, ".5", "15"},
    {"PosIntegerDigitsOnly", nPosInteger, "", 0, 0, "-1.2", "12"},
    {"InvalidTextAcceptsOnlyANumber", nNegInteger, "12", 2, 2, "3", "12"},
    {"InvalidTextMadeANumber", nNegInteger, "12", 0, 0, "-", "-12"},
};

TEST_F(KVNumEditTest, TypingKeepsANumber) {
  for (const TypingCase& C : TypingCases) {
    Start(C.Kind, C.Text, C.SelStart, C.SelEnd);
    Type(C.Typed);
    EXPECT_EQ(Edit->Text(), C.Result) << C.Name;
  }
  EXPECT_EQ(Beeps(), 0);
}

// Enter, Escape, Tab's character and the control characters of the clipboard shortcuts are
// discarded by the filter; the box keeps its text and the focus.
TEST_F(KVNumEditTest, ControlCharactersDiscarded) {
  Start(nRational, "12", 2, 2);
  int Pressed = 0;
  Edit->OnKeyPress = [&](TObject*, char&) { ++Pressed; };
  for (const WORD VK : {WORD(VK_RETURN), WORD(VK_ESCAPE)})
    Key(VK);
  Clipboard()->SetAsText("");
  for (const WORD Letter : {WORD('B'), WORD('V'), WORD('Q')})
    Key(Letter, Ctrl);
  EXPECT_EQ(Edit->Text(), "12");
  EXPECT_TRUE(Edit->Focused());
  EXPECT_GE(Pressed, 3); // the characters did reach OnKeyPress
}

// A handler of OnKeyPress runs first and the filter judges the key it hands back.
TEST_F(KVNumEditTest, FilterJudgesTheKeyOnKeyPressLeaves) {
  Start(nRational, "", 0, 0);
  Edit->OnKeyPress = [](TObject*, char& Key) {
    if (Key == 'o') Key = '0';
    if (Key == '7') Key = 0;
  };
  Type("1o7o");
  EXPECT_EQ(Edit->Text(), "100");
}

TEST_F(KVNumEditTest, CommaLocaleSeparator) {
  DecimalSeparator = ',';
  Start(nRational, "", 0, 0);
  Type("12.,5,");
  EXPECT_EQ(Edit->Text(), "12,5");
  // The separator is read at each check: switching back makes the text no number.
  DecimalSeparator = '.';
  EXPECT_FALSE(Edit->IsValidNumber(Edit->Text()));
  Edit->SetText("1,5");
  EXPECT_EQ(Edit->Text(), "12,5");
  Edit->SetText("1.5");
  EXPECT_EQ(Edit->Text(), "1.5");
}

// Delete and Backspace remove only what leaves a number; the caret moves either way and nothing
// beeps.
struct DeleteCase {
  const char* Name;
  TNumbers Kind;
  const char* Text;
  int SelStart, SelEnd;
  WORD Key;
  KeyModifiers Mods;
  const char* Result;
  int Caret;
};

const DeleteCase DeleteCases[] = {
    {"DeleteCharacter", nRational, "-5.3", 2, 2, VK_DELETE, NoMods, "-53", 2},
    {"DeleteRefusedMovesCaret", nRational, "-5.3", 1, 1, VK_DELETE, NoMods, "-5.3", 1},
    {"DeleteSelection", nRational, "12.5", 1, 3, VK_DELETE, NoMods, "15", 1},
    {"DeleteSelectionRefused", nRational, "-12.5", 1, 3, VK_DELETE, NoMods, "-12.5", 1},
    {"DeleteAtEnd", nRational, "12", 2, 2, VK_DELETE, NoMods, "12", 2},
    {"CtrlDeleteRefused", nRational, "-5.3", 1, 1, VK_DELETE, Ctrl, "-5.3", 1},
    {"AltDelete", nRational, "123", 0, 0, VK_DELETE, KeyModifiers{false, false, true}, "23", 0},
    {"BackspaceCharacter", nRational, "12", 2, 2, VK_BACK, NoMods, "1", 1},
    {"BackspaceRefusedMovesCaret", nRational, "-5.3", 2, 2, VK_BACK, NoMods, "-5.3", 1},
    {"BackspaceSelection", nRational, "12.5", 2, 4, VK_BACK, NoMods, "12", 2},
    {"BackspaceAtStart", nRational, "12", 0, 0, VK_BACK, NoMods, "12", 0},
    {"ShiftBackspace", nRational, "12", 2, 2, VK_BACK, Shift, "1", 1},
    {"BackspaceLeavingNoNegative", nNegInteger, "-5", 1, 1, VK_BACK, NoMods, "-5", 0},
    {"BackspaceInInvalidText", nNegInteger, "55", 2, 2, VK_BACK, NoMods, "55", 1},
    {"BackspaceMakesInvalidTextANumber", nNegInteger, "5", 1, 1, VK_BACK, NoMods, "", 0},
};

TEST_F(KVNumEditTest, DeleteAndBackspace) {
  for (const DeleteCase& C : DeleteCases) {
    Start(C.Kind, C.Text, C.SelStart, C.SelEnd);
    Key(C.Key, C.Mods);
    EXPECT_EQ(Edit->Text(), C.Result) << C.Name;
    ExpectSelection(C.Caret, C.Caret, C.Name);
  }
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(KVNumEditTest, ReadOnlyKeepsItsText) {
  Edit->SetReadOnly(true);
  Start(nRational, "12", 1, 1);
  Key(VK_DELETE);
  Key(VK_BACK);
  Type("3");
  Clipboard()->SetAsText("4");
  Key('V', Ctrl);
  EXPECT_EQ(Edit->Text(), "12");
  EXPECT_EQ(Beeps(), 0);
}

// Every way of pasting reaches the same validation of the whole result.
struct PasteCase {
  const char* Name;
  TNumbers Kind;
  const char* Text;
  int SelStart, SelEnd;
  String Clip;
  const char* Result;
  int ResultSelStart, ResultSelEnd; // the pasted characters, or the old selection
  bool Beep;
};

const PasteCase PasteCases[] = {
    {"DigitAtEnd", nRational, "12", 2, 2, "3", "123", 2, 3, false},
    {"NumberOverSelection", nRational, "12", 0, 2, "-1.5", "-1.5", 0, 4, false},
    {"LettersRefused", nRational, "12", 1, 2, "abc", "12", 1, 2, true},
    {"WholeResultJudged", nRational, "1.5", 0, 0, "2.", "1.5", 0, 0, true},
    {"SecondMinusRefused", nRational, "-1", 2, 2, "-", "-1", 2, 2, true},
    {"EmptyClipboardRemovesSelection", nRational, "125", 1, 2, "", "15", 1, 1, false},
    {"EmptyClipboardKeepsWhatWouldBeNoNumber", nRational, "-1.5", 1, 2, "", "-1.5", 1, 2, true},
    {"SeveralLinesRefused", nRational, "", 0, 0, "12\n34", "", 0, 0, true},
    {"LineBreakAtEndRefused", nRational, "", 0, 0, "12\r\n", "", 0, 0, true},
    {"NulByteRefused", nRational, "", 0, 0,
     "1\0"s
     "2",
     "", 0, 0, true},
    {"InvalidUtf8Refused", nRational, "", 0, 0, "1\xff\xfe", "", 0, 0, true},
    {"OtherSeparatorRefused", nRational, "", 0, 0, "1,5", "", 0, 0, true},
    {"NonAsciiDigitsRefused", nInteger, "", 0, 0, "\xd9\xa3\xef\xbc\x91", "", 0, 0, true},
    {"MegabytesRefused", nRational, "7", 1, 1, String(3 << 20, '1') + "x", "7", 1, 1, true},
    {"NegativeKindNeedsMinus", nNegInteger, "", 0, 0, "12", "", 0, 0, true},
    {"InvalidTextMadeANumber", nNegInteger, "12", 0, 0, "-", "-12", 0, 1, false},
};

TEST_F(KVNumEditTest, EveryPathJudgesTheWholeResult) {
  for (const ClipboardPath& Path : PastePaths) {
    for (const PasteCase& C : PasteCases) {
      // The menu offers Paste only when the clipboard holds text.
      if (Path.MenuLetter != 0 && C.Clip.empty()) continue;
      const String Context = String(C.Name) + " by " + Path.Name;
      Start(C.Kind, C.Text, C.SelStart, C.SelEnd);
      Clipboard()->SetAsText(C.Clip);
      const int Before = Beeps();
      Use(Path);
      EXPECT_EQ(Edit->Text(), C.Result) << Context;
      ExpectSelection(C.ResultSelStart, C.ResultSelEnd, Context);
      EXPECT_EQ(Beeps() - Before, C.Beep ? 1 : 0) << Context;
      EXPECT_EQ(Clipboard()->AsText(), C.Clip) << Context;
      EXPECT_TRUE(Edit->Focused()) << Context;
    }
  }
}

TEST_F(KVNumEditTest, BeepOffRefusesSilently) {
  Edit->SetBeep(false);
  Start(nRational, "12", 2, 2);
  Clipboard()->SetAsText("abc");
  Key('V', Ctrl);
  EXPECT_EQ(Edit->Text(), "12");
  EXPECT_EQ(Beeps(), 0);
}

// A pasted number of a hundred thousand digits is a number like any other: the box stays usable,
// and a click finds its place in the text in a few measurements.
TEST_F(KVNumEditTest, LongNumberStaysUsable) {
  const String Digits(100000, '7');
  Start(nRational, "", 0, 0);
  Clipboard()->SetAsText(Digits);
  Key('V', Ctrl);
  ASSERT_EQ(Edit->Text(), Digits);
  Key(VK_END);
  const TRect Box = Edit->TextBox();
  const int ClickX = (Box.left + Box.right) / 2;
  MoveTo(Edit, ClickX, 10);
  Press();
  Release();
  EXPECT_EQ(Edit->SelLength(), 0);
  const auto Spec = Edit->Font()->Spec();
  const int DigitWidth = kv::text::TextWidth(Spec, "7");
  const int CaretX =
      Box.left - Edit->ScrollOffset() +
      kv::text::TextWidth(Spec, Digits.substr(0, static_cast<std::size_t>(Edit->CaretPos())));
  EXPECT_LE(std::abs(CaretX - ClickX), DigitWidth / 2 + 1);
  Type("-");
  Type("1");
  EXPECT_EQ(Edit->Text().size(), Digits.size() + 1);
}

// The box's MaxLength cuts a long paste; what remains is still judged as a whole.
TEST_F(KVNumEditTest, MaxLengthCutIsJudged) {
  Edit->SetMaxLength(3);
  Start(nRational, "", 0, 0);
  Clipboard()->SetAsText("12345");
  Key('V', Ctrl);
  EXPECT_EQ(Edit->Text(), "123");
  ExpectSelection(0, 3, "cut paste");
  // "-.5" is what "-" + ".5x" cut to three bytes would give: no number, so refused.
  Start(nRational, "", 0, 0);
  Clipboard()->SetAsText("-.5");
  Key('V', Ctrl);
  EXPECT_EQ(Edit->Text(), "");
}

struct CutCase {
  const char* Name;
  const char* Text;
  int SelStart, SelEnd;
  const char* Result;
  int ResultSelStart, ResultSelEnd;
  const char* Clip;
  bool Beep;
};

const CutCase CutCases[] = {
    {"Fraction", "12.5", 2, 4, "12", 2, 2, ".5", false},
    {"LeavingNoNumberRefused", "-1.5", 1, 2, "-1.5", 1, 2, "1", true},
    {"Everything", "-7", 0, 2, "", 0, 0, "-7", false},
};

TEST_F(KVNumEditTest, EveryPathCopiesAndJudgesTheRest) {
  for (const ClipboardPath& Path : CutPaths) {
    for (const CutCase& C : CutCases) {
      const String Context = String(C.Name) + " by " + Path.Name;
      Start(nRational, C.Text, C.SelStart, C.SelEnd);
      Clipboard()->SetAsText("before");
      const int Before = Beeps();
      Use(Path);
      EXPECT_EQ(Edit->Text(), C.Result) << Context;
      ExpectSelection(C.ResultSelStart, C.ResultSelEnd, Context);
      EXPECT_EQ(Clipboard()->AsText(), C.Clip) << Context;
      EXPECT_EQ(Beeps() - Before, C.Beep ? 1 : 0) << Context;
    }
  }
}

TEST_F(KVNumEditTest, ReadOnlyCopiesOnly) {
  Edit->SetReadOnly(true);
  Start(nRational, "12.5", 0, 2);
  Key('X', Ctrl);
  EXPECT_EQ(Edit->Text(), "12.5");
  EXPECT_EQ(Clipboard()->AsText(), "12");
  EXPECT_EQ(Beeps(), 0);
}

// The menu's Delete removes the selection only when a number is left, silently like the key.
TEST_F(KVNumEditTest, MenuDeleteJudged) {
  Start(nRational, "-1.5", 1, 2);
  MenuCommand('D');
  EXPECT_EQ(Edit->Text(), "-1.5");
  Start(nRational, "-1.5", 2, 4);
  MenuCommand('D');
  EXPECT_EQ(Edit->Text(), "-1");
  EXPECT_EQ(Beeps(), 0);
}

// Undo takes back pastes and typing, but never brings back a text the box would refuse now.
TEST_F(KVNumEditTest, UndoNeverRestoresARefusedText) {
  Start(nRational, "12", 2, 2);
  Clipboard()->SetAsText("3");
  Key('V', Ctrl);
  ASSERT_EQ(Edit->Text(), "123");
  Key('Z', Ctrl);
  EXPECT_EQ(Edit->Text(), "12");

  // "12" typed, then replaced by a pasted "-"; under nNegInteger "12" is no number any more.
  Start(nRational, "", 0, 0);
  Type("12");
  Edit->SelectAll();
  Clipboard()->SetAsText("-");
  Key('V', Ctrl);
  ASSERT_EQ(Edit->Text(), "-");
  Edit->SetNumbers(nNegInteger);
  EXPECT_FALSE(Edit->CanUndo());
  Key('Z', Ctrl);
  EXPECT_EQ(Edit->Text(), "-");
  MenuCommand('U');
  EXPECT_EQ(Edit->Text(), "-");
  Edit->Undo();
  EXPECT_EQ(Edit->Text(), "-");
  // Back under nRational the same undo is offered and works.
  Edit->SetNumbers(nRational);
  EXPECT_TRUE(Edit->CanUndo());
  MenuCommand('U');
  EXPECT_EQ(Edit->Text(), "12");
}

// Leaving the box with a text the user changed into no number keeps the focus there and beeps;
// an invalid text the user did not touch lets the focus go.
TEST_F(KVNumEditTest, ExitWithModifiedInvalidTextKeepsTheFocus) {
  int Exits = 0;
  Edit->OnExit = [&](TObject*) { ++Exits; };
  Start(nRational, "", 0, 0);
  Type("5");
  Edit->SetNumbers(nNegInteger);
  Key(VK_TAB);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Exits, 1);
  Click(Other);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Beeps(), 2);

  Edit->SetBeep(false);
  Key(VK_TAB);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Beeps(), 2);

  // Made a number again, the text lets the focus go.
  Edit->SelectAll();
  Type("-5");
  Key(VK_TAB);
  EXPECT_TRUE(Other->Focused());

  Start(nNegInteger, "5", 0, 0); // set in code: not modified
  Key(VK_TAB);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Edit->Text(), "5");
}

// A lone minus and a trailing separator are numbers: they stay as typed when the box is left.
TEST_F(KVNumEditTest, ExitKeepsPartialNumbers) {
  for (const char* Typed : {"-", "12."}) {
    Start(nRational, "", 0, 0);
    Type(Typed);
    Key(VK_TAB);
    EXPECT_TRUE(Other->Focused()) << Typed;
    EXPECT_EQ(Edit->Text(), Typed);
  }
  EXPECT_EQ(Beeps(), 0);
}

// A box that is disabled while it holds the focus with an invalid text lets the focus go.
TEST_F(KVNumEditTest, DisabledWhileInvalidLetsTheFocusGo) {
  Start(nRational, "", 0, 0);
  Type("5");
  Edit->SetNumbers(nNegInteger);
  Edit->SetEnabled(false);
  Other->SetFocus();
  Process();
  EXPECT_TRUE(Other->Focused());
}

TEST_F(KVNumEditTest, SetTextTakesOnlyNumbers) {
  int Changes = 0;
  Edit->OnChange = [&](TObject*) { ++Changes; };
  Edit->SetText("12");
  EXPECT_EQ(Edit->Text(), "12");
  EXPECT_EQ(Changes, 1);
  Edit->SetText("12");
  EXPECT_EQ(Changes, 1);
  for (const char* Bad : {"abc", "1.2.3", " 1", "--1"}) {
    Edit->SetText(Bad);
    EXPECT_EQ(Edit->Text(), "12") << Bad;
  }
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Beeps(), 0);
  // Not normalised.
  Edit->SetText("007.");
  EXPECT_EQ(Edit->Text(), "007.");
  // Only while designing does a refused text beep, whatever Beep says.
  Edit->SetBeep(false);
  Edit->SetDesigning(true);
  Edit->SetText("abc");
  EXPECT_EQ(Edit->Text(), "007.");
  EXPECT_EQ(Beeps(), 1);
}

// The box's string has several doors, and each of them meets the same rule: a number of the
// kind goes in, anything else is dropped and the number stays.
TEST_F(KVNumEditTest, EveryWayOfSettingTheStringTakesOnlyNumbers) {
  struct Path {
    const char* What;
    std::function<void(const String&)> Set;
  };
  const Path Paths[] = {
      {"SetText", [&](const String& S) { Edit->SetText(S); }},
      {"SetText of a TControl", [&](const String& S) { static_cast<TControl*>(Edit)->SetText(S); }},
      {"SetCaption", [&](const String& S) { Edit->SetCaption(S); }},
      {"WM_SETTEXT",
       [&](const String& S) { Edit->Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(S.c_str())); }},
      {"the Text property", [&](const String& S) { SetPropText(Edit, "Text", "'" + S + "'"); }},
  };
  for (const Path& P : Paths) {
    SCOPED_TRACE(P.What);
    Start(nInteger, "", 0, 0);
    P.Set("-12");
    EXPECT_EQ(Edit->Text(), "-12");
    for (const char* Bad : {"abc", "1.5", "1-"}) {
      P.Set(Bad);
      EXPECT_EQ(Edit->Text(), "-12") << Bad;
    }
  }
}

TEST_F(KVNumEditTest, NewBoxDefaults) {
  TKVNumEdit Fresh(nullptr);
  EXPECT_EQ(Fresh.Numbers(), nRational);
  EXPECT_EQ(Fresh.Alignment(), taRightJustify);
  EXPECT_TRUE(Fresh.Beep());
  EXPECT_EQ(Fresh.Text(), "");
  EXPECT_EQ(Fresh.Width(), 121);
  EXPECT_EQ(Fresh.Height(), 21);
}

// Alignment re-creates the window with its style bit; the text comes along.
TEST_F(KVNumEditTest, AlignmentRecreatesTheWindow) {
  struct AlignCase {
    TAlignment Alignment;
    DWORD Bits;
  };
  const AlignCase Cases[] = {
      {taLeftJustify, ES_LEFT}, {taCenter, ES_CENTER}, {taRightJustify, ES_RIGHT}};
  Edit->SetText("42");
  ASSERT_EQ(Edit->Handle()->Params.Style & (ES_CENTER | ES_RIGHT), DWORD(ES_RIGHT));
  for (const AlignCase& C : Cases) {
    Edit->SetAlignment(C.Alignment);
    EXPECT_EQ(Edit->Handle()->Params.Style & (ES_CENTER | ES_RIGHT), C.Bits) << C.Alignment;
    EXPECT_EQ(Edit->Handle()->Params.Caption, "42");
    EXPECT_EQ(Edit->Text(), "42");
  }
}

// The default right alignment shows on the screen: the text ends near the right edge.
TEST_F(KVNumEditTest, RightAlignedText) {
  Edit->SetText("8");
  Other->SetFocus();
  const TRect Box = Edit->TextBox();
  const auto Black = static_cast<TColor>(ColorToRGB(clWindowText));
  bool RightHalf = false;
  bool LeftHalf = false;
  for (int Y = Box.top; Y < Box.bottom; ++Y)
    for (int X = Box.left; X < Box.right; ++X)
      if (Pixel(Edit->Left() + X, Edit->Top() + Y) == Black)
        (X >= (Box.left + Box.right) / 2 ? RightHalf : LeftHalf) = true;
  EXPECT_TRUE(RightHalf);
  EXPECT_FALSE(LeftHalf);
}

// A description sets Text before Numbers: the text is judged as a rational number, and the
// kind that follows judges nothing.
TEST(KVNumEditStream, TextBeforeNumbers) {
  TForm Root(nullptr);
  ReadComponentText("object Form1: TForm\n"
                    "  object KVNumEdit1: TKVNumEdit\n"
                    "    Left = 40\n"
                    "    Text = '5'\n"
                    "    Alignment = taCenter\n"
                    "    Beep = False\n"
                    "    Numbers = nNegInteger\n"
                    "  end\n"
                    "end\n",
                    &Root);
  auto* E = dynamic_cast<TKVNumEdit*>(Root.FindComponent("KVNumEdit1"));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Text(), "5");
  EXPECT_EQ(E->Numbers(), nNegInteger);
  EXPECT_EQ(E->Alignment(), taCenter);
  EXPECT_FALSE(E->Beep());
  const String Written = WriteComponentText(&Root);
  EXPECT_NE(Written.find("Text = '5'\n    Alignment = taCenter\n    Beep = False\n    Numbers = "
                         "nNegInteger\n"),
            String::npos)
      << Written;
}

// The edit publishes its string as Text, as the classic edit does: a description that gives
// an edit a Caption names the line, and nothing reaches the box.
TEST(KVNumEditStream, CaptionIsNoPropertyOfAnEdit) {
  for (const char* Class : {"TEdit", "TKVEdit", "TKVNumEdit"}) {
    SCOPED_TRACE(Class);
    TForm Root(nullptr);
    const String Text = String("object Form1: TForm\n  object Edit1: ") + Class +
                        "\n    Caption = 'abc'\n  end\nend\n";
    try {
      ReadComponentText(Text, &Root);
      ADD_FAILURE() << "read:\n" << Text;
    } catch (const EReadError& E) {
      const String Message = E.what();
      EXPECT_NE(Message.find("Line 3"), String::npos) << Message;
      EXPECT_NE(Message.find("Unknown property \"Caption\""), String::npos) << Message;
    }
  }
}

// A fresh box writes none of its own properties.
TEST(KVNumEditStream, DefaultsNotWritten) {
  TForm Root(nullptr);
  Root.SetName("Form1");
  auto* E = new TKVNumEdit(&Root);
  E->SetName("KVNumEdit1");
  E->SetParent(&Root);
  const String Written = WriteComponentText(&Root);
  for (const char* Name : {"Text", "Alignment", "Beep", "Numbers"})
    EXPECT_EQ(Written.find(String("    ") + Name + " ="), String::npos) << Written;
}

// ---- Random editing --------------------------------------------------------------------------

// Random operations on every kind, from a seed printed on failure (KV_NUMEDIT_SEED repeats a
// run): the text is always a number of the kind, or the invalid text the run started from.
TEST_F(KVNumEditTest, RandomEditingAlwaysLeavesANumber) {
  std::uint64_t Seed = std::random_device()();
  if (const char* Given = std::getenv("KV_NUMEDIT_SEED")) Seed = std::strtoull(Given, nullptr, 10);
  SCOPED_TRACE("seed " + std::to_string(Seed) + " (set KV_NUMEDIT_SEED to repeat)");
  kv::testing::TRandomNumEditing Run(Headless(), *Edit, Seed);
  for (int Round = 0; Round < 40; ++Round) {
    Run.Restart();
    for (int Step = 0; Step < 40; ++Step) {
      const String What = Run.Step();
      const String Broken = Run.Violation();
      ASSERT_TRUE(Broken.empty()) << "after " << What << " (round " << Round << ", step " << Step
                                  << "): " << Broken;
      if (!Edit->Focused()) Edit->SetFocus();
    }
  }
  EXPECT_GT(Run.Counts().TextChanges, 0);
}

} // namespace
