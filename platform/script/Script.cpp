// The script language: parsing lines into commands, finding what they name, and feeding them
// to the message loop as input.

#include "ScriptCommands.h"

#include "Menus.h"
#include "PopupWindow.h"

#include "Streaming.h"
#include "TypInfo.h"
#include "raster/Png.h"
#include "text/Utf8.h"

#include <array>
#include <cctype>
#include <charconv>
#include <iostream>
#include <limits>
#include <sstream>

namespace kv::script {

using backend::Event;
using backend::MouseButton;

namespace {

// Messages quote what the script says, which may be any bytes: they reach a terminal only
// as printable text. Line 0 is a command the program added, not a line of the script.
[[noreturn]] void Fail(TExitCode Code, int Line, const String& What) {
  const String Text = text::Printable(What);
  throw EScriptError(Code, Line > 0 ? Format("Script line %d: %s", Line, Text) : Text);
}

bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

std::string_view TrimView(std::string_view S) {
  while (!S.empty() && IsBlank(S.front()))
    S.remove_prefix(1);
  while (!S.empty() && IsBlank(S.back()))
    S.remove_suffix(1);
  return S;
}

// The words of a line and, for each, the rest of the line after it (for commands whose last
// argument is free text).
struct TWords {
  std::vector<std::string_view> Words;
  std::vector<std::string_view> Rests;
};

TWords SplitWords(std::string_view Line) {
  TWords W;
  std::size_t I = 0;
  while (true) {
    while (I < Line.size() && IsBlank(Line[I]))
      ++I;
    if (I == Line.size()) break;
    const std::size_t Start = I;
    while (I < Line.size() && !IsBlank(Line[I]))
      ++I;
    W.Words.push_back(Line.substr(Start, I - Start));
    W.Rests.push_back(I < Line.size() ? Line.substr(I + 1) : std::string_view());
  }
  return W;
}

std::optional<int> ToInt(std::string_view S) {
  int Value = 0;
  const auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), Value);
  if (Error != std::errc() || End != S.data() + S.size()) return std::nullopt;
  return Value;
}

std::optional<MouseButton> ToButton(std::string_view S) {
  if (SameText(S, "left")) return MouseButton::Left;
  if (SameText(S, "right")) return MouseButton::Right;
  if (SameText(S, "middle")) return MouseButton::Middle;
  return std::nullopt;
}

struct TKeyName {
  const char* Name;
  WORD Key;
  const char* Typed;
};

constexpr std::array KeyNames{
    TKeyName{"Enter", VK_RETURN, ""},   TKeyName{"Return", VK_RETURN, ""},
    TKeyName{"Escape", VK_ESCAPE, ""},  TKeyName{"Esc", VK_ESCAPE, ""},
    TKeyName{"Tab", VK_TAB, ""},        TKeyName{"Space", VK_SPACE, " "},
    TKeyName{"Delete", VK_DELETE, ""},  TKeyName{"Del", VK_DELETE, ""},
    TKeyName{"Backspace", VK_BACK, ""}, TKeyName{"Insert", VK_INSERT, ""},
    TKeyName{"Left", VK_LEFT, ""},      TKeyName{"Right", VK_RIGHT, ""},
    TKeyName{"Up", VK_UP, ""},          TKeyName{"Down", VK_DOWN, ""},
    TKeyName{"Home", VK_HOME, ""},      TKeyName{"End", VK_END, ""},
    TKeyName{"PageUp", VK_PRIOR, ""},   TKeyName{"PageDown", VK_NEXT, ""},
    TKeyName{"Alt", VK_MENU, ""},
};

// A single letter or digit names its key; letters type in the case Shift gives them.
std::optional<TKeyStroke> CharacterKey(char C, const backend::KeyModifiers& M) {
  const unsigned char U = static_cast<unsigned char>(C);
  if (!std::isalnum(U)) return std::nullopt;
  TKeyStroke S;
  S.Key = static_cast<WORD>(std::toupper(U));
  S.Modifiers = M;
  if (std::isalpha(U))
    S.Typed = String(1, static_cast<char>(M.Shift ? std::toupper(U) : std::tolower(U)));
  else if (!M.Shift)
    S.Typed = String(1, C);
  return S;
}

} // namespace

