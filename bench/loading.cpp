// Reading and freeing a form with many buttons: the name checks, the parent lists and the
// notifications must each cost the same per component however many the form holds, so the
// time per component stays flat from a thousand components to sixty-four thousand.
//
// Each benchmark reports items_per_second, the components read (or freed) per second.
#include "Forms.h"
#include "KVLibrary.h"
#include "Streaming.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace kv;

namespace {

// A form with Count buttons on it, laid out in a grid, each with a name, a place, a caption
// and one nested colour, as a designer writes them.
String Description(int Count) {
  String Text = "object BenchForm: TForm\n  Caption = 'Buttons'\n  ClientWidth = 800\n"
                "  ClientHeight = 600\n";
  for (int I = 1; I <= Count; ++I) {
    const String N = IntToStr(I);
    Text += "  object KVButton" + N + ": TKVButton\n";
    Text += "    Left = " + IntToStr(I % 10 * 80) + "\n    Top = " + IntToStr(I / 10 % 20 * 30) +
            "\n    Width = 75\n    Height = 25\n    Caption = 'Button " + N + "'\n";
    Text += "    TextColors.Colors.HoverColor = clRed\n  end\n";
  }
  return Text + "end\n";
}

void Setup() {
  static const bool Ready = [] {
    setenv("KV_BACKEND", "headless", 1);
    RegisterKVLibrary();
    Application->Initialize();
    return true;
  }();
  (void)Ready;
}

void BM_ReadForm(benchmark::State& State) {
  Setup();
  const int Count = static_cast<int>(State.range(0));
  const String Text = Description(Count);
  for (auto _ : State) {
    TComponent* Form = TReader::ReadNew(Text, Application);
    State.PauseTiming();
    delete Form;
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

void BM_FreeForm(benchmark::State& State) {
  Setup();
  const int Count = static_cast<int>(State.range(0));
  const String Text = Description(Count);
  for (auto _ : State) {
    State.PauseTiming();
    TComponent* Form = TReader::ReadNew(Text, Application);
    State.ResumeTiming();
    delete Form;
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

// 1,000 to 64,000 components, doubling.
void Counts(benchmark::internal::Benchmark* B) {
  for (int Count = 1000; Count <= 64000; Count *= 2)
    B->Arg(Count);
  B->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadForm)->Apply(Counts);
BENCHMARK(BM_FreeForm)->Apply(Counts);

} // namespace

BENCHMARK_MAIN();
