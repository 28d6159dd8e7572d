#pragma once
// Strings, exceptions and formatting: the ground every other unit stands on.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv {

using String = std::string; // UTF-8 text
using Byte = std::uint8_t;
using Word = std::uint16_t;
using Cardinal = std::uint32_t;
using LongInt = std::int32_t;

// The base of every exception the library and its platform raise. Message() is the text a
// user sees.
class Exception : public std::runtime_error {
public:
  explicit Exception(const String& Message)
      : std::runtime_error(Message), FMessage(std::make_shared<const String>(Message)) {}
  // The whole text, a zero byte in it included (what() ends at the first one).
  String Message() const { return *FMessage; }

private:
  std::shared_ptr<const String> FMessage; // shared, so that copying an exception cannot throw
};

class EConvertError : public Exception {
public:
  using Exception::Exception;
};
class EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};
class EInvalidPointer : public Exception {
public:
  using Exception::Exception;
};
class EOutOfResources : public Exception {
public:
  using Exception::Exception;
};
class EListError : public Exception {
public:
  using Exception::Exception;
};
class EStreamError : public Exception {
public:
  using Exception::Exception;
};
class EFilerError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EReadError : public EFilerError {
public:
  using EFilerError::EFilerError;
};
class EWriteError : public EFilerError {
public:
  using EFilerError::EFilerError;
};
class EClassNotFound : public EFilerError {
public:
  using EFilerError::EFilerError;
};
class EParserError : public Exception {
public:
  using Exception::Exception;
};
class EComponentError : public Exception {
public:
  using Exception::Exception;
};
class EResNotFound : public Exception {
public:
  using Exception::Exception;
};
class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};
class EInvalidGraphicOperation : public Exception {
public:
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EInOutError : public Exception {
public:
  using Exception::Exception;
};

// One argument of Format: a number or a text.
using TVarRec = std::variant<long long, unsigned long long, double, String>;

namespace detail {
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
} // namespace detail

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

} // namespace kv