std::optional<TKeyStroke> ParseKeys(std::string_view Keys) {
  backend::KeyModifiers M;
  std::size_t Plus;
  // Every part but the last is a modifier; "+" alone is no key name here.
  while ((Plus = Keys.find('+')) != std::string_view::npos && Plus + 1 < Keys.size()) {
    const std::string_view Modifier = Keys.substr(0, Plus);
    if (SameText(Modifier, "Shift"))
      M.Shift = true;
    else if (SameText(Modifier, "Ctrl") || SameText(Modifier, "Control"))
      M.Ctrl = true;
    else if (SameText(Modifier, "Alt"))
      M.Alt = true;
    else
      return std::nullopt;
    Keys.remove_prefix(Plus + 1);
  }
  std::optional<TKeyStroke> Stroke;
  if (Keys.size() == 1) {
    Stroke = CharacterKey(Keys[0], M);
  } else if (Keys.size() >= 2 && (Keys[0] == 'F' || Keys[0] == 'f')) {
    if (const auto N = ToInt(Keys.substr(1)); N && *N >= 1 && *N <= 24)
      Stroke = TKeyStroke{static_cast<WORD>(VK_F1 + *N - 1), M, ""};
  } else {
    for (const TKeyName& K : KeyNames)
      if (SameText(Keys, K.Name)) Stroke = TKeyStroke{K.Key, M, K.Typed};
  }
  // Keys typed with Ctrl or Alt held are commands, not text.
  if (Stroke && (M.Ctrl || M.Alt)) Stroke->Typed.clear();
  return Stroke;
}

// ---- Parsing ------------------------------------------------------------------------------------

namespace {

struct TParser {
  int Line;
  TWords W;

  std::string_view Arg(std::size_t I) const { return I < W.Words.size() ? W.Words[I] : ""; }
  std::size_t Count() const { return W.Words.size(); }

  [[noreturn]] void Usage(const char* Form) const {
    Fail(ecScriptError, Line, Format("expected \"%s\"", Form));
  }

