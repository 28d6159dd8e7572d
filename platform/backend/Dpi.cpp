/*
 * Turns resolution text from outside the program into whole pixels per inch, or into nothing when
 * the text cannot be trusted. ParsePixelsPerInch does all the checking, and the two readers go
 * through it. XftDpiOf pulls the Xft.dpi value out of resource database text.
 * PixelsPerInchFromEnvironment reads KV_DPI.
 */
#include "backend/Dpi.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kv::backend {

namespace {

constexpr std::string_view Blanks = " \t\r\n";

// Returns an empty view when the text is all blanks; " 120 \n" becomes "120".
std::string_view Trimmed(std::string_view Text) {
  const auto First = Text.find_first_not_of(Blanks);
  if (First == std::string_view::npos) return {};
  const auto Last = Text.find_last_not_of(Blanks);
  return Text.substr(First, Last - First + 1);
}

} // namespace

std::optional<int> ParsePixelsPerInch(std::string_view Text) {
  Text = Trimmed(Text);
  // Digits with at most one decimal point and nothing else: strtod alone would also take
  // "inf", "nan", hexadecimal and exponents, which no desktop writes.
  if (Text.empty() || Text.size() > 16) return std::nullopt;
  // A second point ends the scan, so "1.2.3" is refused. A lone "." passes this loop and is
  // refused by the Digit check.
  bool Point = false, Digit = false;
  for (const char C : Text) {
    if (C >= '0' && C <= '9')
      Digit = true;
    else if (C == '.' && !Point)
      Point = true;
    else
      return std::nullopt;
  }
  if (!Digit) return std::nullopt;
  // The copy supplies the terminating null that strtod needs and a string_view lacks.
  const double Value = std::strtod(std::string(Text).c_str(), nullptr);
  // Rounds halves up: 143.5 becomes 144, and 23.5 becomes 24, which is accepted.
  const double Rounded = std::floor(Value + 0.5);
  if (!(Rounded >= MinPixelsPerInch && Rounded <= MaxPixelsPerInch)) return std::nullopt;
  // The range is checked on the double, so the conversion cannot overflow.
  return static_cast<int>(Rounded);
}

std::optional<int> XftDpiOf(std::string_view ResourceDatabase) {
  constexpr std::string_view Name = "Xft.dpi";
  std::optional<int> Found;
  while (!ResourceDatabase.empty()) {
    const auto End = ResourceDatabase.find('\n');
    const std::string_view Line = ResourceDatabase.substr(0, End);
    ResourceDatabase =
        End == std::string_view::npos ? std::string_view{} : ResourceDatabase.substr(End + 1);
    const auto Colon = Line.find(':');
    // An unusable later Xft.dpi line still overwrites Found with nothing, since each named line
    // replaces the previous result.
    if (Colon == std::string_view::npos || Trimmed(Line.substr(0, Colon)) != Name) continue;
    Found = ParsePixelsPerInch(Line.substr(Colon + 1));
  }
  return Found;
}

std::optional<int> PixelsPerInchFromEnvironment() {
  const char* Text = std::getenv("KV_DPI");
  if (Text == nullptr || *Text == '\0') return std::nullopt;
  if (auto Value = ParsePixelsPerInch(Text)) return Value;
  // %.40s caps how much of an overlong value is echoed.
  std::fprintf(stderr, "KV_DPI=%.40s is not a resolution from %d to %d; using %d\n", Text,
               MinPixelsPerInch, MaxPixelsPerInch, DefaultPixelsPerInch);
  return DefaultPixelsPerInch;
}

} // namespace kv::backend
