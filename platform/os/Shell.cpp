// ShellExecuteA: programs are started with the caller's text as one argument; addresses and
// documents go to the desktop's opener.
#include "Process.h"
#include "Win32.h"

#include <cerrno>
#include <string_view>

namespace kv {

namespace {

// A value above 32, as the classic function returns for success.
constexpr HINSTANCE Started = 42;

// "http:", "mailto:", "x-scheme:": a scheme of two or more characters before a colon.
bool HasUrlScheme(std::string_view S) {
  const auto Alpha = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
  std::size_t I = 0;
  while (I < S.size() && (Alpha(S[I]) || (I > 0 && ((S[I] >= '0' && S[I] <= '9') || S[I] == '+' ||
                                                    S[I] == '-' || S[I] == '.'))))
    ++I;
  return I >= 2 && I < S.size() && S[I] == ':';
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

  std::vector<std::string> Arguments;
  std::optional<std::string> Program;
  // An address is never taken for a program, even where a file of that name exists.
  if (!HasUrlScheme(Target)) Program = kv::process::FindProgram(Target);
  if (Program) {
    if (!Argument.empty()) Arguments.emplace_back(Argument);
  } else {
    Program = kv::process::FindProgram("xdg-open");
    if (!Program) return SE_ERR_NOASSOC;
    Arguments.emplace_back(Target);
  }
  return ShellError(
      kv::process::StartDetached(*Program, Arguments, Directory != nullptr ? Directory : ""));
}

} // namespace kv