  // A coordinate of X Y: a whole number within the range the classic mouse messages carry
  // (16 bits with sign), so that no sum with a control's place can overflow. Nothing when the
  // word is no number; a number outside the range fails with a message.
  std::optional<int> Coordinate(std::string_view S) const {
    long long Value = 0;
    const auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), Value);
    if (End != S.data() + S.size() || Error == std::errc::invalid_argument || S.empty())
      return std::nullopt;
    if (Error != std::errc() || Value < MinCoordinate || Value > MaxCoordinate)
      Fail(ecScriptError, Line,
           Format("coordinate %s out of range: X and Y must lie between %d and %d", String(S),
                  MinCoordinate, MaxCoordinate));
    return static_cast<int>(Value);
  }

  // NAME [X Y], then what is left over from index First on.
  std::size_t TargetAndPoint(TCommand& C, const char* Form) const {
    if (Count() < 2) Usage(Form);
    C.Target = String(Arg(1));
    if (Count() >= 4) {
      const auto X = Coordinate(Arg(2));
      const auto Y = Coordinate(Arg(3));
      if (X && Y) {
        C.At = POINT{*X, *Y};
        return 4;
      }
    }
    if (Count() >= 3 && Coordinate(Arg(2))) Usage(Form);
    return 2;
  }

  void ButtonAt(TCommand& C, std::size_t I, const char* Form) const {
    if (Count() > I + 1) Usage(Form);
    if (Count() == I + 1) {
      const auto B = ToButton(Arg(I));
      if (!B) Fail(ecScriptError, Line, Format("unknown mouse button \"%s\"", String(Arg(I))));
      C.Button = *B;
    }
  }

  // The text after the command word, as written; it must not be empty.
  String Rest(const char* Form) const {
    const String Text(W.Rests.front());
    if (Text.empty()) Usage(Form);
    return Text;
  }

  TCommand Parse() const {
    const std::string_view Word = Arg(0);
    TCommand C;
    C.Line = Line;
    if (Word == "move") {
      C.Kind = TCommandKind::Move;
      if (TargetAndPoint(C, "move NAME [X Y]") != Count()) Usage("move NAME [X Y]");
    } else if (Word == "press" || Word == "release") {
      C.Kind = Word == "press" ? TCommandKind::Press : TCommandKind::Release;
      ButtonAt(C, 1, Word == "press" ? "press [left|right|middle]" : "release [left|right|middle]");
    } else if (Word == "click") {
      C.Kind = TCommandKind::Click;
      const char* Form = "click NAME [X Y] [left|right|middle]";
      ButtonAt(C, TargetAndPoint(C, Form), Form);
    } else if (Word == "dblclick") {
      C.Kind = TCommandKind::DblClick;
      if (TargetAndPoint(C, "dblclick NAME [X Y]") != Count()) Usage("dblclick NAME [X Y]");
    } else if (Word == "key") {
      C.Kind = TCommandKind::Key;
      if (Count() != 2) Usage("key KEYS");
      const auto Stroke = ParseKeys(Arg(1));
      if (!Stroke) Fail(ecScriptError, Line, Format("unknown key \"%s\"", String(Arg(1))));
      C.Key = Stroke->Key;
      C.Modifiers = Stroke->Modifiers;
      C.Text = Stroke->Typed;
    } else if (Word == "type") {
      C.Kind = TCommandKind::Type;
      C.Text = Rest("type TEXT");
    } else if (Word == "wait") {
      C.Kind = TCommandKind::Wait;
      if (Count() != 1) Usage("wait");
    } else if (Word == "screenshot") {
      C.Kind = TCommandKind::Screenshot;
      C.Text = String(TrimView(Rest("screenshot FILE")));
      if (C.Text.empty()) Usage("screenshot FILE");
    } else if (Word == "print") {
      C.Kind = TCommandKind::Print;
      if (Count() != 2 || Arg(1).find('.') == std::string_view::npos) Usage("print NAME.PROP");
      C.Target = String(Arg(1));
    } else if (Word == "expect") {
      C.Kind = TCommandKind::Expect;
      if (Count() < 3 || Arg(1).find('.') == std::string_view::npos)
        Usage("expect NAME.PROP VALUE");
      C.Target = String(Arg(1));
      C.Text = String(TrimView(W.Rests[1]));
    } else {
      Fail(ecScriptError, Line, Format("unknown command \"%s\"", String(Word)));
    }
    return C;
  }
};

} // namespace

std::optional<TCommand> ParseLine(std::string_view Text, int LineNo) {
  const std::string_view Trimmed = TrimView(Text);
  if (Trimmed.empty() || Trimmed.front() == '#') return std::nullopt;
  // Free text keeps its inner and trailing blanks but not the line break.
  while (!Text.empty() && (Text.back() == '\r' || Text.back() == '\n'))
    Text.remove_suffix(1);
  return TParser{LineNo, SplitWords(Text)}.Parse();
}

std::vector<TCommand> ParseScript(std::string_view Text) {
  std::vector<TCommand> Commands;
  // Editors may start a UTF-8 file with a byte order mark.
  if (Text.starts_with("\xEF\xBB\xBF")) Text.remove_prefix(3);
  int LineNo = 0;
  while (!Text.empty()) {
    ++LineNo;
    const std::size_t End = Text.find('\n');
    const std::string_view Line = Text.substr(0, End);
    Text.remove_prefix(End == std::string_view::npos ? Text.size() : End + 1);
    if (auto C = ParseLine(Line, LineNo)) Commands.push_back(std::move(*C));
  }
  return Commands;
}

// ---- Names --------------------------------------------------------------------------------------

