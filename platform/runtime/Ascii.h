#pragma once
// ASCII-only character helpers: identifiers, property names, hex digits and the keys of the
// line-based files the platform reads (desktop entries, registry exports) fold case and trim in
// ASCII alone, whatever the locale, and never touch the bytes of other characters.

#include <string>
#include <string_view>

namespace kv::text {

inline char LowerAscii(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

inline char UpperAscii(char C) {
  return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

inline std::string LowerAscii(std::string_view S) {
  std::string Out(S);
  for (char& C : Out)
    C = LowerAscii(C);
  return Out;
}

inline std::string UpperAscii(std::string_view S) {
  std::string Out(S);
  for (char& C : Out)
    C = UpperAscii(C);
  return Out;
}

// S without the blanks and control characters (every byte up to the space) at either end.
inline std::string_view TrimBlanks(std::string_view S) {
  const auto Blank = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
  while (!S.empty() && Blank(S.front()))
    S.remove_prefix(1);
  while (!S.empty() && Blank(S.back()))
    S.remove_suffix(1);
  return S;
}

// Upper-case hex digits, as every writer of the platform puts them.
inline constexpr char HexDigits[] = "0123456789ABCDEF";

// The value of a hex digit of either case, or -1 for any other character.
inline int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

} // namespace kv::text
