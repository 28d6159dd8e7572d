#pragma once
// Command lines in the classic registry's form, as "<scheme>\shell\open\command" holds them:
// a program, then its arguments with "%1" where the document or address goes. They are split
// here the way the classic platform splits them, into an argument vector that is handed to the
// program directly, never to a shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::shell {

struct TCommand {
  std::string Program; // as the resolver gave it (a path)
  std::vector<std::string> Arguments;
  friend bool operator==(const TCommand&, const TCommand&) = default;
};

// Tells whether a text names a program that can be started, and gives its path.
using TProgramResolver = std::function<std::optional<std::string>(std::string_view)>;

// Splits CommandLine and puts Document (an address or a file) in as one argument:
//   - the program is the text in double quotes at the start, up to the next quote (a path
//     holds no quote, and a backslash is part of it); the closing quote must end the word;
//   - unquoted, it is the longest text up to a blank (before any quote) that names a program,
//     as the classic shell finds "C:\Program Files\App\app.exe -x %1";
//   - the program must be a name (looked up by the resolver, as the search path does) or an
//     absolute path: a relative path would depend on where the caller runs;
//   - the arguments after it follow the classic run-time library's rules: blanks separate them,
//     double quotes group, "" inside quotes is a quote, 2n backslashes before a quote are n
//     backslashes and the quote groups, 2n+1 are n backslashes and a literal quote, other
//     backslashes are themselves;
//   - then "%1" and "%L" (either case) in each argument stand for Document, and an argument
//     that is "%*" alone (the further parameters, of which there are none) is left out; the
//     text put in is not looked at again. Without "%1" or "%L" anywhere, Document is added as
//     the last argument when it is not empty.
// Nothing when no program is found, a quote is not closed where the program needs it, or the
// command line or Document holds a zero byte.
std::optional<TCommand> SplitCommandLine(std::string_view CommandLine, std::string_view Document,
                                         const TProgramResolver& Resolve);

// The arguments part alone, by the rules above, without putting anything in.
std::vector<std::string> SplitArguments(std::string_view Text);

} // namespace kv::shell
