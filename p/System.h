#pragma once
// Strings, exceptions and formatting: the ground every other unit stands on.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using String = std::string; // UTF-8 text
using Byte = std::uint8_t;
using Word = std::uint16_t;
using Cardinal = std::uint32_t;
using LongInt = std::int32_t;

// The base of every exception the library and its platform raise. Message() is the text a
// user sees.
class Exception : public std::runtime_error {
public:
  explicit Exception(const String& Message) : std::runtime_error(Message) {}
  String Message() const { return what(); }
};

#define KV_DECLARE_EXCEPTION(Name, Base)                                                           \
  class Name : public Base {                                                                       \
  public:                                                                                          \
    using Base::Base;                                                                              \
  }

KV_DECLARE_EXCEPTION(EConvertError, Exception);
KV_DECLARE_EXCEPTION(EInvalidOperation, Exception);
KV_DECLARE_EXCEPTION(EInvalidPointer, Exception);
KV_DECLARE_EXCEPTION(EOutOfResources, Exception);
KV_DECLARE_EXCEPTION(EListError, Exception);
KV_DECLARE_EXCEPTION(EStreamError, Exception);
KV_DECLARE_EXCEPTION(EFilerError, EStreamError);
KV_DECLARE_EXCEPTION(EReadError, EFilerError);
KV_DECLARE_EXCEPTION(EWriteError, EFilerError);
KV_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
KV_DECLARE_EXCEPTION(EParserError, Exception);
KV_DECLARE_EXCEPTION(EComponentError, Exception);
KV_DECLARE_EXCEPTION(EResNotFound, Exception);
KV_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
KV_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);
KV_DECLARE_EXCEPTION(EFOpenError, EStreamError);
KV_DECLARE_EXCEPTION(EInOutError, Exception);

// One argument of Format: a number or a text.
using TVarRec = std::variant<long long, unsigned long long, double, String>;

namespace kv::detail {
String FormatArgs(std::string_view Fmt, const std::vector<TVarRec>& Args);

template <class T> TVarRec ToVarRec(const T& Value) {
  if constexpr (std::is_same_v<T, bool>)
    return static_cast<long long>(Value);
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
    return static_cast<long long>(Value);
  else if constexpr (std::is_integral_v<T>)
    return static_cast<unsigned long long>(Value);
  else if constexpr (std::is_enum_v<T>)
    return static_cast<long long>(Value);
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<double>(Value);
  else
    return String(Value);
}
} // namespace kv::detail

// Classic Format: %s, %d, %u, %x, %f, %g and %% with optional width, precision, "-" and
// "0" flags ("%-10s", "%.2f", "%08x"). Arguments are checked against the directives; a
// mismatch or a missing argument raises EConvertError instead of reading garbage.
template <class... Args> String Format(std::string_view Fmt, const Args&... Values) {
  return kv::detail::FormatArgs(Fmt, {kv::detail::ToVarRec(Values)...});
}

String IntToStr(long long Value);
String IntToHex(unsigned long long Value, int Digits);
// Raises EConvertError with the classic message for text that is not a whole number.
int StrToInt(const String& S);
String UpperCase(const String& S);
String LowerCase(const String& S);
bool SameText(std::string_view A, std::string_view B);
String Trim(const String& S);
