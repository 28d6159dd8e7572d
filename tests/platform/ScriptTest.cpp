// The script language: lines to commands (and the errors of lines that are none), and scripts
// run against a form, inside nested loops, with their exit codes.

#include "ExtCtrls.h"
#include "Menus.h"
#include "ScriptCommands.h"
#include "raster/Png.h"
#include "support/FormFixture.h"
#include "support/ProgramFiles.h"

#include <cctype>
#include <sstream>
#include <string>
#include <sys/stat.h>

using namespace kv;

namespace kv::script {
// What a failed comparison shows of a command.
void PrintTo(const TCommand& C, std::ostream* Out) {
  *Out << "{kind " << static_cast<int>(C.Kind) << ", line " << C.Line << ", target '" << C.Target
       << "'";
  // At is optional, so coordinates appear only when the command has them.
  if (C.At) *Out << ", at " << C.At->x << "," << C.At->y;
  *Out << ", button " << static_cast<int>(C.Button) << ", key " << C.Key << ", modifiers "
       << (C.Modifiers.Shift ? "S" : "") << (C.Modifiers.Ctrl ? "C" : "")
       << (C.Modifiers.Alt ? "A" : "") << ", text '" << C.Text << "'}";
}
} // namespace kv::script

namespace {

using namespace kv::script;
using kv::backend::KeyModifiers;
using kv::backend::MouseButton;

// A test name for a table case: its index and its text, every character that may not stand in
// a name made '_'.
std::string CaseName(std::size_t Index, std::string_view Text) {
  // The index comes first so names stay unique when two lines agree in their first 40 characters
  // or differ only where '_' is put: "key Shift+a" as case 17 gives "17_key_Shift_a".
  std::string Name = std::to_string(Index) + "_";
  // The cast keeps bytes above 127, such as those of "ü", out of isalnum's undefined negative
  // range; they become '_'.
  for (const char C : Text.substr(0, 40))
    Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
  return Name;
}

// ---- Parsing ------------------------------------------------------------------------------------

TCommand Command(TCommandKind Kind, const String& Target = "") {
  TCommand C;
  C.Kind = Kind;
  C.Line = 1;
  C.Target = Target;
  return C;
}

// An empty At means the line gave no coordinates.
TCommand With(TCommand C, std::optional<POINT> At, MouseButton Button = MouseButton::Left) {
  C.At = At;
  C.Button = Button;
  return C;
}

// Typed is set only for keys that also type a character.
TCommand KeyCommand(WORD Key, KeyModifiers Modifiers, const String& Typed = "") {
  TCommand C = Command(TCommandKind::Key);
  C.Key = Key;
  C.Modifiers = Modifiers;
  C.Text = Typed;
  return C;
}

TCommand TextCommand(TCommandKind Kind, const String& Target, const String& Text) {
  TCommand C = Command(Kind, Target);
  C.Text = Text;
  return C;
}

struct TGoodLine {
  const char* Line;
  TCommand Expected;
};

class ScriptParseTest : public testing::TestWithParam<TGoodLine> {};

TEST_P(ScriptParseTest, LineBecomesCommand) {
  const auto C = ParseLine(GetParam().Line, 1);
  ASSERT_TRUE(C.has_value());
  EXPECT_EQ(*C, GetParam().Expected) << GetParam().Line;
}

// After "type" only the one separating blank and a trailing \r are dropped, so inner and end
// blanks stay; screenshot trims its end but keeps the space inside the path; "#" inside an expect
// value is no comment; a letter key gives its upper-case key code and types lower case unless
// Shift is held.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptParseTest,
    testing::Values(
        TGoodLine{"move Button1", Command(TCommandKind::Move, "Button1")},
        TGoodLine{"move Form1.Button1 3 -4",
                  With(Command(TCommandKind::Move, "Form1.Button1"), POINT{3, -4})},
        TGoodLine{"press", Command(TCommandKind::Press)},
        TGoodLine{"release right", With(Command(TCommandKind::Release), {}, MouseButton::Right)},
        TGoodLine{"click B", Command(TCommandKind::Click, "B")},
        TGoodLine{"click B 1 2 right",
                  With(Command(TCommandKind::Click, "B"), POINT{1, 2}, MouseButton::Right)},
        TGoodLine{"click B middle",
                  With(Command(TCommandKind::Click, "B"), {}, MouseButton::Middle)},
        TGoodLine{"dblclick B 5 6", With(Command(TCommandKind::DblClick, "B"), POINT{5, 6})},
        TGoodLine{"key Enter", KeyCommand(VK_RETURN, {})},
        TGoodLine{"key Shift+Tab", KeyCommand(VK_TAB, {.Shift = true})},
        TGoodLine{"key Alt+S", KeyCommand('S', {.Alt = true})},
        TGoodLine{"key Ctrl+V", KeyCommand('V', {.Ctrl = true})},
        TGoodLine{"key Shift+Home", KeyCommand(VK_HOME, {.Shift = true})},
        TGoodLine{"key Backspace", KeyCommand(VK_BACK, {})},
        TGoodLine{"key F1", KeyCommand(VK_F1, {})}, TGoodLine{"key F12", KeyCommand(VK_F12, {})},
        // Printable keys type their character too, in the case Shift gives.
        TGoodLine{"key a", KeyCommand('A', {}, "a")},
        TGoodLine{"key Shift+a", KeyCommand('A', {.Shift = true}, "A")},
        TGoodLine{"key 7", KeyCommand('7', {}, "7")},
        TGoodLine{"key Space", KeyCommand(VK_SPACE, {}, " ")},
        TGoodLine{"type  two  spaces \r", TextCommand(TCommandKind::Type, "", " two  spaces ")},
        TGoodLine{"type Grüße", TextCommand(TCommandKind::Type, "", "Grüße")},
        // The rest of the line, even when that is only blanks.
        TGoodLine{"type   ", TextCommand(TCommandKind::Type, "", "  ")},
        TGoodLine{"wait", Command(TCommandKind::Wait)},
        TGoodLine{"screenshot out dir/shot.png ",
                  TextCommand(TCommandKind::Screenshot, "", "out dir/shot.png")},
        TGoodLine{"print Form1.Panel1.Caption",
                  Command(TCommandKind::Print, "Form1.Panel1.Caption")},
        TGoodLine{"expect Label1.Caption 'a # b'",
                  TextCommand(TCommandKind::Expect, "Label1.Caption", "'a # b'")}),
    [](const testing::TestParamInfo<TGoodLine>& I) { return CaseName(I.index, I.param.Line); });

