// TZyScanner: a running light. One LED of the row is lit at a time; a timer
// moves it along, bouncing between the ends or wrapping around in one
// direction. A step redraws only the LED switched off and the one switched on.
#pragma once

#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/leds/ZyScanLeds.h"

namespace zuvovez {

// How the lit LED moves on each timer step.
enum TZyScanDirection : int { sdBoth, sdLeftRight, sdRightLeft };
const TEnumInfo& ZyScanDirectionInfo();

class TZyScanner : public TCustomZyScanLeds {
 public:
  explicit TZyScanner(TComponent* owner);
  ~TZyScanner() override;

  bool Active() const { return active_; }
  // The timer runs while Active, never while the scanner is being designed.
  // Deactivating leaves the current LED lit.
  void SetActive(bool value);
  TZyScanDirection Direction() const { return direction_; }
  void SetDirection(TZyScanDirection value) { direction_ = value; }
  // Milliseconds per step: the timer's Interval.
  int TimeInterval() const;
  void SetTimeInterval(int value);
  // The lit LED, -1 for none. A differing value is clamped into
  // -1 .. Leds - 1, shown, and then OnChange fires (also when the clamped
  // result equals the old Position).
  int Position() const { return position_; }
  void SetPosition(int value);

  // Changing the count always ends with no LED lit and Position -1.
  void SetLeds(int value) override;
  using TCustomZyScanLeds::SetPalette;

  // Fired after Position was set to a new value.
  TNotifyEvent OnChange;

  // The scanner's timer (owned), for inspection.
  TTimer* Timer() const { return timer_; }
  // Moving left between the ends in sdBoth.
  bool Bouncing() const { return bounce_; }

 protected:
  // A stored Position is applied again once the stored Leds is in place.
  void Loaded() override;
  void RestoreLedStates() override;
  virtual void Change();

 private:
  // Stores the position and shows it; true when the component still exists
  // after OnChange.
  bool ChangePosition(int value);
  void UpdateLedState();
  void TimerEvent(TObject* sender);

  bool active_ = false;
  TZyScanDirection direction_ = sdBoth;
  int position_ = -1;
  TTimer* timer_ = nullptr;  // owned through TComponent (the scanner is its owner)
  int lastLit_ = -1;
  bool bounce_ = false;
  // The Position a stored form gave, applied again in Loaded.
  TZyStoredRange stored_;
};

}  // namespace zuvovez
