// Feeds arbitrary bytes to the message catalog reader and looks up what the library looks up.
#include "MessageCatalog.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (const auto Entries = kv::catalog::ParseMoFile(std::span(Data, Size))) {
    const auto It = Entries->find("Suchen");
    if (It != Entries->end() && It->second.size() > Size) __builtin_trap();
  }
  return 0;
}
