// The script parser with arbitrary text: scripts are files anyone may write. A script either
// parses or is refused with a message that names its line and holds no raw control bytes.
#include "ScriptCommands.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  try {
    for (const kv::script::TCommand& C : kv::script::ParseScript(Text))
      if (C.Line < 1) std::abort();
  } catch (const kv::script::EScriptError& E) {
    if (E.ExitCode() != kv::script::ecScriptError || !E.Message().starts_with("Script line "))
      std::abort();
    for (const char C : E.Message())
      if (static_cast<unsigned char>(C) < 0x20) {
        std::fprintf(stderr, "raw control byte in: %s\n", E.Message().c_str());
        std::abort();
      }
  }
  // Key names alone, as a KEYS word.
  kv::script::ParseKeys(Text);
  return 0;
}
