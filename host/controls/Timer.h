// TTimer: calls OnTimer every Interval milliseconds from the event loop, on
// the user-interface thread, between other events. A timer counts on the
// window system's monotonic clock, so the headless backend's virtual clock
// drives it in tests.
#pragma once

#include "zuvovez/host/core/Component.h"

namespace zuvovez {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  // A timer runs while it is enabled and its interval is above zero. Each
  // change that keeps it running starts a new interval from now.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Milliseconds, default 1000. Negative values are ignored; 0 stops the
  // timer until a positive interval is set.
  int Interval() const { return interval_; }
  void SetInterval(int value);

  // True while the timer is waiting in the event loop's queue.
  bool Scheduled() const;

  // Called on each tick; the handler may change, disable or delete the timer
  // or its owner. A timer never ticks while it or an owner is being designed.
  TNotifyEvent OnTimer;

 protected:
  // Fires OnTimer.
  virtual void Timer();

 private:
  friend class TApplication;
  void UpdateTimer();
  // The event loop took the timer off the queue as due: schedule the next
  // tick, then run the handler.
  void Expired();
  bool Designing() const;

  int interval_ = 1000;
  bool enabled_ = true;
};

}  // namespace zuvovez
