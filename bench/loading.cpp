// Reading and freeing a form with many buttons: the name checks, the parent lists and the
// notifications must each cost the same per component however many the form holds, so the
// time per component stays flat from a thousand components to sixty-four thousand.
//
// Each benchmark reports items_per_second, the components read (or freed) per second.
//
// Before the benchmarks the program prints a table of a form as users write them: buttons in a
// panel, each with its place, size, caption, face colour and tab order. For each count it gives
// the components read and freed per second, the bytes each button keeps while the form lives
// and the peak while it is read, both above an empty form's, as this program's own operator
// new and delete count them (the heap blocks' usable sizes). A second table reads the same
// forms as kvform check does: the parsed tree, the read, and the size of the written form
// worked out; a button keeps more there, as writing asks for the colour sets a button makes
// when first asked for.
#include "FormParser.h"
#include "Forms.h"
#include "KVLibrary.h"
#include "Streaming.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> LiveBytes{0};
std::atomic<long long> PeakBytes{0};

void* Counted(std::size_t Size) {
  void* P = std::malloc(Size == 0 ? 1 : Size);
  if (P == nullptr) throw std::bad_alloc();
  const long long Now = LiveBytes += static_cast<long long>(malloc_usable_size(P));
  long long Peak = PeakBytes.load(std::memory_order_relaxed);
  while (Now > Peak && !PeakBytes.compare_exchange_weak(Peak, Now)) {
  }
  return P;
}

void Uncounted(void* P) {
  if (P == nullptr) return;
  LiveBytes -= static_cast<long long>(malloc_usable_size(P));
  std::free(P);
}

} // namespace

void* operator new(std::size_t Size) {
  return Counted(Size);
}
void* operator new[](std::size_t Size) {
  return Counted(Size);
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  try {
    return Counted(Size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept {
  try {
    return Counted(Size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* P) noexcept {
  Uncounted(P);
}
void operator delete[](void* P) noexcept {
  Uncounted(P);
}
void operator delete(void* P, std::size_t) noexcept {
  Uncounted(P);
}
void operator delete[](void* P, std::size_t) noexcept {
  Uncounted(P);
}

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

// Count buttons in a panel on a form, each with the properties a designer usually sets.
String PanelDescription(int Count) {
  String Text = "object BenchForm: TForm\n  Caption = 'Buttons'\n  ClientWidth = 800\n"
                "  ClientHeight = 600\n  object Panel1: TPanel\n    Left = 0\n    Top = 0\n"
                "    Width = 800\n    Height = 600\n";
  for (int I = 1; I <= Count; ++I) {
    const String N = IntToStr(I);
    Text += "    object KVButton" + N + ": TKVButton\n      Left = " + IntToStr(I % 10 * 80) +
            "\n      Top = " + IntToStr(I / 10 % 20 * 30) +
            "\n      Width = 75\n      Height = 25\n      Caption = 'Button " + N +
            "'\n      Colors.Color = clBtnFace\n      TabOrder = " + IntToStr(I - 1) +
            "\n    end\n";
  }
  return Text + "  end\nend\n";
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

struct TLoadFigures {
  double ReadSeconds;
  double FreeSeconds;
  long long Kept;     // bytes the live form holds
  long long PeakRise; // bytes above the start at the peak of the read
};

// How a form is read: as a program's form is made from its description, or as kvform check
// does it (the tree parsed once for its look at the root's class and the reader, then the size
// of the written form worked out without keeping the text).
enum class TReadPath { Program, Check };

TComponent* ReadBy(TReadPath Path, const String& Text) {
  if (Path == TReadPath::Program) return TReader::ReadNew(Text, Application);
  kv::form::TObjectNode Tree = TReader::Parse(Text);
  TComponent* Form = TReader::ReadNew(Tree, Application);
  TWriter::WrittenSize(Form);
  return Form;
}

TLoadFigures MeasureLoad(const String& Text, TReadPath Path) {
  using Clock = std::chrono::steady_clock;
  const long long Before = LiveBytes.load();
  PeakBytes = Before;
  const auto Start = Clock::now();
  TComponent* Form = ReadBy(Path, Text);
  const auto Read = Clock::now();
  const long long Kept = LiveBytes.load() - Before;
  const long long PeakRise = PeakBytes.load() - Before;
  delete Form;
  const auto Freed = Clock::now();
  return {std::chrono::duration<double>(Read - Start).count(),
          std::chrono::duration<double>(Freed - Read).count(), Kept, PeakRise};
}

// The best of a few runs for the times; the byte counts are the same every run.
TLoadFigures BestOf(const String& Text, TReadPath Path, int Runs) {
  TLoadFigures Best = MeasureLoad(Text, Path);
  for (int I = 1; I < Runs; ++I) {
    const TLoadFigures F = MeasureLoad(Text, Path);
    Best.ReadSeconds = std::min(Best.ReadSeconds, F.ReadSeconds);
    Best.FreeSeconds = std::min(Best.FreeSeconds, F.FreeSeconds);
  }
  return Best;
}

void PrintLoadTable(TReadPath Path, const char* Title) {
  Setup();
  const TLoadFigures Empty = BestOf(PanelDescription(0), Path, 3);
  std::printf("%s (bytes above an empty form's, which keeps %lld and peaks at %lld)\n", Title,
              Empty.Kept, Empty.PeakRise);
  std::printf("%10s %14s %14s %16s %16s %12s\n", "components", "read/s", "free/s",
              "bytes/component", "peak/component", "peak");
  for (int Count = 1000; Count <= 64000; Count *= 2) {
    const TLoadFigures F = BestOf(PanelDescription(Count), Path, Count >= 32000 ? 2 : 3);
    std::printf("%10d %14.0f %14.0f %16.0f %16.0f %10.1f MB\n", Count, Count / F.ReadSeconds,
                Count / F.FreeSeconds, static_cast<double>(F.Kept - Empty.Kept) / Count,
                static_cast<double>(F.PeakRise - Empty.PeakRise) / Count,
                static_cast<double>(F.PeakRise) / (1 << 20));
  }
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
  PrintLoadTable(TReadPath::Program, "Buttons in a panel, read and freed");
  PrintLoadTable(TReadPath::Check,
                 "The same as kvform check reads them: parsed, read, the written size worked out");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
