// Starting programs detached. Everything the new processes need (the argument vector, the
// environment) is made before the fork: a program with threads may only make async-signal-safe
// calls between fork and exec, so the children do nothing else.
#include "Process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kv::process {
namespace {

bool IsProgramFile(const std::string& Path) {
  struct stat Info {};
  return ::stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode) &&
         ::access(Path.c_str(), X_OK) == 0;
}

// Tells the parent why the start failed, through the pipe that closes itself on a good exec.
[[noreturn]] void Fail(int Pipe, int Error) {
  [[maybe_unused]] const ssize_t Written = ::write(Pipe, &Error, sizeof Error);
  ::_exit(127);
}

// In the program's own process, before the exec: a clean signal state, its own session (so the
// terminal's Ctrl+C does not reach it), and no descriptor of ours beyond the standard three.
void PrepareProgramProcess() {
  sigset_t None;
  ::sigemptyset(&None);
  ::sigprocmask(SIG_SETMASK, &None, nullptr);
  for (int S = 1; S < NSIG; ++S) {
    struct sigaction Action {};
    if (::sigaction(S, nullptr, &Action) == 0 && Action.sa_handler == SIG_IGN) {
      Action.sa_handler = SIG_DFL;
      ::sigaction(S, &Action, nullptr);
    }
  }
  ::setsid();
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
}

} // namespace

std::optional<std::string> FindProgram(std::string_view Name, std::string_view SearchPath) {
  if (Name.empty() || Name.find('\0') != std::string_view::npos) return std::nullopt;
  if (Name.find('/') != std::string_view::npos) {
    const std::string Path(Name);
    return IsProgramFile(Path) ? std::optional(Path) : std::nullopt;
  }
  while (!SearchPath.empty()) {
    const std::size_t Cut = std::min(SearchPath.find(':'), SearchPath.size());
    const std::string_view Directory = SearchPath.substr(0, Cut);
    SearchPath.remove_prefix(std::min(Cut + 1, SearchPath.size()));
    if (Directory.empty()) continue;
    std::string Path(Directory);
    Path += '/';
    Path += Name;
    if (IsProgramFile(Path)) return Path;
  }
  return std::nullopt;
}

std::optional<std::string> FindProgram(std::string_view Name) {
  const char* Path = std::getenv("PATH");
  return FindProgram(Name, Path != nullptr ? Path : "/usr/local/bin:/usr/bin:/bin");
}

int StartDetached(const std::string& Program, const std::vector<std::string>& Arguments,
                  const std::string& Directory) {
  // A zero byte would cut an argument short without anyone seeing it.
  for (const std::string& A : Arguments)
    if (A.find('\0') != std::string::npos) return EINVAL;
  if (Program.find('\0') != std::string::npos) return EINVAL;

  std::vector<char*> Argv;
  Argv.push_back(const_cast<char*>(Program.c_str()));
  for (const std::string& A : Arguments)
    Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  const char* Dir = Directory.empty() ? nullptr : Directory.c_str();

  int Pipe[2];
  if (::pipe2(Pipe, O_CLOEXEC) != 0) return errno;
  const pid_t Middle = ::fork();
  if (Middle < 0) {
    const int Error = errno;
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    return Error;
  }
  if (Middle == 0) {
    // The go-between: starts the program and ends, so the program is nobody's child here.
    const pid_t Child = ::fork();
    if (Child < 0) Fail(Pipe[1], errno);
    if (Child == 0) {
      PrepareProgramProcess();
      if (Dir != nullptr && ::chdir(Dir) != 0) Fail(Pipe[1], errno);
      ::execve(Argv[0], Argv.data(), environ);
      Fail(Pipe[1], errno);
    }
    ::_exit(0);
  }
  ::close(Pipe[1]);
  int Status = 0;
  while (::waitpid(Middle, &Status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when the exec succeeded.
  int Error = 0;
  ssize_t Got;
  while ((Got = ::read(Pipe[0], &Error, sizeof Error)) < 0 && errno == EINTR) {
  }
  ::close(Pipe[0]);
  return Got == static_cast<ssize_t>(sizeof Error) ? Error : 0;
}

} // namespace kv::process
