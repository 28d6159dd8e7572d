#pragma once
// Message catalogs as gettext's tools make them (msgfmt's .mo files), and the choice of the
// user's languages from the environment by the rules gettext follows. A catalog maps a text as
// the program writes it to the text in one language; texts without an entry stay as written.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::catalog {

// The entries of a .mo file: original text to translated text. Nothing for anything that is not
// a well-formed catalog (wrong magic number, a table or a string outside the file, a string
// without its terminating zero). Entries with plural forms give their first form; the header
// entry (the empty original) is left out.
std::optional<std::map<std::string, std::string>> ParseMoFile(std::span<const std::uint8_t> Bytes);

// The names to look for catalogs under, best first, from the environment as Get reads it
// (nullptr or "" for unset): the locale for messages is LC_ALL, else LC_MESSAGES, else LANG; a
// C or POSIX locale, or none, asks for the texts as written (an empty list). Otherwise LANGUAGE,
// when set, lists the languages (separated by colons), else the locale's name does. Each name
// "ll_CC.codeset@modifier" gives "ll_CC@modifier", "ll_CC", "ll@modifier" and "ll".
std::vector<std::string> CatalogLanguages(const std::function<const char*(const char*)>& Get);

} // namespace kv::catalog
