// ShellExecuteA starts real processes: the recorder program notes the arguments it got, so a
// test sees exactly what a started program would see.

#include "Process.h"
#include "Registry.h"
#include "Win32.h"
#include "support/ProgramFiles.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>

using namespace kv;

namespace {

class ShellExecute : public testing::Test {
protected:
  // Every variable the shell reads, kept and put back; the desktop's folders are the test's
  // own, empty until a test writes into them, and no registry export is named.
  static constexpr const char* Variables[] = {
      "KV_RECORD_ARGS_TO", "PATH",          "HOME",          "XDG_CONFIG_HOME",
      "XDG_CONFIG_DIRS",   "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP",
      "KV_REGISTRY_FILE"};

  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(RecorderProgram())) << RecorderProgram();
    for (const char* Name : Variables) {
      const char* Old = std::getenv(Name);
      FSaved.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
    }
    const char* Path = std::getenv("PATH");
    FOldPath = Path ? Path : "";
    ::setenv("HOME", (Dir / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (Dir / "etc").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (Dir / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (Dir / "share").c_str(), 1);
    ::unsetenv("XDG_CURRENT_DESKTOP");
    ::unsetenv("KV_REGISTRY_FILE");
    TRegistry::SetRegistryFile("");
  }
  void TearDown() override {
    for (const auto& [Name, Value] : FSaved)
      Value ? ::setenv(Name.c_str(), Value->c_str(), 1) : ::unsetenv(Name.c_str());
    TRegistry::SetRegistryFile("");
  }

  // Names an export with these keys as the registry.
  void Registry(const std::string& Keys) {
    TRegistry::SetRegistryFile(
        Dir.Write("classes.reg", "Windows Registry Editor Version 5.00\n\n" + Keys));
  }

  // Installs a desktop entry with this Exec line as the handler of the scheme; its file.
  std::string DesktopHandler(const std::string& Scheme, const std::string& Exec) {
    Dir.Write("config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/" + Scheme + "=handler.desktop\n");
    return Dir.Write("share/applications/handler.desktop",
                     "[Desktop Entry]\nType=Application\nName=Handler\nExec=" + Exec + "\n");
  }

  // Where the next started recorder writes.
  std::string RecordTo(const std::string& Name) {
    const std::string File = Dir / Name;
    ::setenv("KV_RECORD_ARGS_TO", File.c_str(), 1);
    return File;
  }

  // Makes the recorder the desktop's opener, first on the search path.
  void RecorderAsOpener() {
    std::filesystem::create_directories(Dir.Path() / "bin");
    std::filesystem::create_symlink(RecorderProgram(), Dir.Path() / "bin" / "xdg-open");
    ::setenv("PATH", ((Dir / "bin") + ":" + FOldPath).c_str(), 1);
  }

  TScratchDir Dir;

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
  std::string FOldPath;
};

// Waits a little and tells whether the recorder was started and wrote File.
bool Started(const std::string& File) {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return std::filesystem::exists(File);
}

// Text that a shell would split, expand or run arrives whole, as one argument.
const char* const HostileAddresses[] = {
    "http://example.org/a b",
    "http://example.org/\"quoted\" 'single'",
    "http://example.org/;rm -rf ~",
    "http://example.org/$(touch pwned)",
    "http://example.org/`touch pwned`",
    "http://example.org/line\nbreak",
    "http://example.org/%1 %* %~dp0",
    "http://example.org/|more&&echo>x<y",
    "mailto:a@b.example?subject=\\\\server\\share",
};

TEST_F(ShellExecute, AProgramGetsTheParametersAsOneArgument) {
  int N = 0;
  for (const char* Address : HostileAddresses) {
    const std::string File = RecordTo("args" + std::to_string(N++));
    const HINSTANCE Result =
        ShellExecuteA(nullptr, "open", RecorderProgram().c_str(), Address, nullptr, SW_SHOWNORMAL);
    EXPECT_GT(Result, 32) << Address;
    EXPECT_EQ(RecordedArguments(File), std::vector<std::string>{Address}) << Address;
  }
  EXPECT_FALSE(std::filesystem::exists(Dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// An address goes to the command registered for its scheme, split as the classic platform
// splits it, with the address as one argument in place of "%1".
TEST_F(ShellExecute, AnAddressGoesToTheCommandRegisteredForItsScheme) {
  RecorderAsOpener(); // never asked: the registry decides
  Registry("[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n@=\"\\\"" + RecorderProgram() +
           "\\\" -osint -url \\\"%1\\\"\"\n"
           "[HKEY_CLASSES_ROOT\\kvtest\\shell\\open\\command]\n@=\"" +
           RecorderProgram() + " %1\"\n");
  const std::string File = RecordTo("opened");
  const char* Address = "http://example.org/x y;$(z) \"%1\"";
  EXPECT_GT(ShellExecuteA(nullptr, "open", Address, "ignored", nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(RecordedArguments(File), (std::vector<std::string>{"-osint", "-url", Address}));
  // An address is an address even where a file of that name could be run; an unquoted command
  // line is split at the longest text that names a program.
  const std::string Scheme = RecordTo("scheme");
  EXPECT_GT(ShellExecuteA(nullptr, nullptr, "kvtest:ls", nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(RecordedArguments(Scheme), std::vector<std::string>{"kvtest:ls"});
  // No registered command: nothing is started, not even the desktop's opener.
  const std::string None = RecordTo("none");
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "ftp://example.org", nullptr, nullptr, 1),
            SE_ERR_NOASSOC);
  EXPECT_FALSE(Started(None));
}

// The desktop's handler is registered as its desktop entry, and started by its whole Exec line:
// the form snap packages install ("env VAR=... /snap/bin/firefox %u") gets every argument, the
// address where the field code stands, by either way of asking.
TEST_F(ShellExecute, TheDesktopsHandlerIsStartedByItsWholeExecLine) {
  RecorderAsOpener();
  const std::string File = Dir / "from-entry";
  const std::string Entry = DesktopHandler("http", "env \"KV_RECORD_ARGS_TO=" + File + "\" \"" +
                                                       RecorderProgram() + "\" --new-window %u --");
  ::unsetenv("KV_RECORD_ARGS_TO");
  const char* Address = "http://example.org/a b";
  EXPECT_GT(ShellExecuteA(nullptr, "open", Address, nullptr, nullptr, 1), 32);
  EXPECT_EQ(RecordedArguments(File), (std::vector<std::string>{"--new-window", Address, "--"}));
  std::filesystem::remove(File);
  // The registry's answer, as GetUrlHandler cuts it, names the entry; started with the address.
  TRegistry Classes;
  Classes.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(Classes.OpenKeyReadOnly("http\\shell\\open\\command"));
  EXPECT_EQ(Classes.ReadString(""), "\"" + Entry + "\" \"%1\"");
  EXPECT_GT(ShellExecuteA(nullptr, "open", Entry.c_str(), Address, nullptr, 1), 32);
  EXPECT_EQ(RecordedArguments(File), (std::vector<std::string>{"--new-window", Address, "--"}));
  // A desktop entry file that is not installed is no program.
  const std::string Stray = Dir.Write("stray.desktop", "[Desktop Entry]\nType=Application\n"
                                                       "Exec=\"" +
                                                           RecorderProgram() + "\" %u\n");
  EXPECT_EQ(ShellExecuteA(nullptr, "open", Stray.c_str(), Address, nullptr, 1), SE_ERR_FNF);
}

// Text that names no program starts nothing: not the desktop's opener with the text, not a
// program found inside a command line.
TEST_F(ShellExecute, TextThatNamesNoProgramStartsNothing) {
  RecorderAsOpener();
  const std::string File = RecordTo("never");
  for (const std::string& Handler :
       {std::string("firefox-not-installed"),
        std::string("C:\\Program Files\\Internet Explorer\\iexplore.exe"),
        RecorderProgram() + " %1", RecorderProgram() + " ", std::string("/path/rec %1")})
    EXPECT_EQ(ShellExecuteA(nullptr, "open", Handler.c_str(), "http://x/", nullptr, 1), SE_ERR_FNF)
        << Handler;
  EXPECT_FALSE(Started(File));
}

// A leading "-" would be read as an option: such text is never handed to a program.
TEST_F(ShellExecute, OptionLikeTextIsRefused) {
  RecorderAsOpener();
  const std::string File = RecordTo("never");
  EXPECT_EQ(ShellExecuteA(nullptr, "open", RecorderProgram().c_str(), "--help", nullptr, 1),
            SE_ERR_ACCESSDENIED);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "-http://example.org", nullptr, nullptr, 1),
            SE_ERR_ACCESSDENIED);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "--version", nullptr, nullptr, 1), SE_ERR_ACCESSDENIED);
  EXPECT_FALSE(std::filesystem::exists(File));
}

TEST_F(ShellExecute, FailuresAreReportedAsErrors) {
  ::setenv("PATH", (Dir / "empty").c_str(), 1); // no opener anywhere
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, 1), SE_ERR_FNF);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, 1), SE_ERR_FNF);
  EXPECT_EQ(ShellExecuteA(nullptr, "print", RecorderProgram().c_str(), nullptr, nullptr, 1),
            SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "http://example.org", nullptr, nullptr, 1),
            SE_ERR_NOASSOC); // no handler registered
  EXPECT_LE(ShellExecuteA(nullptr, "open", RecorderProgram().c_str(), "x",
                          (Dir / "no-such-folder").c_str(), 1),
            32);
}

// Nothing waits for a started program, and no zombie of it or of the go-between stays behind.
TEST_F(ShellExecute, StartedProgramsLeaveNoChildren) {
  const std::string File = RecordTo("child");
  ASSERT_GT(ShellExecuteA(nullptr, "open", RecorderProgram().c_str(), "x", nullptr, 1), 32);
  RecordedArguments(File);
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellExecute, ProgramsAreFoundOnTheSearchPath) {
  EXPECT_EQ(kv::process::FindProgram("sh", "/nonexistent::/bin"), "/bin/sh");
  EXPECT_EQ(kv::process::FindProgram("sh", ""), std::nullopt);
  EXPECT_EQ(kv::process::FindProgram("/bin", "/"), std::nullopt) << "a folder is no program";
  EXPECT_EQ(kv::process::FindProgram("", "/bin"), std::nullopt);
  const std::string Text = Dir.Write("notes.txt", "not a program");
  EXPECT_EQ(kv::process::FindProgram(Text, ""), std::nullopt);
}

} // namespace