namespace {

// The forms in the order names are searched: the topmost first, then every form, the most
// recently shown first.
std::vector<TCustomForm*> FormsInSearchOrder() {
  std::vector<TCustomForm*> Forms;
  if (TCustomForm* Top = Screen->ActiveForm()) Forms.push_back(Top);
  for (int I = 0; I < Screen->FormCount(); ++I)
    if (Screen->Forms(I) != Screen->ActiveForm()) Forms.push_back(Screen->Forms(I));
  return Forms;
}

TCustomForm* FormNamed(std::string_view Name) {
  for (TCustomForm* F : FormsInSearchOrder())
    if (SameText(F->Name(), Name)) return F;
  return nullptr;
}

std::vector<String> SplitDots(const String& Path) {
  std::vector<String> Parts;
  std::size_t Start = 0;
  for (std::size_t Dot; (Dot = Path.find('.', Start)) != String::npos; Start = Dot + 1)
    Parts.push_back(Path.substr(Start, Dot - Start));
  Parts.push_back(Path.substr(Start));
  return Parts;
}

String JoinFrom(const std::vector<String>& Parts, std::size_t First) {
  String Text;
  for (std::size_t I = First; I < Parts.size(); ++I)
    Text += (I > First ? "." : "") + Parts[I];
  return Text;
}

} // namespace

TComponent* FindScriptComponent(const String& Name) {
  const std::vector<String> Parts = SplitDots(Name);
  if (Parts.size() == 2) {
    TCustomForm* Form = FormNamed(Parts[0]);
    return Form != nullptr ? Form->FindComponent(Parts[1]) : nullptr;
  }
  if (Parts.size() != 1 || Name.empty()) return nullptr;
  for (TCustomForm* F : FormsInSearchOrder()) {
    if (SameText(F->Name(), Name)) return F;
    if (TComponent* C = F->FindComponent(Name)) return C;
  }
  return nullptr;
}

String ScriptPropText(const String& Path) {
  const std::vector<String> Parts = SplitDots(Path);
  TComponent* Component = nullptr;
  std::size_t PropStart = 1;
  // Form.Component.Prop first, then Component.Prop (a form's own name included).
  if (Parts.size() >= 3)
    if (TCustomForm* Form = FormNamed(Parts[0]))
      if ((Component = Form->FindComponent(Parts[1])) != nullptr) PropStart = 2;
  if (Component == nullptr) Component = FindScriptComponent(Parts[0]);
  if (Component == nullptr) throw EReadError(Format("Unknown component \"%s\"", Parts[0]));
  const String Prop = JoinFrom(Parts, PropStart);
  if (SameText(Prop, "Focused")) {
    if (dynamic_cast<TControl*>(Component) == nullptr)
      throw EReadError(Format("%s is no control and has no focus", Component->Name()));
    const auto* W = dynamic_cast<TWinControl*>(Component);
    return W != nullptr && W->Focused() ? "True" : "False";
  }
  return GetPropText(Component, Prop);
}

// ---- Running ------------------------------------------------------------------------------------

namespace {

// Feeds the commands to the loops that ask for input. The mouse stays where the last command
// put it, on the form it was put on.
class TRunner {
public:
  TRunner(const std::vector<TCommand>& Commands, std::ostream& Out, std::ostream& Err,
          TAfterScript After)
      : FCommands(Commands), FOut(Out), FErr(Err), FAfter(After) {}

  int Run();

private:
  bool NextInput();
  // Runs one command; true when it made input (or asked the loop to go round once more).
  bool Execute(const TCommand& C);
  void LoopException(const std::exception& E);

  TControl* ControlNamed(const TCommand& C) const;
  bool ChooseMenuItem(const TCommand& C, TMenuItem* Item);
  bool ChooseMainMenuItem(const TCommand& C, TMainMenu* Menu, TMenuItem* Item);
  void ClickScreenPoint(POINT At);
  void ClickControl(TControl* Control, MouseButton Button, int Line);
  void MoveTo(const TCommand& C);
  void MoveTo(TControl* Control, const std::optional<POINT>& At, const String& Name, int Line);
  void PushMouse(Event E);
  void PushButton(backend::EventType Type, MouseButton Button, bool Double = false);
  void Screenshot(const TCommand& C);
  String PropText(const TCommand& C) const;

