#pragma once
// The screen's resolution as the desktop states it. X11 desktops (GNOME, KDE, Xfce) put their
// text scale in the X resource database as "Xft.dpi"; KV_DPI in the environment overrides
// whatever the window system says, on every backend, so tests and screenshots can ask for any
// scale. Both are text from outside the program and are checked before they are believed.

#include <optional>
#include <string_view>

namespace kv::backend {

// The classic screen: what a resolution falls back to when nothing (or nonsense) is said.
inline constexpr int DefaultPixelsPerInch = 96;
// The resolutions taken seriously: a quarter to ten times the classic screen.
inline constexpr int MinPixelsPerInch = 24;
inline constexpr int MaxPixelsPerInch = 960;
constexpr bool IsPixelsPerInch(int Value) {
  return Value >= MinPixelsPerInch && Value <= MaxPixelsPerInch;
}

// A resolution written as a number ("192", "144.0", " 120 "), rounded to whole pixels per inch;
// nothing for text that is no number or lies outside Min..MaxPixelsPerInch.
std::optional<int> ParsePixelsPerInch(std::string_view Text);

// The value of "Xft.dpi" in the text of an X resource database (lines of "name: value", as
// XResourceManagerString gives them), checked as ParsePixelsPerInch checks; nothing when the
// resource is missing or unusable. The last line that names it wins, as in the database.
std::optional<int> XftDpiOf(std::string_view ResourceDatabase);

// KV_DPI when it is set: its resolution, or DefaultPixelsPerInch with a message on standard
// error when it makes no sense; nothing when it is unset or empty.
std::optional<int> PixelsPerInchFromEnvironment();

} // namespace kv::backend
