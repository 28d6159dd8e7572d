// The one place that chooses a backend, and the loading of the SDL backend module.
#include "Backend.h"

#include "HeadlessBackend.h"
#include "SdlBackend.h"

#include <dlfcn.h>

#include <cstdlib>

namespace kv::backend {

// The SDL module ----------------------------------------------------------------------------

namespace {

// The module is loaded once and never unloaded: the backend's code lives in it until the end.
// Lazy binding, since a start-up uses a small part of SDL.
SdlModuleCreate LoadSdlModule(String& Error) {
  static SdlModuleCreate Create = nullptr;
  if (Create != nullptr) return Create;
  void* Module = dlopen(KV_SDL_MODULE, RTLD_LAZY | RTLD_LOCAL);
  if (Module == nullptr) {
    Error = dlerror();
    // Not where the build put it: the system's library search (LD_LIBRARY_PATH) may know it.
    Module = dlopen(SdlModuleName, RTLD_LAZY | RTLD_LOCAL);
    if (Module == nullptr) return nullptr;
  }
  Create = reinterpret_cast<SdlModuleCreate>(dlsym(Module, SdlModuleEntry));
  if (Create == nullptr) Error = Format("%s has no entry point %s", KV_SDL_MODULE, SdlModuleEntry);
  return Create;
}

} // namespace

std::unique_ptr<Backend> CreateSdlBackend(SdlRequirement Requirement) {
  const auto Refuse = [Requirement](const String& Reason) -> std::unique_ptr<Backend> {
    if (Requirement == SdlRequirement::Required)
      throw EInvalidOperation("The SDL backend cannot start: " + Reason);
    return nullptr;
  };
  if (Requirement == SdlRequirement::IfDisplayAvailable && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY"))
    return Refuse("no display is set");
  String Error;
  const SdlModuleCreate Create = LoadSdlModule(Error);
  if (Create == nullptr) return Refuse(Error);
  char Reason[512] = "";
  Backend* Sdl = Create(SdlModuleInterface, Reason, sizeof Reason);
  if (Sdl == nullptr) return Refuse(Reason);
  return std::unique_ptr<Backend>(Sdl);
}

// The choice --------------------------------------------------------------------------------

namespace {

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> Instance;
  return Instance;
}

} // namespace

std::unique_ptr<Backend> CreateBackend(std::string_view Choice) {
  if (Choice == "headless") return std::make_unique<HeadlessBackend>();
  if (Choice == "sdl") return CreateSdlBackend(SdlRequirement::Required);
  if (!Choice.empty())
    throw EInvalidOperation(
        Format("KV_BACKEND must be \"sdl\" or \"headless\", not \"%s\"", String(Choice)));
  if (auto Sdl = CreateSdlBackend(SdlRequirement::IfDisplayAvailable)) return Sdl;
  return std::make_unique<HeadlessBackend>();
}

Backend& Current() {
  auto& Instance = Installed();
  if (!Instance) {
    const char* Choice = std::getenv("KV_BACKEND");
    Instance = CreateBackend(Choice ? Choice : "");
  }
  return *Instance;
}

void Install(std::unique_ptr<Backend> Instance) {
  Installed() = std::move(Instance);
}

} // namespace kv::backend
