#pragma once
// KVRoutines: the library's exception class and the two routines that reach outside the
// program. GetUrlHandler finds the program the system has registered for an address's scheme
// (the hyperlink label starts it); ReadVersionInfo reads twelve texts of a file's version
// information into a string list (the about dialog reads the running program's). Both are
// stateless.

#include "Classes.h"
#include "System.h"

#include <array>
#include <string_view>

namespace kv {

// The exception the library raises for a file without version information, a failed version
// read and an invalid link address. Like the classic Exception it takes a message, or a format
// string with its arguments.
class KVException : public Exception {
public:
  using Exception::Exception;
  template <class... Args>
  requires(sizeof...(Args) > 0) KVException(std::string_view Fmt, const Args&... Values)
      : Exception(Format(Fmt, Values...)) {}
};

// The keys ReadVersionInfo reads, in the order of its lines: the first ten are the standard
// texts of a version resource, the last two names of the library's own.
inline constexpr std::array<const char*, 12> VersionKeys = {
    "CompanyName",    "FileDescription", "FileVersion",      "InternalName",
    "LegalCopyright", "LegalTrademarks", "OriginalFilename", "ProductName",
    "ProductVersion", "Comments",        "Homepage",         "E-mail"};

// The program registered for the scheme of Url (the text before its first colon, or the whole
// of Url when it has none or starts with one), from the default value of
// HKEY_CLASSES_ROOT\<scheme>\shell\open\command with leading quotes and blanks dropped and
// everything from the next quote on cut off; "" when nothing is registered.
String GetUrlHandler(const String& Url);

// Clears List and fills it with exactly twelve lines, line i holding the value of
// VersionKeys[i] under the file's first translation, or "" where the key is missing. Raises
// KVException when the file has no version information or it cannot be read; a version block
// without a translation entry cannot be read either.
void ReadVersionInfo(const String& FileName, TStrings* List);

} // namespace kv
