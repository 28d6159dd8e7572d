// Loads the SDL backend module (kvbackend-sdl.so). Places tried in order: the folder named by
// KV_MODULE_DIR in the environment; where this build put it; beside the binary that holds this
// code, as an installation lays it out (a shared library in lib/ with the module in lib/kvlib/, or
// a program in bin/ with it in ../lib/kvlib/), so an installed tree may move; the configured
// installation folder; last the name alone, through the system's library search.
#include "backend/SdlBackend.h"

#include "System.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace kv::backend {

namespace {

std::vector<String> ModuleCandidates() {
  std::vector<String> Paths;
  const String Name = SdlModuleName;
  if (const char* Dir = std::getenv("KV_MODULE_DIR"); Dir != nullptr && *Dir != '\0')
    Paths.push_back(String(Dir) + "/" + Name);
  Paths.emplace_back(KV_SDL_MODULE_BUILD);
  Dl_info Info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleCandidates), &Info) != 0 && Info.dli_fname != nullptr) {
    String Binary = Info.dli_fname;
    const auto Slash = Binary.rfind('/');
    const String Dir = Slash == String::npos ? String(".") : Binary.substr(0, Slash);
    Paths.push_back(Dir + "/kvlib/" + Name);
    Paths.push_back(Dir + "/../" KV_MODULE_INSTALL_DIR "/" + Name);
  }
  Paths.emplace_back(KV_SDL_MODULE_INSTALLED);
  Paths.push_back(Name);
  return Paths;
}

// The module is loaded once and never unloaded: the backend's code lives in it until the end.
// Lazy binding, since a start-up uses a small part of SDL.
SdlModuleCreate LoadSdlModule(String& Error) {
  static SdlModuleCreate Create = nullptr;
  if (Create != nullptr) return Create;
  void* Module = nullptr;
  for (const String& Path : ModuleCandidates()) {
    Module = dlopen(Path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (Module != nullptr) break;
    // The first reason is the telling one: later places are only fallbacks.
    if (Error.empty()) Error = dlerror();
  }
  if (Module == nullptr) return nullptr;
  Error.clear();
  Create = reinterpret_cast<SdlModuleCreate>(dlsym(Module, SdlModuleEntry));
  if (Create == nullptr) Error = Format("%s has no entry point %s", SdlModuleName, SdlModuleEntry);
  return Create;
}

} // namespace

std::unique_ptr<Backend> CreateSdlBackend(SdlRequirement Requirement) {
  // Without a display set, the automatic choice is the headless screen without a word; with
  // one set that does not work, the program says why it draws where nobody sees.
  const auto Refuse = [Requirement](const String& Reason) -> std::unique_ptr<Backend> {
    if (Requirement == SdlRequirement::Required)
      throw EInvalidOperation("The SDL backend cannot start: " + Reason);
    std::cerr << program_invocation_short_name << ": no windows on the display: " << Reason
              << "; drawing on the headless screen instead\n";
    return nullptr;
  };
  const auto Set = [](const char* Name) {
    const char* Value = std::getenv(Name);
    return Value != nullptr && *Value != '\0';
  };
  if (Requirement == SdlRequirement::IfDisplayAvailable && !Set("DISPLAY") &&
      !Set("WAYLAND_DISPLAY"))
    return nullptr;
  String Error;
  const SdlModuleCreate Create = LoadSdlModule(Error);
  if (Create == nullptr) return Refuse(Error);
  char Reason[512] = "";
  Backend* Sdl = Create(SdlModuleInterface, Reason, sizeof Reason);
  if (Sdl == nullptr) return Refuse(Reason);
  return std::unique_ptr<Backend>(Sdl);
}

} // namespace kv::backend
