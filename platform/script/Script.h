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
//                                     a menu item: its menu opened as a user opens it (a right
//                                     click on its control, a click on its button), then chosen
//   dblclick NAME [X Y]
//   key KEYS                          one key with modifiers: Enter, Shift+Tab, Alt+S, Ctrl+V,
//                                     Delete, F1, a, Shift+Home...
//   type TEXT                         the rest of the line as typed characters (UTF-8)
//   wait                              lets every pending message be handled
//   screenshot FILE                   PNG of the topmost form's client area, with the open
//                                     popups (menus, lists) over it as the screen shows them
//   print NAME.PROP                   the property's value as a form description writes it
//   expect NAME.PROP VALUE            compares that text with VALUE
//
// NAME is a component of the topmost form, else of any form, or Form.Component; a form's own
// name names the form. PROP is a published property, dotted through nested objects
// (TextColors.Colors.Color), or Focused, Visible or Enabled of a control.
//
// The script runs inside the application's message loop: whenever a loop (the main one, a
// modal form's, a menu's) has handled all its input, the next commands run, up to the next
// one that makes input. When the last command has run, the program ends, on a real display as
// headless. Exit codes: 0 when the script ran to its end, 1 when the program could
// not go on (its own final picture cannot be written, or what print says cannot be written),
// 2 for a script that cannot be read (a file that is not a regular one, or larger than
// 1 MiB), a line that is not a command, names an unknown component or property, or gives a
// coordinate outside -32768 to 32767, 3 for an expectation that failed,
// 4 when a nested loop waits for input after the script's last line.

#include "Forms.h"

#include <iosfwd>

namespace kv::script {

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

// Runs the application's message loop (Application->Run) with the script file's commands fed
// as input, writing what print and the failures say to Out and Err (standard output and error
// by default). Returns the exit code; a file that cannot be read or parsed gives ecScriptError.
int RunScriptFile(const String& Path, std::ostream& Out, std::ostream& Err);
int RunScriptFile(const String& Path);

} // namespace kv::script
