// Stands in for the SDL2 backend in a build without it (KV_WITH_SDL=OFF): every window is on the
// headless screen, and asking for real windows by name says why there are none.
#include "backend/SdlBackend.h"

#include "System.h"

namespace kv::backend {

std::unique_ptr<Backend> CreateSdlBackend(SdlRequirement Requirement) {
  if (Requirement == SdlRequirement::Required)
    throw EInvalidOperation("This build has no SDL2 windows (it was configured with "
                            "KV_WITH_SDL=OFF); use KV_BACKEND=headless");
  return nullptr;
}

} // namespace kv::backend
