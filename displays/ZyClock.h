// TZyClock: a digital clock of seven-segment glyphs showing HH:MM or
// HH:MM:SS. A one-second timer feeds it from the system clock (ctRealTime)
// or from a stopwatch started when the clock is activated (ctElapsed); in
// ctCustom the application sets Hours, Minutes and Seconds itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "zuvovez/displays/ZyNum.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/DateTime.h"

namespace zuvovez {

// The source of the time shown.
enum TZyClockType : int { ctRealTime, ctElapsed, ctCustom };
const TEnumInfo& ZyClockTypeInfo();

// The clock's tick event: the sender and the seconds just shown.
using TZyOnClockTick = std::function<void(TObject* sender, std::uint16_t seconds)>;

class TZyClock : public TCustomZyNum {
 public:
  explicit TZyClock(TComponent* owner);
  ~TZyClock() override;

  TZyHoursInt Hours() const { return hours_; }
  // Values outside 0..23 are ignored; a differing one is stored and painted.
  void SetHours(TZyHoursInt value);
  TZyMinutesInt Minutes() const { return minutes_; }
  // Values outside 0..59 are ignored.
  void SetMinutes(TZyMinutesInt value);
  TZySecondsInt Seconds() const { return seconds_; }
  // Values outside 0..59 are ignored.
  void SetSeconds(TZySecondsInt value);
  TZyClockType ClockType() const { return clockType_; }
  // ctRealTime and ctElapsed clear the time until the next tick fills it;
  // ctCustom stops an active clock. Values outside the enumeration are
  // ignored.
  void SetClockType(TZyClockType value);
  bool Active() const { return active_; }
  // The timer runs while Active, never in ctCustom and never while the clock
  // is being designed. Each activation restarts the stopwatch.
  void SetActive(bool value);
  bool ShowSeconds() const { return showSeconds_; }
  void SetShowSeconds(bool value);

  using TCustomZyNum::Palette;
  using TCustomZyNum::SetPalette;
  using TCustomZyNum::SetSpacing;
  using TCustomZyNum::SetStyle;
  using TCustomZyNum::Spacing;
  using TCustomZyNum::Style;

  // Fired on every timer tick, whether or not the display changed.
  TZyOnClockTick OnClockTick;

  // The clock's timer (owned), for inspection.
  TTimer* Timer() const { return timer_; }

 protected:
  // A loaded clock that keeps time shows it at once (one tick's work).
  void Loaded() override;
  void Paint() override;
  // The digit strip and the separator of the current Style.
  void LoadBitmaps() override;

 private:
  // One tick: read the time source, repaint when the display changed, fire
  // OnClockTick.
  void OnTimerEvent(TObject* sender);

  TZyHoursInt hours_ = 0;
  TZyMinutesInt minutes_ = 0;
  TZySecondsInt seconds_ = 0;
  TZyClockType clockType_ = ctRealTime;
  bool active_ = false;
  bool showSeconds_ = false;
  TTimer* timer_ = nullptr;  // owned through TComponent (the clock is its owner)
  // When the stopwatch started; zero until the first activation at run time.
  TDateTime startTime_ = 0;
  std::unique_ptr<TBitmap> separator_;
};

}  // namespace zuvovez
