/*
 * Implements the Format directives and the integer and text conversions declared in System.h.
 * FormatArgs walks the format once, copying plain characters and reading each directive's flags,
 * width and precision into a Directive. Render then turns the next argument into text according to
 * the directive's kind, and Pad widens that text to the width. Arguments are used strictly in
 * order. A kind that does not match the argument's alternative, or a directive with no argument
 * left, raises EConvertError.
 */
#include "System.h"
#include "Ascii.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace kv {

namespace detail {
namespace {

struct Directive {
  bool LeftAlign = false;
  bool ZeroPad = false;
  // -1 means not given. Pad then leaves the text as it is, and Render uses its own default
  // precision.
  int Width = -1;
  int Precision = -1;
  char Kind = 0;
};

String Pad(String Text, const Directive& D) {
  if (D.Width < 0 || static_cast<int>(Text.size()) >= D.Width) return Text;
  const std::size_t Fill = static_cast<std::size_t>(D.Width) - Text.size();
  if (D.LeftAlign) return Text + String(Fill, ' ');
  if (D.ZeroPad && D.Kind != 's') {
    // Zeros go after a leading minus, so "-5" at width 4 becomes "-005". Strings are never
    // zero-padded.
    const std::size_t Sign = (!Text.empty() && Text[0] == '-') ? 1 : 0;
    return Text.substr(0, Sign) + String(Fill, '0') + Text.substr(Sign);
  }
  return String(Fill, ' ') + Text;
}

String Render(const Directive& D, const TVarRec& Arg) {
  char Buffer[128];
  switch (D.Kind) {
  case 's':
    if (const auto* S = std::get_if<String>(&Arg))
      return D.Precision >= 0 ? S->substr(0, static_cast<std::size_t>(D.Precision)) : *S;
    break;
  case 'd':
    // %d also accepts an unsigned argument. %u reinterprets a negative signed one, so -1 prints as
    // 18446744073709551615.
    if (const auto* I = std::get_if<long long>(&Arg)) return std::to_string(*I);
    if (const auto* U = std::get_if<unsigned long long>(&Arg)) return std::to_string(*U);
    break;
  case 'u':
    if (const auto* I = std::get_if<long long>(&Arg))
      return std::to_string(static_cast<unsigned long long>(*I));
    if (const auto* U = std::get_if<unsigned long long>(&Arg)) return std::to_string(*U);
    break;
  case 'x': {
    unsigned long long V = 0;
    if (const auto* I = std::get_if<long long>(&Arg))
      V = static_cast<unsigned long long>(*I);
    else if (const auto* U = std::get_if<unsigned long long>(&Arg))
      V = *U;
    else
      break;
    std::snprintf(Buffer, sizeof Buffer, "%llX", V);
    String Text = Buffer;
    // For %x, precision is the minimum number of digits: 255 with "%.4x" gives "00FF".
    if (D.Precision > static_cast<int>(Text.size()))
      Text.insert(0, static_cast<std::size_t>(D.Precision) - Text.size(), '0');
    return Text;
  }
  case 'f':
  case 'g':
  case 'e': {
    double V = 0;
    if (const auto* F = std::get_if<double>(&Arg))
      V = *F;
    else if (const auto* I = std::get_if<long long>(&Arg))
      V = static_cast<double>(*I);
    else
      break;
    // Builds "%.*f", "%.*g" or "%.*e" from the kind. Without a precision two digits are used, so
    // "%f" with 3.14159 gives "3.14". Integer arguments are converted to double first.
    const char Spec[] = {'%', '.', '*', D.Kind, 0};
    std::snprintf(Buffer, sizeof Buffer, Spec, D.Precision >= 0 ? D.Precision : 2, V);
    return Buffer;
  }
  default:
    break;
  }
  throw EConvertError(String("Format '%") + D.Kind + "' invalid or incompatible with argument");
}

} // namespace

String FormatArgs(std::string_view Fmt, const std::vector<TVarRec>& Args) {
  String Out;
  std::size_t Next = 0;
  for (std::size_t i = 0; i < Fmt.size(); ++i) {
    if (Fmt[i] != '%') {
      Out += Fmt[i];
      continue;
    }
    if (++i < Fmt.size() && Fmt[i] == '%') {
      Out += '%';
      continue;
    }
    Directive D;
    for (; i < Fmt.size() && (Fmt[i] == '-' || Fmt[i] == '0'); ++i)
      (Fmt[i] == '-' ? D.LeftAlign : D.ZeroPad) = true;
    auto ReadNumber = [&](int& Into) {
      if (i >= Fmt.size() || !std::isdigit(static_cast<unsigned char>(Fmt[i]))) return;
      Into = 0;
      for (; i < Fmt.size() && std::isdigit(static_cast<unsigned char>(Fmt[i])); ++i)
        Into = std::min(Into * 10 + (Fmt[i] - '0'), 1000);
    };
    ReadNumber(D.Width);
    if (i < Fmt.size() && Fmt[i] == '.') {
      ++i;
      D.Precision = 0;
      ReadNumber(D.Precision);
    }
    if (i >= Fmt.size()) throw EConvertError("Format '" + String(Fmt) + "' invalid");
    // Kinds are lowercased, so "%X" and "%D" behave like "%x" and "%d".
    D.Kind = static_cast<char>(std::tolower(static_cast<unsigned char>(Fmt[i])));
    if (Next >= Args.size())
      throw EConvertError("No argument for format '" + String(Fmt.substr(0, i + 1)) + "'");
    Out += Pad(Render(D, Args[Next++]), D);
  }
  return Out;
}

} // namespace detail

String IntToStr(long long Value) {
  return std::to_string(Value);
}

String IntToHex(unsigned long long Value, int Digits) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%0*llX", std::clamp(Digits, 0, 16), Value);
  return Buffer;
}

int StrToInt(const String& S) {
  const String T = Trim(S);
  const char* Begin = T.c_str();
  char* End = nullptr;
  errno = 0;
  long long V = 0;
  // A leading '$' means hexadecimal: "$1F" gives 31.
  if (!T.empty() && T[0] == '$')
    V = std::strtoll(Begin + 1, &End, 16);
  else
    V = std::strtoll(Begin, &End, 10);
  // Rejects empty text, trailing characters ("12a"), a lone "$", and values outside int even when
  // they fit in long long.
  if (T.empty() || *End != 0 || errno == ERANGE || V < INT_MIN || V > INT_MAX ||
      (T[0] == '$' && T.size() == 1))
    throw EConvertError("'" + S + "' is not a valid integer value");
  return static_cast<int>(V);
}

String UpperCase(const String& S) {
  return text::UpperAscii(S);
}

String LowerCase(const String& S) {
  return text::LowerAscii(S);
}

// Compared in place: names are looked up for every property a form description sets.
bool SameText(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return text::UpperAscii(X) == text::UpperAscii(Y);
         });
}

String Trim(const String& S) {
  return String(text::TrimBlanks(S));
}

} // namespace kv
