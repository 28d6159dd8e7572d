#pragma once
// What the text engine needs to know of a font: the face name as the library writes it, the
// height in the classic convention, and the style.

#include <string>

namespace kv::text {

struct FontSpec {
  std::string Name = "MS Sans Serif";
  // Negative: the character height in pixels (cell height minus internal leading).
  // Positive: the cell height in pixels. Zero: the default height.
  int Height = -11;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

} // namespace kv::text
