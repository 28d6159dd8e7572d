// The demo window under random input, headless: the fuzzer's bytes become mouse moves, presses,
// releases, double clicks, the wheel, keys with modifiers and typed text (RandomInput.h), fed
// to the message loop as a user would make them, nested loops of dialogs and menus included.
// Every input starts from a fresh window, so a finding replays alone.
#include "Forms.h"
#include "KVLibrary.h"
#include "Unit1.h"
#include "support/RandomInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kv;

namespace {

void Setup() {
  static const bool Ready = [] {
    setenv("KV_BACKEND", "headless", 1);
    RegisterKVLibrary();
    Application->Initialize();
    // A failing handler is part of what is tried; the loop goes on as it does for a user.
    Application->OnException = [](TObject*, const std::exception&) {};
    return true;
  }();
  (void)Ready;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  Setup();
  std::size_t Pos = 0;
  kv::testing::TRandomInput Input([&]() -> std::uint8_t { return Pos < Size ? Data[Pos++] : 0; });
  auto* Form = NewForm<TForm1>(Application);
  Form->Show();
  // Each time a loop (the main one, a dialog's, a menu's) has handled its input, one more
  // event; once the bytes are used up, the loops end (a waiting dialog's with an error).
  Application->OnNeedInput = [&] {
    if (Pos >= Size) return false;
    Application->Backend().PushEvent(Input.Next());
    return true;
  };
  try {
    Application->Run();
  } catch (const std::exception&) {
  }
  Application->OnNeedInput = nullptr;
  delete Form;
  // Forms a dialog left behind go too, so the next input starts from the same screen.
  while (Screen->FormCount() > 0)
    delete Screen->Forms(0);
  return 0;
}
