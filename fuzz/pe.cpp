// Feeds arbitrary bytes to the PE reader as a program file, and whatever version resource it
// finds to the version functions. Any crash, sanitizer report, hang or a resource beyond the
// 64 KiB bound is a finding.
#include "VersionCheck.h"
#include "VersionFile.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const auto Resource = kv::version::ReadPEVersionResource(kv::TMemorySource({Data, Size}));
  if (Resource) CheckVersionResource(*Resource);
  return 0;
}
