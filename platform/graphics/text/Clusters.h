#pragma once
// Steps through text by the characters a reader sees (grapheme clusters): a caret, a selection,
// Delete and Backspace, ellipsis and line breaking move by these, never into the middle of one.

#include <cstddef>
#include <string_view>

namespace kv::text {

// The boundary after the cluster that starts at Pos; S.size() at the end.
std::size_t NextClusterBoundary(std::string_view S, std::size_t Pos);

// The boundary before Pos: the start of the cluster that ends at Pos; 0 at the start.
std::size_t PreviousClusterBoundary(std::string_view S, std::size_t Pos);

} // namespace kv::text
