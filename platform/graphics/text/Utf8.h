#pragma once
// Walking UTF-8 text one code point at a time. Malformed bytes never stop the walk: each one
// reads as U+FFFD, so text from anywhere can be measured and drawn.

#include "Ascii.h"
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace kv::text {

inline constexpr char32_t ReplacementChar = 0xFFFD;

inline bool IsContinuationByte(char C) {
  return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

// The length of the sequence a lead byte announces: 1 for ASCII and for a byte that can start
// no well-formed sequence (a continuation byte, C0, C1, F5 to FF).
inline std::size_t SequenceLength(char Lead) {
  const auto B = static_cast<unsigned char>(Lead);
  return B < 0xC2 ? 1 : B < 0xE0 ? 2 : B < 0xF0 ? 3 : B < 0xF5 ? 4 : 1;
}

// Decodes the sequence at Pos into Code and returns its length, or 0 when it is malformed:
// a byte that starts nothing, a missing continuation byte, an overlong form, a surrogate, a
// code above U+10FFFF. Every reader of UTF-8 in the library goes by this one rule.
inline std::size_t DecodeCodePoint(std::string_view S, std::size_t Pos, char32_t& Code) {
  const auto Lead = static_cast<unsigned char>(S[Pos]);
  if (Lead < 0x80) {
    Code = Lead;
    return 1;
  }
  const std::size_t Length = SequenceLength(S[Pos]);
  if (Length == 1 || Pos + Length > S.size()) return 0;
  char32_t C = Lead & (0x7F >> Length);
  for (std::size_t I = 1; I < Length; ++I) {
    if (!IsContinuationByte(S[Pos + I])) return 0;
    C = (C << 6) | (static_cast<unsigned char>(S[Pos + I]) & 0x3F);
  }
  static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (C < Smallest[Length] || (C >= 0xD800 && C < 0xE000) || C > 0x10FFFF) return 0;
  Code = C;
  return Length;
}

// The length in bytes of the code point starting at Pos (1 for a malformed byte).
inline std::size_t CodePointLength(std::string_view S, std::size_t Pos) {
  char32_t Code = 0;
  const std::size_t Length = DecodeCodePoint(S, Pos, Code);
  return Length == 0 ? 1 : Length;
}

// Decodes the code point at Pos and moves Pos past it; a malformed byte reads as U+FFFD.
inline char32_t NextCodePoint(std::string_view S, std::size_t& Pos) {
  char32_t Code = ReplacementChar;
  const std::size_t Length = DecodeCodePoint(S, Pos, Code);
  Pos += Length == 0 ? 1 : Length;
  return Length == 0 ? ReplacementChar : Code;
}

// Appends the UTF-8 form of C; anything that is no code point (a surrogate, a value above
// U+10FFFF) appends U+FFFD instead.
inline void AppendCodePoint(std::string& Out, char32_t C) {
  if ((C >= 0xD800 && C < 0xE000) || C > 0x10FFFF) C = ReplacementChar;
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

// The start of the code point that ends at End (End > 0).
inline std::size_t PreviousCodePointStart(std::string_view S, std::size_t End) {
  std::size_t Pos = End - 1;
  while (Pos > 0 && End - Pos < 4 && IsContinuationByte(S[Pos]))
    --Pos;
  return CodePointLength(S, Pos) == End - Pos ? Pos : End - 1;
}

// S with the characters that Escape picks, and the bytes of malformed UTF-8, written as "\xNN"
// for each of their bytes, and the characters that ShortForm names written as it names them
// ("\n"); every other character stays as it is. What tools and scripts print of outside text
// goes through here.
template <class TEscape, class TShortForm>
std::string EscapeText(std::string_view S, TEscape Escape, TShortForm ShortForm) {
  std::string Out;
  Out.reserve(S.size());
  for (std::size_t Pos = 0; Pos < S.size();) {
    const std::size_t Start = Pos;
    char32_t C = 0;
    const std::size_t Length = DecodeCodePoint(S, Pos, C);
    Pos += Length == 0 ? 1 : Length;
    if (Length != 0) {
      if (const char* Short = ShortForm(C)) {
        Out += Short;
        continue;
      }
      if (!Escape(C)) {
        Out.append(S.substr(Start, Pos - Start));
        continue;
      }
    }
    for (std::size_t I = Start; I < Pos; ++I) {
      const auto Byte = static_cast<unsigned char>(S[I]);
      Out += "\\x";
      Out += HexDigits[Byte >> 4];
      Out += HexDigits[Byte & 15];
    }
  }
  return Out;
}

// C0 and C1 control characters and DEL.
inline bool IsControlCharacter(char32_t C) {
  return C < 0x20 || C == 0x7F || (C >= 0x80 && C < 0xA0);
}

// Text for a terminal: well-formed UTF-8 stays as it is, while control characters and
// malformed bytes become \xNN, so that bytes from a file cannot move the cursor, change
// colours or garble what follows.
inline std::string Printable(std::string_view S) {
  return EscapeText(S, IsControlCharacter, [](char32_t) -> const char* { return nullptr; });
}

// Typed text comes a byte at a time. AddTypedByte keeps the first bytes of a character in
// Pending and returns the whole character once its last byte has come, and nothing before that.
// A continuation byte without a lead byte is dropped; what is no character by the one rule above
// (an overlong form, a surrogate) types nothing.
inline std::string AddTypedByte(std::string& Pending, char Byte) {
  if (IsContinuationByte(Byte)) {
    if (Pending.empty()) return {};
    Pending += Byte;
  } else {
    Pending.assign(1, Byte);
  }
  if (Pending.size() < SequenceLength(Pending.front())) return {};
  std::string Typed = std::exchange(Pending, std::string());
  char32_t Code = 0;
  if (DecodeCodePoint(Typed, 0, Code) != Typed.size()) return {};
  return Typed;
}

} // namespace kv::text
