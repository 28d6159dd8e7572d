// The numeric edit under a long run of random editing on the headless screen: a million user
// operations (typing, Delete, Backspace, pastes of any text, cuts, undo, the context menu, caret
// and selection moves) over every kind of number and both separators. The run stops with an
// error naming the seed and the operation as soon as the text is no number of the edit's kind
// (and not the invalid text the round started from); otherwise it reports its counts and speed.
//
//   KV_NUMEDIT_OPERATIONS   how many operations (1000000)
//   KV_NUMEDIT_SEED         the generator's seed (20261217)

#include "Forms.h"
#include "KVEdits.h"
#include "backend/HeadlessBackend.h"

#include "../tests/support/RandomNumEditing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace kv;

namespace {

long long FromEnvironment(const char* Name, long long Default) {
  const char* Value = std::getenv(Name);
  return Value != nullptr ? std::strtoll(Value, nullptr, 10) : Default;
}

void BM_NumEditRandomEditing(benchmark::State& State) {
  const long long Operations = FromEnvironment("KV_NUMEDIT_OPERATIONS", 1000000);
  const auto Seed = static_cast<std::uint64_t>(FromEnvironment("KV_NUMEDIT_SEED", 20261217));
  // Each round starts afresh, so texts stay the length a user types.
  constexpr int RoundLength = 200;

  auto Backend = std::make_unique<kv::backend::HeadlessBackend>();
  kv::backend::HeadlessBackend& Headless = *Backend;
  kv::backend::Install(std::move(Backend));
  auto* Form = new TForm(nullptr);
  Form->SetBounds(100, 80, 300, 200);
  auto* Edit = new TKVNumEdit(Form);
  Edit->SetParent(Form);
  Edit->SetBounds(10, 10, 121, 21);
  Form->Show();
  Edit->SetFocus();
  Application->ProcessMessages();

  kv::testing::TRandomNumEditing Run(Headless, *Edit, Seed);
  for (auto _ : State) {
    for (long long I = 0; I < Operations; ++I) {
      if (I % RoundLength == 0) Run.Restart();
      const String What = Run.Step();
      if (!Edit->Focused()) Edit->SetFocus();
      const String Broken = Run.Violation();
      if (!Broken.empty()) {
        State.SkipWithError(("seed " + std::to_string(Seed) + ", operation " + std::to_string(I) +
                             ", after " + What + ": " + Broken)
                                .c_str());
        break;
      }
    }
  }

  const auto& C = Run.Counts();
  State.counters["operations"] = static_cast<double>(C.Operations);
  State.counters["ops_per_s"] =
      benchmark::Counter(static_cast<double>(C.Operations), benchmark::Counter::kIsRate);
  State.counters["rounds"] = static_cast<double>(C.Restarts);
  State.counters["invalid_starts"] = static_cast<double>(C.InvalidStarts);
  State.counters["typed"] = static_cast<double>(C.Typed);
  State.counters["deletes"] = static_cast<double>(C.Deletes);
  State.counters["pastes"] = static_cast<double>(C.Pastes);
  State.counters["cuts"] = static_cast<double>(C.Cuts);
  State.counters["undos"] = static_cast<double>(C.Undos);
  State.counters["menu"] = static_cast<double>(C.MenuCommands);
  State.counters["moves"] = static_cast<double>(C.Moves);
  State.counters["text_changes"] = static_cast<double>(C.TextChanges);
  State.counters["beeps"] = static_cast<double>(Headless.BeepCount());

  delete Form;
  kv::backend::Install(nullptr);
}

BENCHMARK(BM_NumEditRandomEditing)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