struct TBadLine {
  const char* Line;
  const char* Message;
};

class ScriptParseErrorTest : public testing::TestWithParam<TBadLine> {};

TEST_P(ScriptParseErrorTest, LineIsRefused) {
  try {
    ParseLine(GetParam().Line, 7);
    FAIL() << "accepted: " << GetParam().Line;
  } catch (const EScriptError& E) {
    EXPECT_EQ(E.ExitCode(), ecScriptError);
    EXPECT_NE(E.Message().find("Script line 7: "), String::npos) << E.Message();
    EXPECT_NE(E.Message().find(GetParam().Message), String::npos) << E.Message();
  }
}

// Command names are case-sensitive ("Move" is refused); control and undecodable bytes are shown
// escaped as \x1B or \xC3 rather than raw; coordinates must fit 16 bits, and a digit string too
// long for any integer is reported as out of range too.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptParseErrorTest,
    testing::Values(TBadLine{"jump Button1", "unknown command \"jump\""},
                    TBadLine{"Move Button1", "unknown command \"Move\""},
                    TBadLine{"move", "move NAME [X Y]"}, TBadLine{"move B 1", "move NAME [X Y]"},
                    TBadLine{"move B 1 2 3", "move NAME [X Y]"},
                    TBadLine{"press up", "unknown mouse button \"up\""},
                    TBadLine{"release left right", "release [left|right|middle]"},
                    TBadLine{"click B 1 2 up", "unknown mouse button \"up\""},
                    TBadLine{"dblclick B right", "dblclick NAME [X Y]"},
                    TBadLine{"key", "key KEYS"}, TBadLine{"key Ctrl+V Enter", "key KEYS"},
                    TBadLine{"key Hyper+X", "unknown key \"Hyper+X\""},
                    TBadLine{"key F25", "unknown key"}, TBadLine{"key Ctrl+", "unknown key"},
                    TBadLine{"type", "type TEXT"}, TBadLine{"screenshot   ", "screenshot FILE"},
                    TBadLine{"\x1B[2J\x07 x", "unknown command \"\\x1B[2J\\x07\""},
                    TBadLine{"key \xC3", "unknown key \"\\xC3\""}, TBadLine{"wait 5", "wait"},
                    TBadLine{"screenshot", "screenshot FILE"},
                    TBadLine{"print Caption", "print NAME.PROP"},
                    TBadLine{"print A.B C", "print NAME.PROP"},
                    TBadLine{"expect A.B", "expect NAME.PROP VALUE"},
                    // Coordinates beyond the 16 bits of the classic mouse messages.
                    TBadLine{"move KVButton1 0 2147483647",
                             "coordinate 2147483647 out of range: X and Y must lie between "
                             "-32768 and 32767"},
                    TBadLine{"click B 32768 0", "coordinate 32768 out of range"},
                    TBadLine{"dblclick B -32769 0", "coordinate -32769 out of range"},
                    TBadLine{"move B 0 -99999999999999999999999", "out of range"}),
    [](const testing::TestParamInfo<TBadLine>& I) { return CaseName(I.index, I.param.Line); });

