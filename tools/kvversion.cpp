// kvversion: prints the version information of program files as the library reads it.
//
//   kvversion [--] FILE...
//
// For each file a line "file NAME", then the twelve lines "Key=value" in the library's order
// (CompanyName to E-mail; a missing key gives an empty value), or one line with the error
// message when the file has no version information or it cannot be read. Line breaks inside a
// value are written as \r and \n, so every value stays on its line. Exits 1 when any file failed,
// 2 without a file. --help prints the usage on standard output, --version the version.

#include "Classes.h"
#include "KVRoutines.h"

#include <algorithm>
#include <iostream>
#include <span>
#include <vector>

using namespace kv;

namespace {

String OneLine(const String& Value) {
  String Out;
  for (const char C : Value) {
    if (C == '\n')
      Out += "\\n";
    else if (C == '\r')
      Out += "\\r";
    else
      Out += C;
  }
  return Out;
}

} // namespace

int main(int argc, char** argv) {
  constexpr const char* UsageText =
      "usage: kvversion [--] FILE...\n       kvversion --help | --version\n";
  const std::vector<String> Args(argv + 1, argv + argc);
  if (Args.size() == 1 && Args[0] == "--help") {
    std::cout << UsageText
              << "\nPrints the version information of program files. Exit codes: 0 done, 1 a "
                 "file\nwithout version information or that cannot be read, 2 wrong usage.\n";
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
  for (const String& File : Files) {
    std::cout << "file " << File << '\n';
    try {
      ReadVersionInfo(File, &Lines);
      for (int Line = 0; Line < Lines.Count(); ++Line)
        std::cout << VersionKeys[static_cast<std::size_t>(Line)] << '=' << OneLine(Lines[Line])
                  << '\n';
    } catch (const Exception& E) {
      std::cout << E.Message() << '\n';
      Code = 1;
    }
  }
  return Code;
}
