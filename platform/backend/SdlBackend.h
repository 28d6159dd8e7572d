#pragma once
// The SDL2 backend: one SDL window per top-level window, drawn through its window surface.
//
// It lives in a module of its own (kvbackend-sdl.so), loaded when a program first needs a
// window system, so a program that runs headless maps none of SDL's libraries. Where it is
// looked for is said in SdlModule.cpp: the installation the program was built against comes
// before the build folder. It is built from SdlBackend.cpp, SdlX11.cpp, EventQueue.cpp and Dpi.cpp
// alone and needs nothing from the program that loads it.

#include "backend/Backend.h"

#include <cstddef>

namespace kv::backend {

enum class SdlRequirement : std::uint8_t {
  Required,           // no display or a failing SDL raises EInvalidOperation with the reason
  IfDisplayAvailable, // no display or a failing SDL gives nullptr
};

// Loads the module on first use and makes the backend.
std::unique_ptr<Backend> CreateSdlBackend(SdlRequirement Requirement);

// The module's contract. Its one entry point, found by name, makes the backend or writes why it
// cannot (SDL's reason, or an interface that does not match) into Error and gives nullptr.
// Interface names the Backend and Event layout the caller was built with: it changes with them,
// so a module from another build is refused instead of misread.
inline constexpr const char* SdlModuleName = "kvbackend-sdl.so";
inline constexpr const char* SdlModuleEntry = "kv_create_sdl_backend";
inline constexpr unsigned SdlModuleInterface =
    1u << 24 | static_cast<unsigned>(sizeof(Backend)) << 12 | static_cast<unsigned>(sizeof(Event));
using SdlModuleCreate = Backend* (*)(unsigned Interface, char* Error, std::size_t ErrorSize);

} // namespace kv::backend
