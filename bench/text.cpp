// A button caption as every paint draws it: measured with DT_CALCRECT, then drawn centred,
// and the pieces on their own to see where the time goes.
#include "raster/DeviceContext.h"
#include "text/DrawText.h"
#include "text/TextEngine.h"

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// A 75 by 25 surface with a device context drawing onto it, shared by the benchmarks below. Pixels
// is declared before DC, so it already exists when DeviceContext::On binds to it.
struct ButtonCanvas {
  kv::raster::Surface Pixels{75, 25, 0xC0DCC0};
  kv::DeviceContext DC = kv::DeviceContext::On(Pixels);
  ButtonCanvas() { DC.Background = kv::BkMode::Transparent; }
};

constexpr const char* Caption = "&SearchDialog";
constexpr const char* PlainCaption = "SearchDialog";

void BM_ButtonCaption(benchmark::State& State) {
  ButtonCanvas C;
  for (auto _ : State) {
    // R is reset on each pass because DT_CALCRECT overwrites it with the text's extent. The
    // centred draw then fills the rectangle that the measuring just produced.
    RECT R{8, 6, 0, 0};
    DrawTextA(&C.DC, PlainCaption, -1, &R, DT_CENTER | DT_CALCRECT);
    benchmark::DoNotOptimize(DrawTextA(&C.DC, Caption, -1, &R, DT_CENTER));
  }
}
BENCHMARK(BM_ButtonCaption);

void BM_MeasureCaption(benchmark::State& State) {
  ButtonCanvas C;
  for (auto _ : State) {
    // The same empty starting rectangle on each pass, so every measurement does identical work.
    RECT R{8, 6, 0, 0};
    benchmark::DoNotOptimize(DrawTextA(&C.DC, PlainCaption, -1, &R, DT_CENTER | DT_CALCRECT));
  }
}
BENCHMARK(BM_MeasureCaption);

void BM_DrawLine(benchmark::State& State) {
  ButtonCanvas C;
  // DrawLine is timed on its own at the caption's position, clipped to the whole surface, without
  // DrawText's measuring and flag handling.
  const RECT Clip{0, 0, 75, 25};
  for (auto _ : State)
    kv::text::DrawLine(C.Pixels, Clip, 8, 6, C.DC.Font, PlainCaption, 0);
}
BENCHMARK(BM_DrawLine);

void BM_WrappedLabel(benchmark::State& State) {
  ButtonCanvas C;
  const char* Text = "A label whose caption wraps over several lines\tand ends in an ellipsis";
  for (auto _ : State) {
    // A fresh 75 by 25 box each pass, for wrapping, tab expansion and the ellipsis together.
    RECT R{0, 0, 75, 25};
    benchmark::DoNotOptimize(
        DrawTextA(&C.DC, Text, -1, &R, DT_WORDBREAK | DT_EXPANDTABS | DT_END_ELLIPSIS));
  }
}
BENCHMARK(BM_WrappedLabel);

} // namespace

BENCHMARK_MAIN();
