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
  bool Hidden = false;
};

// Reads the "[Desktop Entry]" group of a desktop entry file's text.
std::optional<TDesktopEntry> ParseDesktopEntry(std::string_view Text);

// Splits an Exec line into its arguments: blanks separate them, double quotes group them, and
// inside quotes a backslash keeps the next '"', '`', '$' or '\'. Nothing when a quote is not
// closed.
std::optional<std::vector<std::string>> SplitExec(std::string_view Exec);

// The command line the classic registry would store for an Exec line's arguments: each
// argument in double quotes, the address field codes (%u, %U, %f, %F) as "%1", "%%" as "%",
// the other field codes left out. The program is given by its full path where the search path
// finds it.
std::string ClassicCommandLine(const std::vector<std::string>& Arguments);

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

// The command line the desktop starts for addresses of Scheme ("http", "mailto"): the default
// handler of x-scheme-handler/<scheme>, in the classic registry's form.
std::optional<std::string> SchemeHandlerCommand(const TDesktopPlaces& Places,
                                                std::string_view Scheme);

} // namespace kv::desktop
