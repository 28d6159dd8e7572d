#pragma once
// TTimer: a component without a window that runs OnTimer every Interval milliseconds from the
// application's message loop, as long as it is Enabled. The loop waits for input no longer than
// until the next timer is due, so a timer runs on time even when nothing else happens; on the
// headless screen time moves only when a test advances its clock.
//
// A timer does not run while its form is being read or designed, nor while its handler is
// still running (a handler that takes longer than the interval is not entered twice); a due
// time that was missed fires once, not once for each interval that went by.

#include "Classes.h"

#include <cstdint>
#include <memory>

namespace kv {

class TTimer : public TComponent {
  KV_CLASS(TTimer, TComponent)
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  // Enabling (or disabling and enabling again) starts a new interval from now.
  void SetEnabled(bool Value);
  // Milliseconds; 0 stops the timer. Negative values raise EInvalidOperation. Setting it starts
  // a new interval from now.
  int Interval() const { return FInterval; }
  void SetInterval(int Value);

  TNotifyEvent OnTimer;

  // Whether the timer counts now: enabled, a non-zero interval, not being read or designed.
  bool Running() const;
  // The loop's clock reading at which OnTimer is due next (Running only).
  std::uint64_t DueAt() const { return FDueAt; }
  // Runs OnTimer when the timer is due at Now, and starts the next interval. Returns whether it
  // ran. The application's loop calls it.
  bool FireIfDue(std::uint64_t Now);

protected:
  void Loaded() override;

private:
  void Restart();

  bool FEnabled = true;
  int FInterval = 1000;
  bool FInHandler = false;
  // Cleared when the timer is destroyed, so that a handler that frees it is noticed.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  std::uint64_t FDueAt = 0;
};

} // namespace kv
