// Feeds arbitrary bytes to the version functions as a version block.
#include "VersionCheck.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  CheckVersionResource({Data, Size});
  return 0;
}
