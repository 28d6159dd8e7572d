// Feeds arbitrary bytes to the ELF reader as a program file, and whatever version section it
// finds to the version functions. Any crash, sanitizer report, hang or a section read beyond the
// 64 KiB bound is a finding.
#include "VersionCheck.h"
#include "VersionFile.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const auto Resource = kv::version::ReadELFVersionSection(kv::TMemorySource({Data, Size}));
  if (Resource) CheckVersionResource(*Resource);
  return 0;
}