// A lone \r and lines whose first non-blank is # give no command rather than an error.
TEST(ScriptParse, BlankLinesAndCommentsAreNoCommands) {
  for (const char* Line : {"", "   ", "\r", "# a comment", "   # indented comment"})
    EXPECT_FALSE(ParseLine(Line, 1).has_value()) << '"' << Line << '"';
}

// Both ends of the 16-bit range are accepted, with a button after the coordinates.
TEST(ScriptParse, CoordinatesAtTheEndsOfTheirRange) {
  const auto C = ParseLine("click B -32768 32767 right", 1);
  ASSERT_TRUE(C && C->At);
  EXPECT_EQ(C->At->x, -32768);
  EXPECT_EQ(C->At->y, 32767);
}

// Script files are regular files of at most MaxScriptSize bytes: a pipe is refused before it
// is opened for reading (which would wait for a writer), a device before it is read.
TEST(ScriptParse, OnlyRegularFilesOfBoundedSizeAreRead) {
  TScratchDir Dir;
  const std::string Fifo = Dir / "fifo";
  // Opening a named pipe for reading would block until a writer appears.
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  const std::string Large = Dir.Write("large.kvs", std::string(MaxScriptSize + 1, '\n'));
  // MaxScriptSize - 5 newlines plus the 5 bytes of "wait\n" make exactly MaxScriptSize bytes, so
  // the limit is inclusive, while Large is one byte over.
  const std::string Fits = Dir.Write("fits.kvs", std::string(MaxScriptSize - 5, '\n') + "wait\n");
  const struct {
    std::string Path;
    const char* Message;
  } Cases[] = {{Fifo, "it is not a regular file"},
               {"/dev/zero", "it is not a regular file"},
               {Dir.Path().string(), "it is a folder"},
               {Dir / "missing.kvs", "not found"},
               {Large, "it is larger than 1048576 bytes"},
               // Read up to the zero, the name would be another file's.
               {Fits + std::string(1, '\0') + "x", "its name holds a zero byte"}};
  for (const auto& C : Cases) {
    std::vector<TCommand> Commands;
    std::ostringstream Err;
    // Every refusal returns a script error with its reason in Err instead of throwing.
    EXPECT_EQ(LoadScriptFile(C.Path, Commands, Err), ecScriptError) << C.Path;
    EXPECT_NE(Err.str().find(C.Message), std::string::npos) << Err.str();
  }
  std::vector<TCommand> Commands;
  std::ostringstream Err;
  // The file at exactly the limit loads, and its only command is the final wait.
  EXPECT_EQ(LoadScriptFile(Fits, Commands, Err), ecDone) << Err.str();
  EXPECT_EQ(Commands.size(), 1u);
}

