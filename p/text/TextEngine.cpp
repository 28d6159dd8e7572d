// Placeholder until the FreeType engine arrives: a fixed 7 x 13 cell, nothing drawn.
#include "TextEngine.h"

namespace kv::text {

FontMetrics GetMetrics(const FontSpec&) {
  return FontMetrics{10, 3, 13, 2, 0, 7, 7};
}

int TextWidth(const FontSpec&, std::string_view Utf8) {
  return static_cast<int>(Utf8.size()) * 7;
}

void DrawLine(raster::Surface&, const RECT&, int, int, const FontSpec&, std::string_view,
              std::uint32_t) {}

} // namespace kv::text
