// Timers run from the message loop on the headless screen's clock, which moves only when a test
// advances it: on time, not while disabled, read or designed, and safely when a handler frees
// its timer, raises, or runs the loop itself.

#include "Streaming.h"
#include "Timers.h"
#include "TypInfo.h"
#include "support/FormFixture.h"

#include <memory>

using namespace kv;

namespace {

class TimerTest : public FormFixture {
protected:
  // Moves the clock on and lets the loop run what is due.
  void Advance(std::uint64_t Milliseconds) {
    Headless().AdvanceClock(Milliseconds);
    Application->ProcessMessages();
  }

  TTimer* NewTimer(int Interval) {
    auto* T = new TTimer(Form);
    T->SetInterval(Interval);
    T->OnTimer = [this](TObject*) { ++Ticks; };
    return T;
  }

  int Ticks = 0;
};

TEST_F(TimerTest, RunsEveryIntervalWhileEnabled) {
  TTimer* T = NewTimer(100);
  Advance(99);
  EXPECT_EQ(Ticks, 0);
  Advance(1);
  EXPECT_EQ(Ticks, 1);
  // A due time missed by far fires once, and the next interval starts then.
  Advance(350);
  EXPECT_EQ(Ticks, 2);
  Advance(99);
  EXPECT_EQ(Ticks, 2);
  Advance(1);
  EXPECT_EQ(Ticks, 3);

  T->SetEnabled(false);
  Advance(500);
  EXPECT_EQ(Ticks, 3);
  // Enabling again, or a new interval, counts from now.
  T->SetEnabled(true);
  Advance(99);
  T->SetInterval(50);
  Advance(49);
  EXPECT_EQ(Ticks, 3);
  Advance(1);
  EXPECT_EQ(Ticks, 4);
  T->SetInterval(0);
  Advance(10000);
  EXPECT_EQ(Ticks, 4);
  EXPECT_THROW(T->SetInterval(-1), EInvalidOperation);
}

TEST_F(TimerTest, HandlersMayFreeTheTimerRaiseOrRunTheLoop) {
  TTimer* Freed = NewTimer(10);
  Freed->OnTimer = [&Freed](TObject*) {
    delete Freed;
    Freed = nullptr;
  };
  TTimer* Raising = NewTimer(10);
  Raising->OnTimer = [](TObject*) { throw EInvalidOperation("timer failed"); };
  String Caught;
  Application->OnException = [&Caught](TObject*, const std::exception& E) { Caught = E.what(); };
  // A handler that runs the loop while it is due again is not entered a second time.
  int Depth = 0, Deepest = 0;
  TTimer* Nested = NewTimer(10);
  Nested->OnTimer = [&](TObject*) {
    ++Depth;
    Deepest = std::max(Deepest, Depth);
    Headless().AdvanceClock(20);
    Application->ProcessMessages();
    --Depth;
  };
  Advance(10);
  EXPECT_EQ(Freed, nullptr);
  EXPECT_EQ(Caught, "timer failed");
  EXPECT_EQ(Deepest, 1);
  Application->OnException = nullptr;
}

struct TTimerForm : public TForm {
  KV_CLASS(TTimerForm, TForm)
public:
  using TForm::TForm;
  TTimer* Timer1 = nullptr;
  int Ticks = 0;
  void Timer1Timer(TObject*) { ++Ticks; }
};

const bool Registered = [] {
  RegisterClass<TTimerForm>()
      .Field("Timer1", &TTimerForm::Timer1)
      .Method("Timer1Timer", &TTimerForm::Timer1Timer);
  return true;
}();

TEST_F(TimerTest, ReadFromADescriptionItRunsOnceLoaded) {
  const String Text = "object TimerForm: TTimerForm\n"
                      "  object Timer1: TTimer\n"
                      "    Interval = 250\n"
                      "    OnTimer = Timer1Timer\n"
                      "  end\n"
                      "end\n";
  std::unique_ptr<TComponent> Root(TReader::ReadNew(Text));
  auto* F = static_cast<TTimerForm*>(Root.get());
  ASSERT_NE(F->Timer1, nullptr);
  EXPECT_TRUE(F->Timer1->Running());
  Advance(250);
  EXPECT_EQ(F->Ticks, 1);
  // Written back, the defaults stay out.
  EXPECT_NE(WriteComponentText(F).find("    Interval = 250\n    OnTimer = Timer1Timer\n"),
            String::npos)
      << WriteComponentText(F);
  EXPECT_EQ(WriteComponentText(F).find("Enabled"), String::npos);
}

} // namespace
