// The screen resolution readers (backend/Dpi.h) on arbitrary text: KV_DPI and the X resource
// database come from outside the program. Whatever they say, a resolution that comes out lies in
// the usable range, and a database that names Xft.dpi once answers as its value alone does.
#include "backend/Dpi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void MustBeUsable(const std::optional<int>& Dpi) {
  if (Dpi && !kv::backend::IsPixelsPerInch(*Dpi)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  const std::optional<int> Value = kv::backend::ParsePixelsPerInch(Text);
  MustBeUsable(Value);
  MustBeUsable(kv::backend::XftDpiOf(Text));
  // One line naming the resource gives what the value alone gives.
  if (Text.find('\n') == std::string_view::npos &&
      kv::backend::XftDpiOf("Xft.dpi:" + std::string(Text)) != Value)
    __builtin_trap();
  return 0;
}
