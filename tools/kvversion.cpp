// kvversion: prints the version information of program files as the library reads it.
//
//   kvversion FILE...
//
// For each file a line "file NAME", then the twelve lines "Key=value" in the library's order
// (CompanyName to E-mail; a missing key gives an empty value), or one line with the error
// message when the file has no version information or it cannot be read. Line breaks inside a
// value are written as \r and \n, so every value stays on its line. Exits 1 when any file failed,
// 2 without a file.

#include "Classes.h"
#include "KVRoutines.h"

#include <iostream>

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
  if (argc < 2) {
    std::cerr << "usage: kvversion FILE...\n";
    return 2;
  }
  int Code = 0;
  TStringList Lines;
  for (int I = 1; I < argc; ++I) {
    std::cout << "file " << argv[I] << '\n';
    try {
      ReadVersionInfo(argv[I], &Lines);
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
