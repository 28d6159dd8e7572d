#pragma once
// Small ASCII-only helpers for line-based files read by the platform (desktop entries, registry
// exports), whose keys and names compare without regard to case in ASCII only.

#include <string>
#include <string_view>

namespace kv::text {

inline char LowerAscii(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

inline std::string LowerAscii(std::string_view S) {
  std::string Out(S);
  for (char& C : Out)
    C = LowerAscii(C);
  return Out;
}

// S without the blanks (spaces, tabs, carriage returns) at either end.
inline std::string_view TrimBlanks(std::string_view S) {
  const auto Blank = [](char C) { return C == ' ' || C == '\t' || C == '\r'; };
  while (!S.empty() && Blank(S.front()))
    S.remove_prefix(1);
  while (!S.empty() && Blank(S.back()))
    S.remove_suffix(1);
  return S;
}

} // namespace kv::text