TEST(ScriptParse, ScriptKeepsLineNumbers) {
  const auto Commands = ParseScript("# setup\r\nmove A\r\n\r\nwait\nprint A.Caption");
  ASSERT_EQ(Commands.size(), 3u);
  EXPECT_EQ(Commands[0].Line, 2);
  EXPECT_EQ(Commands[1].Line, 4);
  EXPECT_EQ(Commands[2].Line, 5);
  // A byte order mark before the first line is no part of it.
  const auto Marked = ParseScript("\xEF\xBB\xBFwait\n");
  ASSERT_EQ(Marked.size(), 1u);
  EXPECT_EQ(Marked[0].Kind, TCommandKind::Wait);
  try {
    // A bad line refuses the whole script and is named by its line, 3 here.
    ParseScript("wait\n# fine\nfly\n");
    FAIL() << "accepted a bad script";
  } catch (const EScriptError& E) {
    EXPECT_NE(E.Message().find("Script line 3: unknown command \"fly\""), String::npos)
        << E.Message();
  }
}

// ---- Running --------------------------------------------------------------------------------

class ScriptRunTest : public FormFixture {
protected:
  // Panel1 is 100 x 40 at 10, 10; TabStop lets "key Tab" focus it, and both handlers append to Log
  // so tests see what reached it and in what order.
  void SetUp() override {
    FormFixture::SetUp();
    Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetName("Panel1");
    Panel->SetBounds(10, 10, 100, 40);
    Panel->SetCaption("Hello");
    Panel->SetTabStop(true);
    Panel->OnClick = [this](TObject*) { Log += "click;"; };
    Panel->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState, int X, int Y) {
      Log += Format("down %d %d,%d;", static_cast<int>(B), X, Y);
    };
    // Exceptions inside the loop are the script runner's business here.
    Application->OnException = nullptr;
  }

  // Both streams are cleared so each Run's output is checked alone; ParseScript throws on a bad
  // line, so these scripts must parse.
  int Run(const String& Script) {
    Out.str("");
    Err.str("");
    return RunScript(ParseScript(Script), Out, Err);
  }

  TPanel* Panel = nullptr;
  String Log;
  std::ostringstream Out, Err;
};

// The left mouse down comes at 5, 6 of the panel, then the click; a string prints in quotes and a
// number plain, and a name may be qualified by its form's.
TEST_F(ScriptRunTest, ClicksAndPrints) {
  EXPECT_EQ(Run("click Panel1 5 6\nprint Panel1.Caption\nprint TestForm.Panel1.Width\n"), 0)
      << Err.str();
  EXPECT_EQ(Log, "down 0 5,6;click;");
  EXPECT_EQ(Out.str(), "'Hello'\n100\n");
}

// Without coordinates the pointer goes to the panel's centre, 50, 20; a right press and release
// gives a mouse down but no OnClick, and Tab reaches the panel as a tab stop.
TEST_F(ScriptRunTest, MouseAndKeysReachTheirTargets) {
  EXPECT_EQ(Run("move Panel1\npress right\nrelease right\nkey Tab\nexpect Panel1.Focused True\n"
                "expect Panel1.Visible True\n"),
            0)
      << Err.str();
  EXPECT_EQ(Log, "down 1 50,20;");
}

