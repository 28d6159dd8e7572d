#pragma once
// The SDL2 backend: one SDL window per top-level window, drawn through its window surface.

#include "Backend.h"

namespace kv::backend {

enum class SdlRequirement : std::uint8_t {
  Required,           // no display or a failing SDL raises EInvalidOperation with SDL's reason
  IfDisplayAvailable, // no display or a failing SDL gives nullptr
};

std::unique_ptr<Backend> CreateSdlBackend(SdlRequirement Requirement);

// Gives a window of the SDL backend the picture the window system shows for it (title bar, task
// bar); pixels of the colour Transparent are left out. Other backends draw no decoration, so
// for their windows this does nothing.
void SetSdlWindowIcon(Backend& B, WindowId Window, const raster::Surface& Image,
                      raster::Pixel Transparent);

} // namespace kv::backend
