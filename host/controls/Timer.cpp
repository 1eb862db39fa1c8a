#include "zuvovez/host/controls/Timer.h"

#include "zuvovez/host/controls/TimerQueue.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  UpdateTimer();
}

TTimer::~TTimer() {
  Destroying();
  TimerQueue().Cancel(this);
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(int value) {
  if (value < 0 || value == interval_) return;
  interval_ = value;
  UpdateTimer();
}

bool TTimer::Scheduled() const {
  return TimerQueue().Scheduled(this);
}

void TTimer::UpdateTimer() {
  if (enabled_ && interval_ > 0) {
    TimerQueue().Schedule(this, WindowSystem().MonotonicMs() + interval_);
  } else {
    TimerQueue().Cancel(this);
  }
}

bool TTimer::Designing() const {
  for (const TComponent* c = this; c; c = c->Owner()) {
    if (c->IsDesigning()) return true;
  }
  return false;
}

void TTimer::Expired() {
  // The next tick is one interval after this one is handled, so a late loop
  // never delivers a burst of ticks to catch up.
  UpdateTimer();
  if (Designing()) return;
  Timer();
}

void TTimer::Timer() {
  if (!OnTimer) return;
  // A copy, because the handler may destroy the timer and with it OnTimer.
  TNotifyEvent handler = OnTimer;
  handler(this);
}

}  // namespace zuvovez
