// The form designer's paste: any text on the clipboard is read as components into the designed
// form, headless. A text that cannot be read raises its error and leaves the form as it was;
// one that can is pasted, and undo takes the form back, so every input starts from the same
// form.
#include "DesignSurface.h"
#include "KVLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kv;

namespace {

kv::designer::TDesignSurface& Surface() {
  static kv::designer::TDesignSurface* Designed = [] {
    setenv("KV_BACKEND", "headless", 1);
    RegisterKVLibrary();
    Application->Initialize();
    auto* S = new kv::designer::TDesignSurface();
    S->NewForm();
    // A panel to paste into as well as the form.
    S->Place("TPanel", nullptr, Rect(8, 8, 200, 100));
    return S;
  }();
  return *Designed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  auto& S = Surface();
  // The first byte chooses where to paste: the form or the panel.
  if (Size > 0 && (Data[0] & 1) != 0)
    S.SelectOnly(S.Form()->FindComponent("Panel1"));
  else
    S.SelectOnly(nullptr);
  const String Text(reinterpret_cast<const char*>(Data) + (Size > 0 ? 1 : 0),
                    Size > 0 ? Size - 1 : 0);
  try {
    S.PasteText(Text);
    S.Undo();
  } catch (const Exception&) {
  }
  return 0;
}
