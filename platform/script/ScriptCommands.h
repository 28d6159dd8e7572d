#pragma once
// The script language inside: a script's lines as commands, the names and keys they use, and
// running a list of commands. Script.h is what programs use; the tools and the tests use this.

#include "Script.h"
#include "Win32Types.h"
#include "backend/Backend.h"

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
// Reads and parses a script file into Commands, or says on Err why it cannot and returns the
// exit code (ecScriptError); ecDone when it worked.
int LoadScriptFile(const String& Path, std::vector<TCommand>& Commands, std::ostream& Err);

} // namespace kv::script