  const std::vector<TCommand>& FCommands;
  std::ostream& FOut;
  std::ostream& FErr;
  TAfterScript FAfter;
  std::size_t FNext = 0;
  bool FExhausted = false;
  backend::WindowId FMouseWindow = backend::NoWindow;
  POINT FMouseClient{};
  POINT FMouseScreen{};
  // The command that opened a menu to choose one of its items, and is run once more when the
  // menu is open.
  const TCommand* FOpening = nullptr;
  const TMenuItem* FOpened = nullptr; // the item on a menu bar's path clicked last
};

int TRunner::Run() {
  const auto SavedNeedInput = Application->OnNeedInput;
  const auto SavedException = Application->OnException;
  Application->OnNeedInput = [this] { return NextInput(); };
  Application->OnException = [this](TObject*, const std::exception& E) { LoopException(E); };
  int Code = ecDone;
  try {
    Application->Run();
    if (FNext < FCommands.size())
      Fail(ecStarved, FCommands[FNext].Line, "not run: the program ended before it");
  } catch (const EScriptError& E) {
    FErr << E.Message() << '\n';
    Code = E.ExitCode();
  } catch (const std::exception& E) {
    FErr << "Script stopped: " << text::Printable(E.what()) << '\n';
    Code = ecFailed;
  }
  FOut.flush();
  if (!FOut && Code == ecDone) {
    FErr << "Script stopped: the output cannot be written\n";
    Code = ecFailed;
  }
  Application->OnNeedInput = SavedNeedInput;
  Application->OnException = SavedException;
  return Code;
}

bool TRunner::NextInput() {
  while (FNext < FCommands.size())
    if (Execute(FCommands[FNext++])) return true;
  FExhausted = true;
  if (FAfter == TAfterScript::EndProgram && !Application->Terminated()) {
    Application->Terminate();
    return true;
  }
  return false;
}

// Called from inside the loop's handler of a failed event. A script failure goes on up to
// Run. Once the script is over, nothing but a loop that starves for input fails there.
void TRunner::LoopException(const std::exception& E) {
  if (dynamic_cast<const EScriptError*>(&E) != nullptr) throw;
  if (FExhausted && !Application->Backend().Interactive()) {
    const int Last = FCommands.empty() ? 0 : FCommands.back().Line;
    throw EScriptError(ecStarved,
                       Format("The script ended (line %d) while a loop waits for input: %s", Last,
                              String(E.what())));
  }
  FErr << "Exception: " << text::Printable(E.what()) << '\n';
}

bool TRunner::Execute(const TCommand& C) {
  switch (C.Kind) {
  case TCommandKind::Move:
    MoveTo(C);
    return true;
  case TCommandKind::Press:
  case TCommandKind::Release:
    PushButton(C.Kind == TCommandKind::Press ? backend::EventType::MouseDown
                                             : backend::EventType::MouseUp,
               C.Button);
    return true;
  case TCommandKind::Click:
    if (auto* Item = dynamic_cast<TMenuItem*>(FindScriptComponent(C.Target)))
      return ChooseMenuItem(C, Item);
    MoveTo(C);
    PushButton(backend::EventType::MouseDown, C.Button);
    PushButton(backend::EventType::MouseUp, C.Button);
    return true;
  case TCommandKind::DblClick:
    MoveTo(C);
    PushButton(backend::EventType::MouseDown, MouseButton::Left);
    PushButton(backend::EventType::MouseUp, MouseButton::Left);
    PushButton(backend::EventType::MouseDown, MouseButton::Left, true);
    PushButton(backend::EventType::MouseUp, MouseButton::Left);
    return true;
  case TCommandKind::Key: {
    auto& B = Application->Backend();
    B.PushEvent(Event::KeyDown(C.Key, C.Modifiers));
    if (!C.Text.empty()) B.PushEvent(Event::TextInput(C.Text));
    B.PushEvent(Event::KeyUp(C.Key, C.Modifiers));
    return true;
  }
  case TCommandKind::Type:
    Application->Backend().PushEvent(Event::TextInput(C.Text));
    return true;
  case TCommandKind::Wait:
    return true;
  case TCommandKind::Screenshot:
    Screenshot(C);
    return false;
  case TCommandKind::Print:
    // What a script prints is its output: a failed write ends it instead of going unseen.
    FOut << PropText(C) << '\n';
    FOut.flush();
    if (!FOut) Fail(ecFailed, C.Line, "print: the output cannot be written");
    return false;
  case TCommandKind::Expect: {
    const String Actual = PropText(C);
    if (Actual != C.Text)
      Fail(ecMismatch, C.Line, Format("%s is %s, expected %s", C.Target, Actual, C.Text));
    return false;
  }
  }
  return false;
}

TControl* TRunner::ControlNamed(const TCommand& C) const {
  TComponent* Found = FindScriptComponent(C.Target);
  if (Found == nullptr) Fail(ecScriptError, C.Line, Format("unknown control \"%s\"", C.Target));
  auto* Control = dynamic_cast<TControl*>(Found);
  if (Control == nullptr) Fail(ecScriptError, C.Line, Format("%s is no control", C.Target));
  return Control;
}

// An item of a form's menu bar is chosen by clicking its way there: the bar item, then each
// item on the path whose sub-menu is not open yet, then the item itself. The command runs once
// for each click, the later ones from the menu's own loop.
bool TRunner::ChooseMainMenuItem(const TCommand& C, TMainMenu* Menu, TMenuItem* Item) {
  if (Menu->Form() == nullptr || !Menu->Form()->Visible())
    Fail(ecScriptError, C.Line, Format("%s: its menu is on no form that is shown", C.Target));
  std::vector<TMenuItem*> Path;
  for (TMenuItem* I = Item; I != Menu->Items(); I = I->Parent()) {
    if (!I->Visible()) Fail(ecScriptError, C.Line, Format("%s is not shown", C.Target));
    Path.insert(Path.begin(), I);
  }
  // The first item on the path that does not show yet is the next step; the one before it is
  // clicked to open it.
  TMenuItem* Next = Path.front();
  TRect Bounds = Menu->BarItemScreenBounds(Menu->Items()->IndexOf(Next));
  for (TMenuItem* Step : Path) {
    if (Step != Path.front() && !Menu->IsItemShown(Step)) break;
    Next = Step;
    if (Menu->IsItemShown(Step)) Bounds = Menu->ItemScreenBounds(Step);
  }
  if (Next != Item) {
    if (FOpening == &C && FOpened == Next)
      Fail(ecScriptError, C.Line, Format("%s: its menu did not open", C.Target));
    FOpening = &C;
    FOpened = Next;
    --FNext;
  } else {
    FOpening = nullptr;
    FOpened = nullptr;
  }
  ClickScreenPoint(POINT{(Bounds.left + Bounds.right) / 2, (Bounds.top + Bounds.bottom) / 2});
  return true;
}

// A menu item is chosen as a user chooses it: its menu is opened by what opens it (a right
// click on the control whose PopupMenu it is or that owns it, a click on a button whose other
// menu property names it), then the item is clicked. The command runs twice: once to open the
// menu, once more from the menu's own loop to click the item.
bool TRunner::ChooseMenuItem(const TCommand& C, TMenuItem* Item) {
  if (auto* Main = dynamic_cast<TMainMenu*>(Item->GetParentMenu()))
    return ChooseMainMenuItem(C, Main, Item);
  auto* Menu = dynamic_cast<TPopupMenu*>(Item->GetParentMenu());
  if (Menu == nullptr) Fail(ecScriptError, C.Line, Format("%s is in no popup menu", C.Target));
  const int Index = Menu->Items()->IndexOf(Item);
  if (Index < 0)
    Fail(ecScriptError, C.Line,
         Format("%s is in a sub-menu, which a popup menu does not open", C.Target));
  if (!Item->Visible()) Fail(ecScriptError, C.Line, Format("%s is not shown", C.Target));
  if (!Menu->IsOpen()) {
    if (FOpening == &C) Fail(ecScriptError, C.Line, Format("%s: its menu did not open", C.Target));
    FOpening = &C;
    --FNext;
    // What opens the menu: a control's PopupMenu, another of its menu properties, its owner.
    for (TCustomForm* Form : FormsInSearchOrder())
      for (int I = 0; I < Form->ComponentCount(); ++I) {
        auto* Control = dynamic_cast<TControl*>(Form->Components(I));
        if (Control == nullptr) continue;
        if (Control->PopupMenu() == Menu) {
          ClickControl(Control, MouseButton::Right, C.Line);
          return true;
        }
        for (const TPropInfo* Prop : GetClassInfo(Control)->AllProps())
          if (Prop->Kind == TTypeKind::Component && Prop->GetObj(Control) == Menu) {
            ClickControl(Control, MouseButton::Left, C.Line);
            return true;
          }
      }
    // A control's own menu (a link's) is owned by it; menus of a form's design are the form's.
    if (auto* Owner = dynamic_cast<TControl*>(Menu->Owner());
        Owner != nullptr && dynamic_cast<TCustomForm*>(Owner) == nullptr) {
      ClickControl(Owner, MouseButton::Right, C.Line);
      return true;
    }
    Fail(ecScriptError, C.Line, Format("%s: no control opens its menu", C.Target));
  }
  FOpening = nullptr;
  const TRect R = Menu->ItemBounds(Index);
  ClickScreenPoint(POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2});
  return true;
}

