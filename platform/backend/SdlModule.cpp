// Loads the SDL backend module (kvbackend-sdl.so). Places tried in order:
// - the folder named by KV_MODULE_DIR in the environment;
// - beside the binary that holds this code, as an installation lays it out (a shared library in
//   lib/ with the module in lib/kvlib/, or a program in bin/ with it in ../lib/kvlib/), so an
//   installed tree may move;
// - the folders of the program's library search path, then the name alone: a program built
//   against an installation carries that installation's module folder in its run path (the
//   CMake package and the pkg-config file add it), wherever the prefix is and whether the
//   library is static or shared;
// - where this build put it, then the configured installation folder.
#include "backend/SdlBackend.h"

#include "System.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace kv::backend {

namespace {

// The folders the program's own library search goes through (its run path, LD_LIBRARY_PATH,
// the system's), asked of the dynamic linker for the main program. They are tried by full path:
// a bare name given to dlopen is searched with the run path of the caller, which is not the
// program when something (a sanitizer's runtime, say) wraps dlopen.
std::vector<String> ProgramSearchPath() {
  std::vector<String> Dirs;
  void* Self = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
  if (Self == nullptr) return Dirs;
  Dl_serinfo Size{};
  if (dlinfo(Self, RTLD_DI_SERINFOSIZE, &Size) == 0 && Size.dls_size >= sizeof(Dl_serinfo)) {
    const std::unique_ptr<Dl_serinfo, decltype(&std::free)> Info(
        static_cast<Dl_serinfo*>(std::malloc(Size.dls_size)), &std::free);
    if (Info != nullptr) {
      *Info = Size;
      if (dlinfo(Self, RTLD_DI_SERINFO, Info.get()) == 0)
        for (unsigned I = 0; I < Info->dls_cnt; ++I)
          if (const char* Name = Info->dls_serpath[I].dls_name; Name != nullptr && *Name != '\0')
            Dirs.emplace_back(Name);
    }
  }
  dlclose(Self);
  return Dirs;
}

std::vector<String> ModuleCandidates() {
  std::vector<String> Paths;
  const String Name = SdlModuleName;
  if (const char* Dir = std::getenv("KV_MODULE_DIR"); Dir != nullptr && *Dir != '\0')
    Paths.push_back(String(Dir) + "/" + Name);
  Dl_info Info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleCandidates), &Info) != 0 && Info.dli_fname != nullptr) {
    String Binary = Info.dli_fname;
    const auto Slash = Binary.rfind('/');
    const String Dir = Slash == String::npos ? String(".") : Binary.substr(0, Slash);
    Paths.push_back(Dir + "/kvlib/" + Name);
    Paths.push_back(Dir + "/../" KV_MODULE_INSTALL_DIR "/" + Name);
  }
  for (const String& Dir : ProgramSearchPath())
    Paths.push_back(Dir + "/" + Name);
  Paths.push_back(Name);
  Paths.emplace_back(KV_SDL_MODULE_BUILD);
  Paths.emplace_back(KV_SDL_MODULE_INSTALLED);
  return Paths;
}

// The module is loaded once and never unloaded: the backend's code lives in it until the end.
// Lazy binding, since a start-up uses a small part of SDL. When no place holds a loadable
// module, the reason given is that of a file that exists but would not load (a missing SDL2,
// a module of another build), else the list of places looked in.
SdlModuleCreate LoadSdlModule(String& Error) {
  static SdlModuleCreate Create = nullptr;
  if (Create != nullptr) return Create;
  void* Module = nullptr;
  String Looked;
  for (const String& Path : ModuleCandidates()) {
    Module = dlopen(Path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (Module != nullptr) break;
    const char* Reason = dlerror();
    const bool Exists = Path.find('/') != String::npos && access(Path.c_str(), F_OK) == 0;
    if (Exists && Error.empty() && Reason != nullptr) Error = Reason;
    if (Path.find('/') != String::npos) {
      if (!Looked.empty()) Looked += ", ";
      Looked += Path.substr(0, Path.rfind('/'));
    }
  }
  if (Module == nullptr) {
    if (Error.empty())
      Error = Format("%s is in none of %s, nor in the program's library path (set KV_MODULE_DIR "
                     "to the folder that holds it)",
                     SdlModuleName, Looked);
    return nullptr;
  }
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
