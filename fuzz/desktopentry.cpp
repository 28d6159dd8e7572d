// Feeds arbitrary bytes to the desktop entry reader, splits its Exec line and writes the
// classic command line, as the registry does for a URL handler.
#include "DesktopHandlers.h"

#include <cstdint>
#include <string_view>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  const auto Entry = kv::desktop::ParseDesktopEntry(Text);
  // The bytes as an Exec line of their own too, so quoting is reached without a valid entry.
  for (const std::string_view Exec : {Entry ? std::string_view(Entry->Exec) : Text, Text})
    if (const auto Arguments = kv::desktop::SplitExec(Exec); Arguments && Arguments->size() < 64)
      kv::desktop::ClassicCommandLine(*Arguments);
  return 0;
}
