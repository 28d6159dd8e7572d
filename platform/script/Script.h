#pragma once
// Scripts that drive forms the way a user would: for testing one's own forms headless, and
// for demonstrations on a real display. One command a line; a line whose first non-blank
// character is '#' is a comment (elsewhere '#' is text, as in #13 codes of expected values).
//
//   move NAME [X Y]                   cursor to the centre of control NAME, or to X,Y of its
//                                     client area
//   press [left|right|middle]         a mouse button down at the cursor (left by default)
//   release [left|right|middle]       ... and up
//   click NAME [X Y] [left|right|middle]
//   dblclick NAME [X Y]
//   key KEYS                          one key with modifiers: Enter, Shift+Tab, Alt+S, Ctrl+V,
//                                     Delete, F1, a, Shift+Home...
//   type TEXT                         the rest of the line as typed characters (UTF-8)
//   wait                              lets every pending message be handled
//   screenshot FILE                   PNG of the topmost form's client area
//   print NAME.PROP                   the property's value as a form description writes it
//   expect NAME.PROP VALUE            compares that text with VALUE
//
// NAME is a component of the topmost form, else of any form, or Form.Component; a form's own
// name names the form. PROP is a published property, dotted through nested objects
// (TextColors.Colors.Color), or Focused, Visible or Enabled of a control.
//
// The script runs inside the application's message loop: whenever a loop (the main one, a
// modal form's, a menu's) has handled all its input, the next commands run, up to the next
// one that makes input. Exit codes: 0 when the script ran to its end, 1 when the program could
// not go on (its own final picture cannot be written, or what print says cannot be written),
// 2 for a script that cannot be read (a file that is not a regular one, or larger than
// MaxScriptSize), a line that is not a command, names an unknown component or property, or
// gives a coordinate outside MinCoordinate to MaxCoordinate, 3 for an expectation that failed,
// 4 when a nested loop waits for input after the script's last line.

#include "Forms.h"

#include <iosfwd>
#include <optional>
#include <vector>

namespace kv::script {

// The largest script file that is read: far more than any test needs, and the commands of a
// file this size stay a few tens of megabytes.
inline constexpr std::size_t MaxScriptSize = 1u << 20;
// The range of X and Y in move, click and dblclick: the 16 bits with sign of the classic mouse
// messages. A number outside it is an error of the script's line.
inline constexpr int MinCoordinate = -32768;
inline constexpr int MaxCoordinate = 32767;

enum class TCommandKind {
  Move,
  Press,
  Release,
  Click,
  DblClick,
  Key,
  Type,
  Wait,
  Screenshot,
  Print,
  Expect
};

struct TCommand {
  TCommandKind Kind = TCommandKind::Wait;
  int Line = 0;  // 0 for a command the program adds (its final screenshot), not the script
  String Target; // move, click, dblclick: NAME; print, expect: NAME.PROP
  std::optional<POINT> At; // move, click, dblclick: a point of the client area
  backend::MouseButton Button = backend::MouseButton::Left;
  WORD Key = 0; // key
  backend::KeyModifiers Modifiers;
  String Text; // type: the text; screenshot: the file; expect: the value
  friend bool operator==(const TCommand&, const TCommand&) = default;
};

// ecFailed: the program could not go on (a picture it was asked for cannot be written, a
// handler failed outside the script's control).
enum TExitCode : int { ecDone = 0, ecFailed = 1, ecScriptError = 2, ecMismatch = 3, ecStarved = 4 };

// A script that cannot go on: its message names the line, ExitCode says why.
class EScriptError : public Exception {
public:
  EScriptError(TExitCode Code, const String& Message) : Exception(Message), FCode(Code) {}
  TExitCode ExitCode() const { return FCode; }

private:
  TExitCode FCode;
};

// One line; nothing for a blank line or a comment. Raises EScriptError (ecScriptError) naming
// LineNo for a line that is no command.
std::optional<TCommand> ParseLine(std::string_view Text, int LineNo);
// Every command of a script, in order.
std::vector<TCommand> ParseScript(std::string_view Text);

// The key of a KEYS word ("Shift+Home"); nothing for an unknown key or modifier.
struct TKeyStroke {
  WORD Key = 0;
  backend::KeyModifiers Modifiers;
  // The text a printable key types (nothing with Ctrl or Alt held).
  String Typed;
};
std::optional<TKeyStroke> ParseKeys(std::string_view Keys);

// A component by NAME as scripts name it; nullptr when there is none.
TComponent* FindScriptComponent(const String& Name);
// The text of NAME.PROP, as print and expect see it. Raises EReadError for an unknown
// component or property.
String ScriptPropText(const String& Path);

// What follows the script's last command: a headless program ends, as nothing else can make
// input; on a display the user takes over, unless the script is to end the program.
enum class TAfterScript { UserTakesOver, EndProgram };

// Runs the application's message loop (Application->Run) with Commands fed as input, writing
// what print and the failures say to Out and Err. Returns the exit code.
int RunScript(const std::vector<TCommand>& Commands, std::ostream& Out, std::ostream& Err,
              TAfterScript After = TAfterScript::UserTakesOver);
// The same for a script file; a file that cannot be read or parsed gives ecScriptError.
int RunScriptFile(const String& Path, std::ostream& Out, std::ostream& Err);
int RunScriptFile(const String& Path);
// Reads and parses a script file into Commands, or says on Err why it cannot and returns the
// exit code (ecScriptError); ecDone when it worked.
int LoadScriptFile(const String& Path, std::vector<TCommand>& Commands, std::ostream& Err);

} // namespace kv::script
