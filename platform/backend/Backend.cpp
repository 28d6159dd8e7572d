// The one place that chooses a backend.
#include "backend/Backend.h"

#include "backend/HeadlessBackend.h"
#include "backend/SdlBackend.h"

#include <cstdlib>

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
