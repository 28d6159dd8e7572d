#pragma once
// The SDL2 backend: one SDL window per top-level window, drawn through its window surface.

#include "Backend.h"

namespace kv::backend {

enum class SdlRequirement : std::uint8_t {
  Required,           // no display or a failing SDL raises EInvalidOperation with SDL's reason
  IfDisplayAvailable, // no display or a failing SDL gives nullptr
};

std::unique_ptr<Backend> CreateSdlBackend(SdlRequirement Requirement);

} // namespace kv::backend
