#include "Resources.h"

#include "Ascii.h"

#include <map>

namespace kv {
namespace {

struct TResource {
  std::span<const unsigned char> Data;
  std::string Origin; // the file it was made from, as its build named it; may be empty
};

// A function-local table, so registrations from static initialisers in any order are safe.
std::map<std::string, TResource>& Table() {
  static std::map<std::string, TResource> table;
  return table;
}

std::string Key(std::string_view type, std::string_view name) {
  return text::UpperAscii(type) + '/' + text::UpperAscii(name);
}

} // namespace

void RegisterResource(std::string_view type, std::string_view name, const unsigned char* data,
                      std::size_t size, std::string_view origin) {
  Table()[Key(type, name)] =
      TResource{std::span<const unsigned char>(data, size), std::string(origin)};
}

std::optional<std::span<const unsigned char>> FindResource(std::string_view type,
                                                           std::string_view name) {
  auto it = Table().find(Key(type, name));
  if (it == Table().end()) return std::nullopt;
  return it->second.Data;
}

std::string ResourceOrigin(std::string_view type, std::string_view name) {
  auto it = Table().find(Key(type, name));
  return it == Table().end() ? std::string() : it->second.Origin;
}

} // namespace kv
