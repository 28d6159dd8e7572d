#pragma once
// Walking UTF-8 text one code point at a time. Malformed bytes never stop the walk: each one
// reads as U+FFFD, so text from anywhere can be measured and drawn.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace kv::text {

inline constexpr char32_t ReplacementChar = 0xFFFD;

// The length in bytes of the code point starting at Pos (1 for a malformed byte).
inline std::size_t CodePointLength(std::string_view S, std::size_t Pos) {
  const auto Lead = static_cast<unsigned char>(S[Pos]);
  std::size_t Length = Lead < 0x80                   ? 1
                       : Lead >= 0xC2 && Lead < 0xE0 ? 2
                       : Lead >= 0xE0 && Lead < 0xF0 ? 3
                       : Lead >= 0xF0 && Lead < 0xF5 ? 4
                                                     : 1;
  if (Length == 1 || Pos + Length > S.size()) return 1;
  for (std::size_t I = 1; I < Length; ++I)
    if ((static_cast<unsigned char>(S[Pos + I]) & 0xC0) != 0x80) return 1;
  return Length;
}

// Decodes the code point at Pos and moves Pos past it.
inline char32_t NextCodePoint(std::string_view S, std::size_t& Pos) {
  const std::size_t Length = CodePointLength(S, Pos);
  const auto Lead = static_cast<unsigned char>(S[Pos]);
  char32_t C;
  if (Length == 1) {
    C = Lead < 0x80 ? Lead : ReplacementChar;
  } else {
    C = Lead & (0x7F >> Length);
    for (std::size_t I = 1; I < Length; ++I)
      C = (C << 6) | (static_cast<unsigned char>(S[Pos + I]) & 0x3F);
    // Overlong forms and surrogates are as malformed as a stray byte.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (C < Smallest[Length] || (C >= 0xD800 && C < 0xE000) || C > 0x10FFFF) {
      C = ReplacementChar;
    }
  }
  Pos += Length;
  return C;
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
  while (Pos > 0 && End - Pos < 4 && (static_cast<unsigned char>(S[Pos]) & 0xC0) == 0x80)
    --Pos;
  return CodePointLength(S, Pos) == End - Pos ? Pos : End - 1;
}

inline bool IsContinuationByte(char C) {
  return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence a lead byte starts (1 for anything that is no lead byte).
inline std::size_t SequenceLength(char Lead) {
  const auto B = static_cast<unsigned char>(Lead);
  if (B >= 0xF0 && B < 0xF8) return 4;
  if (B >= 0xE0) return B < 0xF0 ? 3 : 1;
  if (B >= 0xC0) return 2;
  return 1;
}

// Typed characters reach a control one byte at a time, as an ANSI program's would; this puts
// the bytes of one UTF-8 character back together.
class TypedCharacter {
public:
  // Takes the next byte; returns the whole character once its last byte has come, and nothing
  // before that. A continuation byte without a lead byte is dropped.
  std::string Add(char Byte) {
    if (IsContinuationByte(Byte)) {
      if (FPending.empty()) return {};
      FPending += Byte;
    } else {
      FPending.assign(1, Byte);
    }
    if (FPending.size() < SequenceLength(FPending.front())) return {};
    return std::exchange(FPending, std::string());
  }
  void Clear() { FPending.clear(); }

private:
  std::string FPending; // the first bytes of a character still being typed
};

} // namespace kv::text
