// The demo window under a long run of random input, headless: mouse moves, presses, releases,
// the wheel, keys with modifiers and typed text, made one at a time from a seed (nothing is
// kept per event), fed to the message loop as a user would make them. At 10^4, 10^5 and 10^6
// events (or every tenfold step up to the count asked for) it reports the events handled per
// second and the memory in use, which must stay flat once the program has warmed up.
//
//   kvsoak [SEED] [EVENTS]      SEED: a number (by default from the clock); EVENTS: 1000000
//
// Input that would end the program (Escape, Enter, Ctrl+M or Space for the Close button, a
// click on it) is left out until the end; then Escape must close the window and end the run.
// Exit code 0 when the run ended that way, 1 otherwise.
#include "Forms.h"
#include "KVLibrary.h"
#include "Unit1.h"
#include "support/RandomInput.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sys/resource.h>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::EventType;

// The resident memory now, in kilobytes.
long ResidentKb() {
  std::ifstream Status("/proc/self/status");
  for (std::string Line; std::getline(Status, Line);)
    if (Line.rfind("VmRSS:", 0) == 0) return std::atol(Line.c_str() + 6);
  return 0;
}

long PeakKb() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return Usage.ru_maxrss;
}

// The letter after '&' in a caption, in capitals; 0 when there is none.
char Accelerator(const String& Caption) {
  const std::size_t Amp = Caption.find('&');
  if (Amp == String::npos || Amp + 1 >= Caption.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(Caption[Amp + 1])));
}

// True for input that would close the demo window through its Close button: a click on it,
// Escape (it is the cancel button), Enter, Ctrl+M or Space while it is focused (Enter and
// Ctrl+M anywhere when it is the default button), or its accelerator.
bool EndsTheProgram(const Event& E) {
  if (Form1 == nullptr || Screen->ActiveForm() != Form1) return false;
  TKVButton* Close = Form1->KVButton5;
  const char Letter = Accelerator(Close->Caption());
  const bool Focused = Form1->ActiveControl() == Close;
  switch (E.Type) {
  case EventType::KeyDown:
  case EventType::KeyUp: {
    if (E.Key == VK_ESCAPE) return Close->Cancel();
    const bool Enter = E.Key == VK_RETURN || (E.Key == 'M' && E.Modifiers.Ctrl);
    if (Enter && (Focused || Close->Default())) return true;
    if (E.Key == VK_SPACE && Focused) return true;
    return Letter != 0 && E.Key == static_cast<WORD>(Letter);
  }
  case EventType::TextInput:
    return Letter != 0 && std::any_of(E.Text.begin(), E.Text.end(), [&](char C) {
             return std::toupper(static_cast<unsigned char>(C)) == Letter;
           });
  case EventType::MouseDown:
  case EventType::MouseUp: {
    const RECT Window = Application->Backend().WindowBounds(Form1->WindowId());
    const TRect R = Close->RectInForm();
    const POINT P{E.Screen.x - Window.left, E.Screen.y - Window.top};
    return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
  }
  default:
    return false;
  }
}

} // namespace

int main(int argc, char** argv) {
  const std::uint64_t Seed =
      argc > 1
          ? std::strtoull(argv[1], nullptr, 10)
          : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const long long Events = argc > 2 ? std::atoll(argv[2]) : 1000000;
  std::printf("seed %llu, %lld events\n", static_cast<unsigned long long>(Seed), Events);

  setenv("KV_BACKEND", "headless", 1);
  RegisterKVLibrary();
  Application->Initialize();
  long long Faults = 0;
  Application->OnException = [&](TObject*, const std::exception& E) {
    ++Faults;
    std::fprintf(stderr, "exception: %s\n", E.what());
  };
  Application->CreateForm(Form1);

  std::mt19937_64 Random(Seed);
  kv::testing::TRandomInput Input([&] { return static_cast<std::uint8_t>(Random() >> 56); });
  long long Sent = 0;
  long long Report = 10000;
  int Escapes = 0;
  bool GaveUp = false;
  auto Start = std::chrono::steady_clock::now();
  auto Last = Start;
  long long LastSent = 0;
  Application->OnNeedInput = [&] {
    if (Sent >= Events) {
      // The end: buttons the random input left held are let go, then Escape, again until the
      // window has closed (a dialog or a menu takes the first ones).
      if (++Escapes > 100) {
        GaveUp = true;
        return false;
      }
      auto& Backend = Application->Backend();
      if (Escapes == 1)
        for (auto B : {kv::backend::MouseButton::Left, kv::backend::MouseButton::Right,
                       kv::backend::MouseButton::Middle})
          Backend.PushEvent(Event::MouseUp(B, Backend.CursorPos()));
      Backend.PushEvent(Event::KeyDown(VK_ESCAPE));
      Backend.PushEvent(Event::KeyUp(VK_ESCAPE));
      return true;
    }
    Event E = Input.Next();
    while (EndsTheProgram(E))
      E = Input.Next();
    Application->Backend().PushEvent(E);
    if (++Sent == Report || Sent == Events) {
      const auto Now = std::chrono::steady_clock::now();
      const double Seconds = std::chrono::duration<double>(Now - Last).count();
      std::printf("%9lld events: %8.0f events/s, resident %6ld kB, peak %6ld kB, %lld "
                  "exceptions\n",
                  Sent, static_cast<double>(Sent - LastSent) / Seconds, ResidentKb(), PeakKb(),
                  Faults);
      std::fflush(stdout);
      Last = Now;
      LastSent = Sent;
      Report *= 10;
    }
    return true;
  };
  try {
    Application->Run();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "the run failed: %s\n", E.what());
    return 1;
  }
  // Closing the main form ends the loop; running out of Escapes is the other way out.
  const bool Closed = !GaveUp;
  const double Total =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  std::printf("%s after %lld events in %.1f s\n",
              Closed ? "Escape closed the window" : "the window is still open", Sent, Total);
  return Closed ? 0 : 1;
}
