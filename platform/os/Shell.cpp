// ShellExecuteA. A program is started with the caller's parameters as one argument; an address
// is opened, as the classic shell does, by the command its scheme is registered with
// (HKEY_CLASSES_ROOT\<scheme>\shell\open\command, Registry.h), split as the classic platform
// splits it with the address put in for "%1". The desktop's handlers are registered as their
// desktop entry files, which are started by their Exec lines. Nothing ever goes through a shell,
// and when nothing can be started, nothing is started.
#include "CommandLine.h"
#include "DesktopHandlers.h"
#include "Process.h"
#include "Registry.h"
#include "Win32.h"

#include <cerrno>
#include <string_view>

namespace kv {

namespace {

// A value above 32, as the classic function returns for success.
constexpr HINSTANCE Started = 42;

// "http:", "mailto:", "x-scheme:": a scheme of two or more characters before a colon.
std::string_view UrlScheme(std::string_view S) {
  const auto Alpha = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
  std::size_t I = 0;
  while (I < S.size() && (Alpha(S[I]) || (I > 0 && ((S[I] >= '0' && S[I] <= '9') || S[I] == '+' ||
                                                    S[I] == '-' || S[I] == '.'))))
    ++I;
  return I >= 2 && I < S.size() && S[I] == ':' ? S.substr(0, I) : std::string_view();
}

HINSTANCE ShellError(int Error) {
  switch (Error) {
  case 0:
    return Started;
  case EACCES:
  case EPERM:
    return SE_ERR_ACCESSDENIED;
  case ENOMEM:
  case EAGAIN:
    return SE_ERR_OOM;
  case ENOTDIR:
    return SE_ERR_PNF;
  default:
    return SE_ERR_FNF;
  }
}

// What a program text names: an installed desktop entry (kept as it is, started by its Exec
// line) or a program the search finds.
std::optional<std::string> ResolveProgram(const kv::desktop::TDesktopPlaces& Places,
                                          std::string_view Text) {
  if (kv::desktop::IsInstalledEntryFile(Places, Text)) return std::string(Text);
  return kv::process::FindProgram(Text);
}

// Starts Program (as ResolveProgram gave it) with Arguments.
HINSTANCE Start(const kv::desktop::TDesktopPlaces& Places, const std::string& Program,
                const std::vector<std::string>& Arguments, const std::string& Directory) {
  if (kv::desktop::IsInstalledEntryFile(Places, Program)) {
    // An entry opens one document (or none): its Exec line says where it goes.
    if (Arguments.size() > 1) return SE_ERR_NOASSOC;
    const auto Command = kv::desktop::LaunchCommand(
        Places, Program, Arguments.empty() ? std::nullopt : std::optional(Arguments.front()));
    if (!Command) return SE_ERR_NOASSOC;
    return ShellError(kv::process::StartDetached(
        Command->front(), std::vector(Command->begin() + 1, Command->end()), Directory));
  }
  return ShellError(kv::process::StartDetached(Program, Arguments, Directory));
}

// The command line registered for a scheme; nothing when there is none, or it is no text.
std::optional<std::string> RegisteredCommand(std::string_view Scheme) {
  try {
    TRegistry Registry;
    Registry.SetRootKey(HKEY_CLASSES_ROOT);
    if (!Registry.OpenKeyReadOnly(String(Scheme) + "\\shell\\open\\command")) return std::nullopt;
    const TRegDataType Type = Registry.GetDataType("");
    if (Type != rdString && Type != rdExpandString) return std::nullopt;
    return Registry.ReadString("");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

} // namespace

HINSTANCE ShellExecuteA(HWND Window, const char* Operation, const char* File,
                        const char* Parameters, const char* Directory, int Show) {
  if (Operation != nullptr && *Operation != '\0' && std::string_view(Operation) != "open")
    return SE_ERR_NOASSOC;
  if (File == nullptr || *File == '\0') return SE_ERR_FNF;
  const std::string_view Target = File;
  const std::string_view Argument = Parameters != nullptr ? Parameters : "";
  // Whatever the caller hands over arrives as one argument, so only a leading "-" could still
  // change what the program does: it would read the text as one of its options.
  if (Target.front() == '-' || Argument.starts_with('-')) return SE_ERR_ACCESSDENIED;
  const std::string WorkIn = Directory != nullptr ? Directory : "";
  const auto Places = kv::desktop::TDesktopPlaces::FromEnvironment();
  const auto Resolve = [&](std::string_view Text) { return ResolveProgram(Places, Text); };

  // An address is a document, never taken for a program, even where a file of that name
  // exists: it goes to the program registered for its scheme, in place of "%1".
  if (const std::string_view Scheme = UrlScheme(Target); !Scheme.empty()) {
    const auto Line = RegisteredCommand(Scheme);
    if (!Line) return SE_ERR_NOASSOC;
    const auto Command = kv::shell::SplitCommandLine(*Line, Target, Resolve);
    if (!Command) return SE_ERR_NOASSOC;
    return Start(Places, Command->Program, Command->Arguments, WorkIn);
  }

  // A program, by its path or its name: the parameters are its one argument. Text that names
  // no program (a command line, a path that is not there) starts nothing.
  const auto Program = Resolve(Target);
  if (!Program) return SE_ERR_FNF;
  std::vector<std::string> Arguments;
  if (!Argument.empty()) Arguments.emplace_back(Argument);
  return Start(Places, *Program, Arguments, WorkIn);
}

} // namespace kv
