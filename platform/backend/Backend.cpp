// The one place that chooses a backend.
#include "backend/Backend.h"

#include "backend/HeadlessBackend.h"
#include "backend/SdlBackend.h"

#include <cstdlib>
#include <iostream>

namespace kv::backend {

// Window decorations ----------------------------------------------------------------------

Decoration DecorationOf(WindowKind Kind) {
  switch (Kind) {
  case WindowKind::Normal:
    return {4, 18};
  case WindowKind::ToolWindow:
    return {3, 15};
  case WindowKind::SizableToolWindow:
    return {4, 15};
  case WindowKind::Dialog:
    return {3, 18};
  case WindowKind::Popup:
    return {0, 0};
  }
  return {};
}

RECT FrameMarginsOf(WindowKind Kind) {
  const Decoration D = DecorationOf(Kind);
  const int Top = D.Caption ? D.Frame + D.Caption + 1 : D.Frame;
  return RECT{D.Frame, Top, D.Frame, D.Frame};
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

// The choice made by the environment is the user's, not the program's: a KV_BACKEND that names
// no backend, or real windows that cannot open, end the program with the reason on standard
// error and a status of its own (64 and 69, as sysexits.h names a usage error and an unavailable
// service) instead of an exception that nothing in the program expects.
Backend& Current() {
  auto& Instance = Installed();
  if (!Instance) {
    const char* Choice = std::getenv("KV_BACKEND");
    try {
      Instance = CreateBackend(Choice ? Choice : "");
    } catch (const EInvalidOperation& E) {
      const bool Known = Choice != nullptr && std::string_view(Choice) == "sdl";
      std::cout.flush();
      std::cerr << program_invocation_short_name << ": " << E.Message() << std::endl;
      std::_Exit(Known ? ExitBackendUnavailable : ExitBackendUnknown);
    }
  }
  return *Instance;
}

void Install(std::unique_ptr<Backend> Instance) {
  Installed() = std::move(Instance);
}

} // namespace kv::backend