// A left click at a point of the screen, in whatever window lies there (a menu's).
void TRunner::ClickScreenPoint(POINT At) {
  FMouseWindow = backend::NoWindow;
  FMouseScreen = At;
  Application->Backend().SetCursorPos(FMouseScreen);
  Application->Backend().PushEvent(Event::MouseMove(FMouseScreen));
  Application->Backend().PushEvent(Event::MouseDown(MouseButton::Left, FMouseScreen));
  Application->Backend().PushEvent(Event::MouseUp(MouseButton::Left, FMouseScreen));
}

void TRunner::ClickControl(TControl* Control, MouseButton Button, int Line) {
  MoveTo(Control, std::nullopt, Control->Name(), Line);
  PushButton(backend::EventType::MouseDown, Button);
  PushButton(backend::EventType::MouseUp, Button);
}

void TRunner::MoveTo(const TCommand& C) {
  MoveTo(ControlNamed(C), C.At, C.Target, C.Line);
}

void TRunner::MoveTo(TControl* Control, const std::optional<POINT>& At, const String& Name,
                     int Line) {
  auto* Form = dynamic_cast<TCustomForm*>(Control);
  if (Form == nullptr) Form = GetParentForm(Control);
  if (Form == nullptr || !Form->Visible() || Form->WindowId() == backend::NoWindow)
    Fail(ecScriptError, Line, Format("%s is not on a form that is shown", Name));
  const TRect Client = Control->ClientRect();
  const TRect InForm = Control == Form ? TRect{} : Control->RectInForm();
  const RECT Window = Application->Backend().WindowBounds(Form->WindowId());
  // Worked out in 64 bits, so that no sum of places can overflow, and the point must still be
  // a point of the screen's coordinates.
  using Wide = long long;
  const Wide LocalX = At ? Wide{At->x} : (Wide{Client.left} + Client.right) / 2;
  const Wide LocalY = At ? Wide{At->y} : (Wide{Client.top} + Client.bottom) / 2;
  const Wide ClientX = Wide{InForm.left} + LocalX, ClientY = Wide{InForm.top} + LocalY;
  const Wide ScreenX = Wide{Window.left} + ClientX, ScreenY = Wide{Window.top} + ClientY;
  const auto Fits = [](Wide V) {
    return V >= std::numeric_limits<int>::min() && V <= std::numeric_limits<int>::max();
  };
  if (!Fits(ClientX) || !Fits(ClientY) || !Fits(ScreenX) || !Fits(ScreenY))
    Fail(ecScriptError, Line, Format("%s: the point lies outside the screen's coordinates", Name));
  FMouseWindow = Form->WindowId();
  FMouseClient = POINT{static_cast<int>(ClientX), static_cast<int>(ClientY)};
  FMouseScreen = POINT{static_cast<int>(ScreenX), static_cast<int>(ScreenY)};
  // The pointer itself goes there too: controls that ask where the cursor is while they paint
  // (a button deciding its hover look) must find it where the script put the mouse, also on a
  // real display, where the pointer is the window system's.
  Application->Backend().SetCursorPos(FMouseScreen);
  PushMouse(Event::MouseMove(FMouseScreen));
}

