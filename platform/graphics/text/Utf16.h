#pragma once
// UTF-16 little-endian text as the Windows formats store it (version blocks, registry exports),
// to and from our UTF-8 strings.

#include "text/Utf8.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::text {

// UTF-16 little-endian text up to its first zero unit (or its end) as UTF-8. An odd last byte is
// ignored and an unpaired surrogate reads as U+FFFD.
inline std::string Utf16ToUtf8(std::span<const std::uint8_t> Bytes) {
  const auto Unit = [&](std::size_t I) -> char32_t {
    return Bytes[2 * I] | (Bytes[2 * I + 1] << 8);
  };
  std::string Out;
  const std::size_t Units = Bytes.size() / 2;
  for (std::size_t I = 0; I < Units; ++I) {
    char32_t C = Unit(I);
    if (C == 0) break;
    if (C >= 0xD800 && C < 0xDC00 && I + 1 < Units && Unit(I + 1) >= 0xDC00 &&
        Unit(I + 1) < 0xE000) {
      C = 0x10000 + ((C - 0xD800) << 10) + (Unit(I + 1) - 0xDC00);
      ++I;
    }
    AppendCodePoint(Out, C);
  }
  return Out;
}

// Appends UTF-8 text as UTF-16 little endian, without a terminating zero.
inline void AppendUtf16(std::vector<std::uint8_t>& Out, std::string_view Utf8) {
  const auto Put = [&](char32_t U) {
    Out.push_back(static_cast<std::uint8_t>(U));
    Out.push_back(static_cast<std::uint8_t>(U >> 8));
  };
  for (std::size_t Pos = 0; Pos < Utf8.size();) {
    const char32_t C = NextCodePoint(Utf8, Pos);
    if (C >= 0x10000) {
      Put(0xD800 + ((C - 0x10000) >> 10));
      Put(0xDC00 + ((C - 0x10000) & 0x3FF));
    } else {
      Put(C);
    }
  }
}

// Whether every byte of S belongs to a well-formed UTF-8 sequence.
inline bool IsUtf8(std::string_view S) {
  for (std::size_t Pos = 0; Pos < S.size();) {
    const std::size_t Length = CodePointLength(S, Pos);
    if (Length == 1 && static_cast<unsigned char>(S[Pos]) >= 0x80) return false;
    Pos += Length;
  }
  return true;
}

// Text in a single-byte Windows code page, read as Latin-1, as UTF-8.
inline std::string Latin1ToUtf8(std::string_view S) {
  std::string Out;
  for (const char C : S)
    AppendCodePoint(Out, static_cast<unsigned char>(C));
  return Out;
}

} // namespace kv::text
