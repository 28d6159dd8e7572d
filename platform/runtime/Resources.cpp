#include "Resources.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kv {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// A function-local table, so registrations from static initialisers in any order are safe.
std::map<std::string, std::span<const unsigned char>>& Table() {
  static std::map<std::string, std::span<const unsigned char>> table;
  return table;
}

std::string Key(std::string_view type, std::string_view name) {
  return Upper(type) + '/' + Upper(name);
}

} // namespace

void RegisterResource(std::string_view type, std::string_view name, const unsigned char* data,
                      std::size_t size) {
  Table()[Key(type, name)] = std::span<const unsigned char>(data, size);
}

std::optional<std::span<const unsigned char>> FindResource(std::string_view type,
                                                           std::string_view name) {
  auto it = Table().find(Key(type, name));
  if (it == Table().end()) return std::nullopt;
  return it->second;
}

} // namespace kv
