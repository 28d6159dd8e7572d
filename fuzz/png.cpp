// ReadPng on arbitrary bytes: tests compare screenshots that may be damaged or replaced, and a
// bad file must end in EInOutError, never in a crash or a huge allocation.
#include "raster/Png.h"

#include <cstddef>
#include <cstdint>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  try {
    const kv::raster::Surface Image = kv::raster::ReadPngFromMemory(Data, Size, "fuzz");
    if (Image.Pixels.size() != static_cast<std::size_t>(Image.Width) * Image.Height)
      __builtin_trap();
  } catch (const kv::EInOutError&) {
  }
  return 0;
}
