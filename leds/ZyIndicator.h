// TZyIndicator: a level bar. Position within Min .. Max lights a
// proportional number of LEDs from the left; the LEDs fall into a green, a
// yellow and a red zone whose sizes are properties.
#pragma once

#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/leds/ZyScanLeds.h"

namespace zuvovez {

class TZyIndicator : public TCustomZyScanLeds {
 public:
  explicit TZyIndicator(TComponent* owner);

  int Max() const { return max_; }
  // Only a value above Min is taken; Position is clamped into the new range
  // without OnChange.
  void SetMax(int value);
  int Min() const { return min_; }
  // Only a value below Max is taken.
  void SetMin(int value);
  // The level shown; a differing value is clamped into Min .. Max, shown,
  // and then OnChange fires.
  int Position() const { return position_; }
  void SetPosition(int value);
  // The LED counts of the three zones, left to right; the row holds their
  // sum. No range check: a sum of 0 or less, or above kMaxLeds, gives an
  // empty row.
  int LedsLow() const { return ledsLow_; }
  void SetLedsLow(int value);
  int LedsMedium() const { return ledsMedium_; }
  void SetLedsMedium(int value);
  int LedsHigh() const { return ledsHigh_; }
  void SetLedsHigh(int value);

  // Position as a percentage of Min .. Max; 0 when the range is empty.
  int GetPercentDone() const;

  // Fired after Position was set to a new value.
  TNotifyEvent OnChange;

 protected:
  // A stored form sets Max before Min and Position before both are in
  // place; Loaded applies the stored values again together.
  void Loaded() override;
  void Paint() override;
  void RestoreLedStates() override;
  virtual void Change();

 private:
  // Clamps Position and lights the LEDs that show it.
  void UpdatePosition();
  // Makes the row hold LedsLow + LedsMedium + LedsHigh LEDs in their zone
  // colours.
  void CalcPaintParams();

  int max_ = 100;
  int min_ = 0;
  int position_ = 0;
  int ledsLow_ = 3;
  int ledsMedium_ = 2;
  int ledsHigh_ = 2;
  // The values a stored form gave, applied again in Loaded.
  TZyStoredRange stored_;
};

}  // namespace zuvovez
