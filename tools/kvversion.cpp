// kvversion: prints the version information of program files as the library reads it.
//
//   kvversion [--] FILE...
//
// For each file a line "file NAME", then the twelve lines "Key=value" in the library's order
// (CompanyName to E-mail; a missing key gives an empty value), or one line that says why there
// are none: the file is not there ("'NAME': not found"), may not be read ("'NAME': permission
// denied"), is a folder or no regular file, or has no version information that can be read
// (the library's message). Names and values are written escaped (ToolOutput.h: "\\" for a
// backslash, "\n", "\r", "\t", and "\xNN" for the bytes of every other control character, of
// the line separators and of the characters that turn the direction of text), so every name
// and value stays on its line and reads as it is. Exits 1 when any file failed or the output
// cannot be written, 2 without a file or with an unknown option. --help prints the usage on
// standard output, --version the version.

#include "Classes.h"
#include "KVRoutines.h"
#include "ToolOutput.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace kv;
using kv::tools::Escaped;

namespace {

// Why the file cannot be looked at, when that is why it has no version information to show:
// nothing for a regular file that can be opened.
std::optional<String> Unreadable(const char* Name) {
  const int Handle = ::open(Name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Handle < 0) {
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
      return String("not found");
    case EACCES:
    case EPERM:
      return String("permission denied");
    default:
      return String(std::strerror(errno));
    }
  }
  struct stat Info {};
  const bool Known = ::fstat(Handle, &Info) == 0;
  ::close(Handle);
  if (Known && S_ISDIR(Info.st_mode)) return String("is a folder");
  if (Known && !S_ISREG(Info.st_mode)) return String("is not a regular file");
  return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
  constexpr const char* UsageText =
      "usage: kvversion [--] FILE...\n       kvversion --help | --version\n";
  const std::vector<String> Args(argv + 1, argv + argc);
  if (Args.size() == 1 && Args[0] == "--help") {
    std::cout
        << UsageText
        << "\nPrints the version information of program files. Exit codes: 0 done, 1 a "
           "file\nwithout version information or that cannot be read, or output that cannot be "
           "written,\n2 wrong usage.\n";
    return std::cout.flush() ? 0 : 1;
  }
  if (Args.size() == 1 && Args[0] == "--version") {
    std::cout << "kvversion (KV Library) " KV_VERSION "\n";
    return std::cout.flush() ? 0 : 1;
  }
  // Files after "--" may begin with a dash; before it, a dash begins an option, and there are
  // no others.
  const bool EndOfOptions = !Args.empty() && Args[0] == "--";
  const auto Files = std::span(Args).subspan(EndOfOptions ? 1 : 0);
  const bool UnknownOption =
      !EndOfOptions && std::any_of(Files.begin(), Files.end(),
                                   [](const String& A) { return A.size() > 1 && A[0] == '-'; });
  if (Files.empty() || UnknownOption) {
    std::cerr << UsageText;
    return 2;
  }
  int Code = 0;
  TStringList Lines;
  for (const String& Name : Files) {
    std::cout << "file " << Escaped(Name) << '\n';
    if (const auto Why = Unreadable(Name.c_str())) {
      std::cout << '\'' << Escaped(Name) << "': " << *Why << '\n';
      Code = 1;
      continue;
    }
    try {
      ReadVersionInfo(Name, &Lines);
      for (int Line = 0; Line < Lines.Count(); ++Line)
        std::cout << VersionKeys[static_cast<std::size_t>(Line)] << '=' << Escaped(Lines[Line])
                  << '\n';
    } catch (const Exception& E) {
      // The library's message quotes the file's name.
      std::cout << Escaped(E.Message()) << '\n';
      Code = 1;
    }
    // Lost output is found at once, not after every file has been read.
    if (!std::cout) break;
  }
  return kv::tools::FinishOutput("kvversion", Code, 1);
}
