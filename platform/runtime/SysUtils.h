#pragma once
// The run-time library's locale settings: the characters numbers are written with. They start
// as the user's locale gives them (LC_ALL, LC_NUMERIC, LANG) and a program may change them at
// any time; whoever formats or checks a number reads them at that moment.

#include "System.h"

namespace kv {

// The decimal separator of the user's locale when the program started, '.' when the locale gives
// none, and whatever code assigned since.
extern char DecimalSeparator;
// The thousands separator, read the same way; 0 when the locale groups no digits.
extern char ThousandSeparator;

// Reads both separators again from the user's locale environment.
void GetLocaleFormatSettings();

// The decimal separator that the named locale ("de_DE.UTF-8"; "" for the user's environment)
// writes numbers with; '.' when the locale is unknown or its separator is not one byte.
char LocaleDecimalSeparator(const char* LocaleName);

} // namespace kv
