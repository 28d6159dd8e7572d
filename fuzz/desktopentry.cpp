// Feeds arbitrary bytes to the desktop entry reader and expands its Exec line for an address,
// as starting the desktop's handler does.
#include "DesktopHandlers.h"

#include <cstdint>
#include <string_view>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  const auto Entry = kv::desktop::ParseDesktopEntry(Text);
  if (!Entry) return 0;
  kv::desktop::TExecFields Fields;
  Fields.Target = "http://example.org/";
  Fields.Icon = Entry->Icon;
  Fields.Name = Entry->Name;
  Fields.Location = "/usr/share/applications/fuzz.desktop";
  kv::desktop::ExpandExec(Entry->Exec, Fields);
  return 0;
}
