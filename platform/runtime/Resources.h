#pragma once
// Resources compiled into the binary: form descriptions and bitmaps, found by type and name.
// The build registers each embedded file before main() runs (cmake/KVResources.cmake).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kv {

// Registers one resource. Names are compared without regard to case; a second registration of
// the same type and name replaces the first. Origin names the file the resource was made from
// ("MainForm.dfm"), for messages about its contents.
void RegisterResource(std::string_view type, std::string_view name, const unsigned char* data,
                      std::size_t size, std::string_view origin = {});

// The bytes of a resource, or nothing when there is no such resource.
std::optional<std::span<const unsigned char>> FindResource(std::string_view type,
                                                           std::string_view name);
// The file a resource was made from; empty when its registration named none or there is none.
std::string ResourceOrigin(std::string_view type, std::string_view name);

struct ResourceRegistration {
  ResourceRegistration(const char* type, const char* name, const unsigned char* data,
                       std::size_t size, const char* origin = "") {
    RegisterResource(type, name, data, size, origin);
  }
};

} // namespace kv