TEST_F(ScriptRunTest, MismatchShowsBothValuesAndExitsThree) {
  EXPECT_EQ(Run("expect Panel1.Caption 'Hello'\nexpect Panel1.Width 99\n"), ecMismatch);
  EXPECT_NE(Err.str().find("Script line 2: Panel1.Width is 100, expected 99"), String::npos)
      << Err.str();
}

// What print says is the script's output: when it cannot be written, the run fails.
TEST_F(ScriptRunTest, OutputThatCannotBeWrittenFailsTheRun) {
  std::ostream Lost(nullptr); // a stream whose every write fails
  std::ostringstream Errors;
  // A failed write is ecFailed, apart from script errors and mismatches.
  EXPECT_EQ(RunScript(ParseScript("print Panel1.Caption\n"), Lost, Errors), ecFailed);
  EXPECT_NE(Errors.str().find("Script line 1: print: the output cannot be written"), String::npos)
      << Errors.str();
}

struct TRunError {
  const char* Script;
  const char* Message;
};

class ScriptRunErrorTest : public ScriptRunTest, public testing::WithParamInterface<TRunError> {};

TEST_P(ScriptRunErrorTest, UnknownNamesEndTheRunWithTwo) {
  EXPECT_EQ(Run(GetParam().Script), ecScriptError);
  EXPECT_NE(Err.str().find(GetParam().Message), String::npos) << Err.str();
}

// A name may fail at its form, its component or its property; an object property such as Font
// cannot be printed; a picture into a missing folder fails with its line.
INSTANTIATE_TEST_SUITE_P(
    Names, ScriptRunErrorTest,
    testing::Values(TRunError{"wait\nclick Nobody\n", "Script line 2: unknown control \"Nobody\""},
                    TRunError{"print Nobody.Caption", "Script line 1: Unknown component"},
                    TRunError{"print Panel1.Nothing",
                              "Script line 1: Unknown property \"Nothing\" of TPanel\n"},
                    TRunError{"print Panel1.Font", "is an object"},
                    TRunError{"move Other.Panel1", "unknown control \"Other.Panel1\""},
                    TRunError{"screenshot /nonexistent-dir/x.png", "Script line 1: "}),
    [](const testing::TestParamInfo<TRunError>& I) { return CaseName(I.index, I.param.Script); });

// Menu items are chosen by name as a user chooses them: the menu opened by what opens it, the
// item clicked in it. A picture taken while the menu is open shows it over the form.
class ScriptMenuTest : public ScriptRunTest {
protected:
  // The base handlers are removed so Log records only menu items; captions drop the first four
  // characters of the names.
  void SetUp() override {
    ScriptRunTest::SetUp();
    Panel->OnMouseDown = nullptr;
    Panel->OnClick = nullptr;
    Menu = new TPopupMenu(Form);
    for (const char* Name : {"MenuOpen", "MenuHidden", "MenuClose"}) {
      auto* Item = new TMenuItem(Form);
      Item->SetName(Name);
      Item->SetCaption(String(Name).substr(4));
      Item->OnClick = [this](TObject* Sender) {
        Log += static_cast<TMenuItem*>(Sender)->Name() + ";";
      };
      Menu->Items()->Add(Item);
    }
    Menu->Items()->Items(1)->SetVisible(false);
    // Clicking the panel opens this menu, which is how the script reaches its items.
    Panel->SetPopupMenu(Menu);
  }

  TPopupMenu* Menu = nullptr;
};

TEST_F(ScriptMenuTest, ItemsAreChosenThroughTheirMenu) {
  // Each item is reached by opening the menu through the panel, in script order, and the menu ends
  // closed.
  EXPECT_EQ(Run("click MenuClose\nclick MenuOpen\n"), 0) << Err.str();
  EXPECT_EQ(Log, "MenuClose;MenuOpen;");
  EXPECT_FALSE(Menu->IsOpen());
}

