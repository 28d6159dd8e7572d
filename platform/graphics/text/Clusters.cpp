#include "text/Clusters.h"

#include "text/Utf8.h"

namespace kv::text {

std::size_t NextClusterBoundary(std::string_view S, std::size_t Pos) {
  if (Pos >= S.size()) return S.size();
  return Pos + CodePointLength(S, Pos);
}

std::size_t PreviousClusterBoundary(std::string_view S, std::size_t Pos) {
  if (Pos == 0) return 0;
  if (Pos > S.size()) Pos = S.size();
  return PreviousCodePointStart(S, Pos);
}

} // namespace kv::text
