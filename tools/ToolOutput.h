#pragma once
// What the tools share about their output: text from files goes out with nothing in it that
// could steer a terminal or pass for another line, and output that cannot be written is an
// error the tool reports, not a success.

#include "text/Utf8.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace kv::tools {

// Text on one line, reversibly: a backslash is written "\\", a line feed, carriage return and
// tab "\n", "\r" and "\t", and every other control character (C0, DEL, C1), the line and
// paragraph separators (U+2028, U+2029), the characters that turn the direction of text
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and bytes that are not UTF-8 as
// "\xNN" for each of their bytes.
inline std::string Escaped(std::string_view S) {
  const auto Escape = [](char32_t C) {
    const bool Separator = C == 0x2028 || C == 0x2029;
    const bool Direction = C == 0x061C || C == 0x200E || C == 0x200F ||
                           (C >= 0x202A && C <= 0x202E) || (C >= 0x2066 && C <= 0x2069);
    return kv::text::IsControlCharacter(C) || Separator || Direction;
  };
  const auto ShortForm = [](char32_t C) -> const char* {
    switch (C) {
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return nullptr;
    }
  };
  return kv::text::EscapeText(S, Escape, ShortForm);
}

// Flushes standard output and tells whether everything written to it arrived. When it did
// not (a full disk, a closed pipe), says so on standard error, naming Tool, and gives
// FailureCode; otherwise Code.
inline int FinishOutput(const char* Tool, int Code, int FailureCode) {
  // The reason is known when this flush is the write that failed.
  const bool FineSoFar = static_cast<bool>(std::cout);
  errno = 0;
  std::cout.flush();
  if (std::cout) return Code;
  const int Error = FineSoFar ? errno : 0;
  std::cerr << Tool << ": the output cannot be written"
            << (Error != 0 ? std::string(": ") + std::strerror(Error) : std::string()) << '\n';
  return FailureCode;
}

} // namespace kv::tools
