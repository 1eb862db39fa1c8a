// TZyTimerSpinButton: a spin button that repeats its click while it is held
// (the first repeat after 400 ms, then every 100 ms, on the event loop's
// timer queue) and shows a focus frame for its spinner.
#pragma once

#include <cstdint>

#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/inputs/ZySpinButton.h"

namespace zuvovez {

// tbFocusRect: the button shows the focus frame; tbAllowTimer: a press
// starts the repeat timer.
enum TTimeBtnStateFlag : std::uint8_t { tbFocusRect, tbAllowTimer };
using TTimeBtnState = TSet<TTimeBtnStateFlag, 8>;

class TZyTimerSpinButton : public TZySpinButton {
 public:
  // The delay before the first repeat and between the repeats, in ms.
  static constexpr int kFirstDelay = 400;
  static constexpr int kRepeatInterval = 100;

  // --- Construction ---
  explicit TZyTimerSpinButton(TComponent* owner);

  // --- Setters ---
  TTimeBtnState TimeBtnState() const { return state_; }
  // A change of tbFocusRect repaints the button.
  void SetTimeBtnState(TTimeBtnState value);

  // The repeat timer, created at the first press; nullptr before.
  TTimer* RepeatTimer() const { return timer_; }

 protected:
  // --- Paint ---
  void Paint() override;

  // --- Input ---
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMEnabledChanged(TMessage& message) override;
  void WMCancelMode(TMessage& message) override;
  void TimerExpired(TObject* sender);

 private:
  void StopTimer();

  TTimeBtnState state_;
  TTimer* timer_ = nullptr;  // owned through TComponent (the button is its owner)
};

}  // namespace zuvovez
