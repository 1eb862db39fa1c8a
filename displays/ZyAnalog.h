// TZyAnalogClock: a small clock with a circular face of single-pixel lines:
// twelve hour dots, an hour and a minute hand in the palette's High and an
// optional seconds hand with a short tail in Low, over an optional picture
// stretched to the control. It shows the window system's time of day; while
// Active a timer reads it once a second (never in the form designer).
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

class TZyAnalogClock : public TZyGraphicImageControl {
 public:
  // --- Construction ---
  // Reads the time once, so that the clock shows the time it was made at.
  explicit TZyAnalogClock(TComponent* owner);
  ~TZyAnalogClock() override;

  // --- Setters ---
  // Runs the timer, except while designing; no repaint of its own.
  bool Active() const { return active_; }
  void SetActive(bool value);
  // Draws the seconds hand and repaints every second; without it the clock
  // repaints at the first tick of each new minute.
  bool SecondsIndicator() const { return secondsIndicator_; }
  void SetSecondsIndicator(bool value);
  bool HourMarks() const { return hourMarks_; }
  void SetHourMarks(bool value);
  // High: hour dots, hour and minute hands; Low: the seconds hand.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // The background picture, stretched over the control when not empty.
  // Assigning copies the picture and always repaints.
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* value);

  // The time shown.
  int Hours() const { return hours_; }
  int Minutes() const { return minutes_; }
  int Seconds() const { return seconds_; }
  TTimer* Timer() const { return timer_; }

  // Fired after each repaint the timer caused.
  TNotifyEvent OnChange;

  // Reads the time of day; repaints and fires OnChange unless only the
  // seconds moved and no seconds hand shows.
  void OnTimerEvent(TObject* sender);

 protected:
  virtual void Change();

  // --- Geometry ---
  // The face's centre and radius for the current size (the radius is
  // negative below 20 pixels: the face is then drawn mirrored).
  struct TFace {
    int CX, CY, R;
  };
  TFace Face() const;
  // The ends of a hand of length and tail at angle (radians, 0 pointing
  // right, growing clockwise).
  static void HandEnds(const TFace& f, int length, int tail, double angle, TPoint& from, TPoint& to);
  // The angles of the three hands for the time shown.
  double MinuteAngle() const;
  double HourAngle() const;
  double SecondAngle() const;

  // --- Paint ---
  void Paint() override;

 private:
  void PaletteModified(TObject* sender);
  void DrawHand(const TFace& f, int length, int tail, double angle);

  bool active_ = false;
  bool secondsIndicator_ = true;
  bool hourMarks_ = true;
  std::unique_ptr<TZyPalette> palette_;
  std::unique_ptr<TBitmap> glyph_;
  std::uint16_t hours_ = 0;
  std::uint16_t minutes_ = 0;
  std::uint16_t seconds_ = 0;
  // owned through TComponent (the clock is its owner); freed first in the
  // destructor so that no tick reaches a clock that is half gone.
  TTimer* timer_ = nullptr;
};

}  // namespace zuvovez
