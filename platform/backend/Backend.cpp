// The one place that chooses a backend.
#include "backend/Backend.h"

#include "backend/HeadlessBackend.h"
#include "backend/SdlBackend.h"

#include <cstdlib>

namespace kv::backend {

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
