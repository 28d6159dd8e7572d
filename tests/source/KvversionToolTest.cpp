// kvversion as a user runs it, on program files made here: what it writes of hostile version
// texts and file names, why it says a file has nothing to show, and output that cannot be
// written.

#include "VersionBlock.h"
#include "support/ProgramFiles.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TRun {
  int Code = -1;
  std::string Out, Err;
};

std::string ReadAll(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Runs kvversion with Arguments (no shell between), its output into OutPath.
TRun Kvversion(const std::vector<std::string>& Arguments, const std::string& OutPath,
               const std::string& ErrPath) {
  const std::string Program = ToolProgram("kvversion");
  std::vector<char*> Argv{const_cast<char*>(Program.c_str())};
  for (const std::string& A : Arguments)
    Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  const pid_t Child = ::fork();
  if (Child == 0) {
    const int Out = ::open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int Err = ::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (Out < 0 || Err < 0 || ::dup2(Out, 1) < 0 || ::dup2(Err, 2) < 0) ::_exit(126);
    ::execv(Argv[0], Argv.data());
    ::_exit(127);
  }
  TRun Run;
  int Status = 0;
  if (Child > 0 && ::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status))
    Run.Code = WEXITSTATUS(Status);
  Run.Out = OutPath == "/dev/full" ? "" : ReadAll(OutPath);
  Run.Err = ReadAll(ErrPath);
  return Run;
}

class KvversionTool : public testing::Test {
protected:
  TRun Run(const std::vector<std::string>& Arguments, const std::string& Out = "") {
    return Kvversion(Arguments, Out.empty() ? Dir / "out" : Out, Dir / "err");
  }
  TScratchDir Dir;
};

// Every control character and the backslash are escaped, in values and in names, so nothing
// redraws the terminal and no line passes for another.
TEST_F(KvversionTool, ValuesAndNamesAreEscaped) {
  kv::version::TVersionBlockSpec Spec;
  Spec.Strings = {{"CompanyName", "a\x1B[2Kb"},
                  {"FileDescription", "v\vf\f"},
                  {"FileVersion", "nel\xC2\x85"},
                  {"InternalName", "ls\xE2\x80\xA8ps"},
                  {"LegalCopyright", "back\\nslash"},
                  {"LegalTrademarks", "real\nbreak\r"},
                  {"OriginalFilename", "tab\there"},
                  {"ProductName", "rlo\xE2\x80\xAEx"},
                  {"ProductVersion", "\xC2\xA9 1.0 \x7F"},
                  {"Comments", "Ünïcode ©"}};
  const std::string Name = "evil\nCompanyName=fake\x1B.exe";
  const std::string Path =
      Dir.Write(Name, MakePE(kv::version::BuildVersionBlock(Spec), true).Bytes);
  const TRun R = Run({Path});
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_EQ(R.Out, "file " + (Dir / "evil\\nCompanyName=fake\\x1B.exe") +
                       "\n"
                       "CompanyName=a\\x1B[2Kb\n"
                       "FileDescription=v\\x0Bf\\x0C\n"
                       "FileVersion=nel\\xC2\\x85\n"
                       "InternalName=ls\\xE2\\x80\\xA8ps\n"
                       "LegalCopyright=back\\\\nslash\n"
                       "LegalTrademarks=real\\nbreak\\r\n"
                       "OriginalFilename=tab\\there\n"
                       "ProductName=rlo\\xE2\\x80\\xAEx\n"
                       "ProductVersion=\xC2\xA9 1.0 \\x7F\n"
                       "Comments=Ünïcode ©\n"
                       "Homepage=\n"
                       "E-mail=\n");
}

// A file that cannot be looked at says why, instead of "contains no versioninformation".
TEST_F(KvversionTool, FilesThatCannotBeReadSayWhy) {
  const std::string Text = Dir.Write("readme.txt", "no program");
  const std::string Missing = Dir / "missing.exe";
  const std::string Folder = Dir.Path().string();
  const TRun R = Run({Missing, Folder, Text, "/dev/null"});
  EXPECT_EQ(R.Code, 1);
  EXPECT_EQ(R.Out, "file " + Missing + "\n'" + Missing + "': not found\n" + "file " + Folder +
                       "\n'" + Folder + "': is a folder\n" + "file " + Text + "\n'" + Text +
                       "' contains no versioninformation.\n" +
                       "file /dev/null\n'/dev/null': is not a regular file\n");
  if (::geteuid() != 0) { // the superuser may read anything
    const std::string Locked = Dir.Write("locked.exe", "x");
    ASSERT_EQ(::chmod(Locked.c_str(), 0), 0);
    EXPECT_NE(Run({Locked}).Out.find("'" + Locked + "': permission denied\n"), std::string::npos);
  }
}

// Output that cannot be written is a failure with a message, not success.
TEST_F(KvversionTool, LostOutputFails) {
  kv::version::TVersionBlockSpec Spec;
  Spec.Strings = {{"CompanyName", "Acme"}};
  const std::string Path =
      Dir.Write("tool.exe", MakePE(kv::version::BuildVersionBlock(Spec), false).Bytes);
  const TRun R = Run({Path}, "/dev/full");
  EXPECT_EQ(R.Code, 1);
  EXPECT_NE(R.Err.find("kvversion: the output cannot be written"), std::string::npos) << R.Err;
}

} // namespace
