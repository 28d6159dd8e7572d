// The demo window's text as every paint draws it: the whole window painted again, and its
// labels measured as AutoSize and word wrap measure them. Captions in one face and a plain
// script take the glyph-after-glyph path, which must cost no more than it did before text in
// other scripts was shaped.
#include "Forms.h"
#include "KVLibrary.h"
#include "StdCtrls.h"
#include "Unit1.h"
#include "raster/DeviceContext.h"
#include "text/DrawText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace kv;

namespace {

TForm1* DemoWindow() {
  static TForm1* const Window = [] {
    setenv("KV_BACKEND", "headless", 1);
    RegisterKVLibrary();
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
    return Form1;
  }();
  return Window;
}

void BM_PaintDemoWindow(benchmark::State& State) {
  TForm1* Window = DemoWindow();
  for (auto _ : State) {
    Window->Invalidate();
    Window->Update();
  }
}
BENCHMARK(BM_PaintDemoWindow);

struct LabelText {
  String Caption;
  text::FontSpec Font;
  int Width;
  UINT Flags;
};

void BM_LayOutDemoLabels(benchmark::State& State) {
  TForm1* Window = DemoWindow();
  std::vector<LabelText> Labels;
  for (int I = 0; I < Window->ComponentCount(); ++I)
    if (auto* L = dynamic_cast<TCustomLabel*>(Window->Components(I)))
      Labels.push_back({L->Caption(), L->Font()->Spec(), L->Width(),
                        DT_CALCRECT | (L->WordWrap() ? UINT(DT_WORDBREAK) : UINT(0))});
  raster::Surface Pixels(8, 8);
  DeviceContext DC = DeviceContext::On(Pixels);
  for (auto _ : State)
    for (const LabelText& L : Labels) {
      DC.Font = L.Font;
      RECT R{0, 0, L.Width, 0};
      benchmark::DoNotOptimize(DrawTextA(&DC, L.Caption.c_str(), -1, &R, L.Flags));
    }
  State.counters["labels"] = static_cast<double>(Labels.size());
}
BENCHMARK(BM_LayOutDemoLabels);

} // namespace

BENCHMARK_MAIN();