// Mouse input names its window, so it reaches the form the script meant on every backend.
void TRunner::PushMouse(Event E) {
  if (Screen->FindForm(FMouseWindow) != nullptr) {
    E.Window = FMouseWindow;
    E.Client = FMouseClient;
  }
  Application->Backend().PushEvent(E);
}

void TRunner::PushButton(backend::EventType Type, MouseButton Button, bool Double) {
  if (Type == backend::EventType::MouseUp)
    PushMouse(Event::MouseUp(Button, FMouseScreen));
  else
    PushMouse(Double ? Event::MouseDoubleClick(Button, FMouseScreen)
                     : Event::MouseDown(Button, FMouseScreen));
}

void TRunner::Screenshot(const TCommand& C) {
  TCustomForm* Form = Screen->ActiveForm();
  if (Form == nullptr) Fail(ecScriptError, C.Line, "no form is shown to take a picture of");
  // What the screen shows of the form: its picture with the open popups (a menu, a combo box's
  // list) drawn over it where they lie.
  raster::Surface Picture = Form->Surface();
  const RECT Client = Application->Backend().WindowBounds(Form->WindowId());
  const int Scale = Screen->DeviceScale(); // the pictures are in device pixels
  TPopupWindow::ForEachOpen([&](const TRect& Bounds, const raster::Surface& Image) {
    for (int Y = 0; Y < Image.Height; ++Y)
      for (int X = 0; X < Image.Width; ++X) {
        const int FormX = (Bounds.left - Client.left) * Scale + X;
        const int FormY = (Bounds.top - Client.top) * Scale + Y;
        if (Picture.Contains(FormX, FormY)) Picture.At(FormX, FormY) = Image.At(X, Y);
      }
  });
  try {
    raster::WritePng(Picture, C.Text);
  } catch (const Exception& E) {
    // The picture a program asks for is its output; a script's own is one of its steps.
    Fail(C.Line > 0 ? ecScriptError : ecFailed, C.Line, E.Message());
  }
}

