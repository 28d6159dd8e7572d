#include "Timers.h"

#include "Forms.h"
#include "TypInfo.h"
#include "backend/Backend.h"

namespace kv {

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  Restart();
  Application->AddTimer(this);
}

TTimer::~TTimer() {
  Destroying();
  *FAlive = false;
  Application->RemoveTimer(this);
}

void TTimer::SetEnabled(bool Value) {
  FEnabled = Value;
  Restart();
}

void TTimer::SetInterval(int Value) {
  if (Value < 0) throw EInvalidOperation(Format("Invalid timer interval %d", Value));
  FInterval = Value;
  Restart();
}

bool TTimer::Running() const {
  return FEnabled && FInterval > 0 && !ComponentState().Contains(csLoading) &&
         !ComponentState().Contains(csDesigning);
}

void TTimer::Loaded() {
  inherited::Loaded();
  Restart();
}

void TTimer::Restart() {
  FDueAt = Application->Backend().Ticks() + static_cast<std::uint64_t>(FInterval);
}

// The next interval starts when the handler has ended: a handler that takes longer than the
// interval does not make the timer due again at once, so a loop that runs what is due always
// comes to an end.
bool TTimer::FireIfDue(std::uint64_t Now) {
  if (!Running() || FInHandler || Now < FDueAt) return false;
  if (!OnTimer) {
    Restart();
    return true;
  }
  FInHandler = true;
  // The handler may free the timer, and with it OnTimer: it runs from a copy, and nothing of the
  // timer is touched after the call unless it lives.
  const std::shared_ptr<bool> Alive = FAlive;
  const TNotifyEvent Handler = OnTimer;
  try {
    Handler(this);
  } catch (...) {
    if (*Alive) {
      FInHandler = false;
      Restart();
    }
    throw;
  }
  if (*Alive) {
    FInHandler = false;
    Restart();
  }
  return true;
}

namespace {

const bool Registered = [] {
  RegisterClass<TTimer>()
      .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
      .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
      .Event("OnTimer", &TTimer::OnTimer);
  return true;
}();

} // namespace

} // namespace kv
