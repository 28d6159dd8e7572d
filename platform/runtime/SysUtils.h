#pragma once
// The run-time library's locale settings: the characters numbers are written with. They start
// as the user's locale gives them (LC_ALL, LC_NUMERIC, LANG) and a program may change them at
// any time; whoever formats or checks a number reads them at that moment. And the texts of a
// program or library in the user's language, from gettext's message catalogs.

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

// ---- Texts in the user's language ----
// Text in the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as gettext reads them) from
// the message catalog Domain.mo, or Text itself when the locale is C or POSIX, or no catalog has
// it. Catalogs are looked for as FOLDER/LANGUAGE/LC_MESSAGES/DOMAIN.mo, in the folders a program
// names with AddCatalogFolder (the last named first), then in $KV_LOCALE_DIR, then where the
// library's build and installation put theirs.
String TranslatedText(const String& Domain, const char* Text);
void AddCatalogFolder(const String& Folder);

} // namespace kv
