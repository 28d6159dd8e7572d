#pragma once
// The desktop's choice of program for a kind of data, by the freedesktop.org rules that
// "xdg-mime query default" follows: the MIME association lists (mimeapps.list) in the user's
// and the system's configuration and data folders, then the caches of what each installed
// program says it handles (mimeinfo.cache), each naming desktop entries whose Exec line says how
// the program is started. Files are read bounded, and what they say is checked: an entry name
// is never a path, and a broken entry is simply not a handler.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::desktop {

// The keys of a desktop entry's "[Desktop Entry]" group that matter here, unescaped.
struct TDesktopEntry {
  std::string Type;
  std::string Exec;
  std::string Name; // for the %c field code
  std::string Icon; // for the %i field code
  bool Hidden = false;
};

// Reads the "[Desktop Entry]" group of a desktop entry file's text.
std::optional<TDesktopEntry> ParseDesktopEntry(std::string_view Text);

// What an Exec line's field codes stand for when its program is started.
struct TExecFields {
  // The address or file to open: %u, %f, %U and %F stand for it, as one argument; nothing
  // when the program is started without one.
  std::optional<std::string> Target;
  std::string Icon;     // %i: "--icon" and this, two arguments (none when empty)
  std::string Name;     // %c
  std::string Location; // %k: the desktop entry's file
};

// The argument vector an Exec line stands for, by the desktop entry rules: blanks (spaces,
// tabs) separate arguments; double quotes group them, and inside them a backslash keeps the
// next '"', '`', '$' or '' (any other backslash stays as it is); then the field codes are
// expanded in each argument: "%%" is '%'; %u, %f stand for the target inside their argument,
// %U, %F (only as an argument of their own) for the target as a list of one; an argument that
// is one of them alone is left out without a target; %i is two arguments, %c and %k are text;
// the deprecated %d %D %n %N %v %m stand for nothing. The first argument is the program as
// written (a name or an absolute path), never touched by a field code.
//
// Nothing for a line the rules do not allow, rather than a guess: a quote that is not closed,
// a single quote or a backslash outside double quotes (a shell would read them differently),
// another control character outside quotes, an unknown field code or a '%' at the end, %U,
// %F or %i inside a longer argument, more than one of %u %U %f %F, a program that is not a
// name or an absolute path or contains '=', and a zero byte anywhere (in the fields too).
std::optional<std::vector<std::string>> ExpandExec(std::string_view Exec,
                                                   const TExecFields& Fields);

// The folders the rules search, in their order, from the environment (XDG_CONFIG_HOME,
// XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_DATA_DIRS, HOME, XDG_CURRENT_DESKTOP) with the standard
// defaults.
struct TDesktopPlaces {
  std::vector<std::string> ConfigDirs; // user's first
  std::vector<std::string> DataDirs;   // user's first
  std::vector<std::string> Desktops;   // lower case, preferred first
  static TDesktopPlaces FromEnvironment();
};

// The desktop entry id ("firefox-esr.desktop") chosen for MimeType, when an installed one is.
std::optional<std::string> DefaultApplication(const TDesktopPlaces& Places,
                                              std::string_view MimeType);
// The file of an installed desktop entry id: "applications/<id>" below a data folder, where a
// "-" of the id may also stand for a subfolder.
std::optional<std::string> FindDesktopEntry(const TDesktopPlaces& Places, std::string_view Id);

// The command line the desktop's handler for addresses of Scheme ("http", "mailto") is
// registered with, in the classic registry's form: the handler's desktop entry file in quotes,
// then "%1" for the address ("/usr/share/applications/firefox-esr.desktop" "%1"). Starting
// that file (LaunchCommand) expands its Exec line with the address, so the whole argument
// vector the entry asks for is kept however the command line is cut to its program part.
// Nothing when no installed entry handles the scheme, or its file's name cannot stand in a
// quoted command line.
std::optional<std::string> SchemeHandlerCommand(const TDesktopPlaces& Places,
                                                std::string_view Scheme);

// Whether Path names an installed desktop entry: a ".desktop" file below the "applications"
// folder of one of the data folders, by a path without "." or ".." parts.
bool IsInstalledEntryFile(const TDesktopPlaces& Places, std::string_view Path);

// The argument vector that starts the installed desktop entry File for Target (none: without
// one): its Exec line expanded, the program given by the path the search finds. Nothing when
// the file is no installed entry of an application that can be started (hidden, another type,
// an Exec line the rules refuse, a program that is not there).
std::optional<std::vector<std::string>> LaunchCommand(const TDesktopPlaces& Places,
                                                      const std::string& File,
                                                      const std::optional<std::string>& Target);

} // namespace kv::desktop
