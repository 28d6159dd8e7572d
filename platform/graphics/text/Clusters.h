#pragma once
// Steps through text by the characters a reader sees (grapheme clusters): a caret, a selection,
// Delete and Backspace, ellipsis and line breaking move by these, never into the middle of one.

#include <cstddef>
#include <string_view>

namespace kv::text {

// The boundary after the cluster that starts at Pos, by the segmentation rules (Clusters.cpp).
std::size_t NextClusterBoundaryByRules(std::string_view S, std::size_t Pos);

// The boundary after the cluster that starts at Pos; S.size() at the end.
inline std::size_t NextClusterBoundary(std::string_view S, std::size_t Pos) {
  if (Pos >= S.size()) return S.size();
  // Between two ASCII characters there is always a boundary, but inside CR LF: most text
  // takes this step alone.
  const auto Ascii = [S](std::size_t At) { return static_cast<unsigned char>(S[At]) < 0x80; };
  if (Ascii(Pos) && (Pos + 1 == S.size() || (Ascii(Pos + 1) && S[Pos] != '\r'))) return Pos + 1;
  return NextClusterBoundaryByRules(S, Pos);
}

// The boundary before Pos: the start of the cluster that ends at Pos; 0 at the start.
std::size_t PreviousClusterBoundary(std::string_view S, std::size_t Pos);

} // namespace kv::text
