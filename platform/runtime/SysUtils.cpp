// Locale settings. The separators are read through a locale object of their own instead of
// setlocale, so the C library's formatting (and the form writer's numbers) stay in the "C"
// locale whatever the user has chosen.

#include "SysUtils.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace kv {

namespace {

// One item of the named locale's numeric category, if it is a single byte; Fallback otherwise.
char NumericItem(const char* LocaleName, nl_item Item, char Fallback) {
  const locale_t Locale = newlocale(LC_NUMERIC_MASK, LocaleName ? LocaleName : "", locale_t{});
  if (Locale == locale_t{}) return Fallback;
  const char* Value = nl_langinfo_l(Item, Locale);
  const char Result = Value != nullptr && std::strlen(Value) == 1 ? Value[0] : Fallback;
  freelocale(Locale);
  return Result;
}

} // namespace

char DecimalSeparator = '.';
char ThousandSeparator = ',';

char LocaleDecimalSeparator(const char* LocaleName) {
  return NumericItem(LocaleName, RADIXCHAR, '.');
}

void GetLocaleFormatSettings() {
  DecimalSeparator = LocaleDecimalSeparator("");
  ThousandSeparator = NumericItem("", THOUSEP, 0);
}

namespace {

// The settings are there before main runs, as the classic run-time library has them when a
// program's first unit initialises.
const bool Initialised = [] {
  GetLocaleFormatSettings();
  return true;
}();

} // namespace

} // namespace kv