String TRunner::PropText(const TCommand& C) const {
  try {
    return ScriptPropText(C.Target);
  } catch (const EReadError& E) {
    Fail(ecScriptError, C.Line, E.Message());
  }
}

} // namespace

int RunScript(const std::vector<TCommand>& Commands, std::ostream& Out, std::ostream& Err,
              TAfterScript After) {
  return TRunner(Commands, Out, Err, After).Run();
}

int RunScriptFile(const String& Path, std::ostream& Out, std::ostream& Err) {
  std::vector<TCommand> Commands;
  if (const int Code = LoadScriptFile(Path, Commands, Err); Code != ecDone) return Code;
  return RunScript(Commands, Out, Err, TAfterScript::EndProgram);
}

int LoadScriptFile(const String& Path, std::vector<TCommand>& Commands, std::ostream& Err) {
  try {
    Commands = ParseScript(ReadTextFile(Path, MaxScriptSize));
  } catch (const EFOpenError& E) {
    Err << text::Printable(E.Message()) << '\n';
    return ecScriptError;
  } catch (const EScriptError& E) {
    Err << text::Printable(Path) << ": " << E.Message() << '\n';
    return E.ExitCode();
  }
  return ecDone;
}

int RunScriptFile(const String& Path) {
  return RunScriptFile(Path, std::cout, std::cerr);
}

} // namespace kv::script
