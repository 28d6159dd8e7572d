// Painting the whole demo window headless at 96 dpi and at the device scales of 192 and 288 dpi:
// the price of drawing every figure as squares of device pixels and the text at twice or three
// times its height. Each iteration repaints everything (a paint the size of the window).
#include "Forms.h"
#include "Unit1.h"
#include "raster/Surface.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace kv;

namespace {

void DemoPaint(benchmark::State& State) {
  setenv("KV_BACKEND", "headless", 1);
  Screen->SetPixelsPerInch(static_cast<int>(State.range(0)));
  TForm1* Demo = nullptr;
  Application->CreateForm(Demo);
  Demo->Show();
  Application->ProcessMessages();
  for (auto _ : State) {
    Demo->Invalidate();
    Demo->PaintPending();
    benchmark::DoNotOptimize(Demo->Surface().Pixels.data());
  }
  State.counters["device_pixels"] =
      static_cast<double>(Demo->Surface().Width) * Demo->Surface().Height;
  delete Demo;
  Screen->SetPixelsPerInch(96);
}
BENCHMARK(DemoPaint)->Arg(96)->Arg(192)->Arg(288)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