TEST_F(ScriptMenuTest, ItemsThatCannotBeChosenSayWhy) {
  const struct {
    const char* Script;
    const char* Message;
  } Cases[] = {
      {"click MenuHidden\n", "Script line 1: MenuHidden is not shown"},
      {"wait\nclick MenuLone\n", "Script line 2: MenuLone: no control opens its menu"},
  };
  // No control uses this menu, so its item cannot be reached.
  auto* Lone = new TPopupMenu(Form);
  auto* Item = new TMenuItem(Form);
  Item->SetName("MenuLone");
  Lone->Items()->Add(Item);
  for (const auto& Case : Cases) {
    EXPECT_EQ(Run(Case.Script), ecScriptError) << Case.Script;
    EXPECT_NE(Err.str().find(Case.Message), String::npos) << Err.str();
  }
  // A control that does not open its menu when clicked (a disabled one) fails the command
  // instead of repeating it for ever.
  Panel->SetEnabled(false);
  EXPECT_EQ(Run("click MenuOpen\n"), ecScriptError);
  EXPECT_NE(Err.str().find("Script line 1: MenuOpen: its menu did not open"), String::npos)
      << Err.str();
  // None of the failed commands ran an item's OnClick.
  EXPECT_EQ(Log, "");
}

TEST_F(ScriptMenuTest, PictureShowsTheOpenMenu) {
  const String Shot = testing::TempDir() + "script-menu.png";
  // Escape closes the popup after the picture, so the run ends with it closed.
  EXPECT_EQ(Run("click Panel1 right\nscreenshot " + Shot + "\nkey Escape\n"), 0) << Err.str();
  const raster::Surface Picture = raster::ReadPng(Shot);
  // The menu opens at the click, the panel's centre (60,30 of the form): its outer frame's top
  // left pixel is the 3D light colour, the inner one's the highlight, where the panel is grey.
  EXPECT_EQ(Picture.At(60 + 1, 30 + 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Picture.At(60 - 2, 30 - 2), ColorToRGB(clBtnFace));
  std::remove(Shot.c_str());
}

// A modal form's loop takes the script's next commands; when the script is over while it still
// waits, the run fails instead of hanging.
class ScriptModalTest : public ScriptRunTest {
protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    Panel->OnMouseDown = nullptr;
    // The dialog's nested loop keeps executing script commands; OkPanel ends it with mrOk, and the
    // result is logged only once ShowModal returns.
    Panel->OnClick = [this](TObject*) {
      TForm Dialog(nullptr);
      Dialog.SetName("Dialog");
      auto* Ok = new TPanel(&Dialog);
      Ok->SetParent(&Dialog);
      Ok->SetName("OkPanel");
      Ok->OnClick = [&Dialog](TObject*) { Dialog.SetModalResult(mrOk); };
      Log += Format("modal %d;", Dialog.ShowModal());
    };
  }
};

TEST_F(ScriptModalTest, ScriptGoesOnInsideTheModalLoop) {
  // A failure inside the nested loop ends the whole run.
  EXPECT_EQ(Run("click Panel1\nexpect Dialog.Visible True\nprint Caption.Caption\n"),
            ecScriptError);
  // Failing inside the dialog's loop leaves ShowModal without reaching the line that logs its
  // result.
  EXPECT_EQ(Log, "");
  // Here OkPanel closes the dialog, ShowModal returns 1, and the last expect runs in the form's
  // own loop.
  EXPECT_EQ(Run("click Panel1\nexpect Dialog.Visible True\nclick OkPanel\n"
                "expect TestForm.Panel1.Caption 'Hello'\n"),
            0)
      << Err.str();
  EXPECT_EQ(Log, "modal 1;");
}

TEST_F(ScriptModalTest, ModalLoopStarvingAfterTheScriptFails) {
  EXPECT_EQ(Run("click Panel1\n"), ecStarved);
  EXPECT_NE(Err.str().find("line 1"), String::npos) << Err.str();
  EXPECT_EQ(Screen->FormCount(), 1);
}

} // namespace
