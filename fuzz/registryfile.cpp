// Feeds arbitrary bytes to the registry export reader and asks the hive what the library asks.
#include "RegistryFile.h"

#include <cstdint>
#include <string_view>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const auto Hive =
      kv::registry::THive::Parse(std::string_view(reinterpret_cast<const char*>(Data), Size));
  for (const char* Key : {"HKEY_CLASSES_ROOT\\http\\shell\\open\\command",
                          "HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command", "HKEY_CLASSES_ROOT"})
    if (Hive.HasKey(Key)) Hive.Value(Key, "");
  return 0;
}
