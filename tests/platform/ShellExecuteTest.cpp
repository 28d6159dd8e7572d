// ShellExecuteA starts real processes: the recorder program notes the arguments it got, so a
// test sees exactly what a started program would see.

#include "Process.h"
#include "Win32.h"
#include "support/ProgramFiles.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace kv;

namespace {

class ShellExecute : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(RecorderProgram())) << RecorderProgram();
    const char* Old = std::getenv("KV_RECORD_ARGS_TO");
    FOldRecord = Old ? std::optional<std::string>(Old) : std::nullopt;
    const char* Path = std::getenv("PATH");
    FOldPath = Path ? Path : "";
  }
  void TearDown() override {
    FOldRecord ? ::setenv("KV_RECORD_ARGS_TO", FOldRecord->c_str(), 1)
               : ::unsetenv("KV_RECORD_ARGS_TO");
    ::setenv("PATH", FOldPath.c_str(), 1);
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
  std::optional<std::string> FOldRecord;
  std::string FOldPath;
};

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

TEST_F(ShellExecute, AnAddressGoesToTheDesktopsOpener) {
  RecorderAsOpener();
  const std::string File = RecordTo("opened");
  const char* Address = "http://example.org/x y;$(z)";
  EXPECT_GT(ShellExecuteA(nullptr, "open", Address, nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(RecordedArguments(File), std::vector<std::string>{Address});
  // An address is an address even where a file of that name could be run.
  const std::string Scheme = RecordTo("scheme");
  EXPECT_GT(ShellExecuteA(nullptr, nullptr, "kvtest:ls", nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(RecordedArguments(Scheme), std::vector<std::string>{"kvtest:ls"});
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
            SE_ERR_NOASSOC);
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
