#include "zuvovez/displays/ZyClock.h"

#include <algorithm>
#include <string>

#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/Clock.h"

namespace zuvovez {

const TEnumInfo& ZyClockTypeInfo() {
  static const TEnumInfo info("TZyClockType", {"ctRealTime", "ctElapsed", "ctCustom"});
  return info;
}

namespace {

// The separator of each style, in the order of TZyNumStyle.
const char* const kSeparatorNames[] = {"CLOCKSEP1", "CLOCKSEP2", "CLOCKSEP3", "CLOCKSEP4", "CLOCKSEP5"};

const bool kRegistered = [] {
  Publish<TZyClock>("TZyClock", "TCustomZyNum")
      .Int("Hours", &TZyClock::Hours, &TZyClock::SetHours, 0)
      .TypeName("TZyHoursInt")
      .Range(kZyHoursIntRange.Min, kZyHoursIntRange.Max)
      .Int("Minutes", &TZyClock::Minutes, &TZyClock::SetMinutes, 0)
      .TypeName("TZyMinutesInt")
      .Range(kZyMinutesIntRange.Min, kZyMinutesIntRange.Max)
      .Int("Seconds", &TZyClock::Seconds, &TZyClock::SetSeconds, 0)
      .TypeName("TZySecondsInt")
      .Range(kZySecondsIntRange.Min, kZySecondsIntRange.Max)
      .Enum("ClockType", &TZyClock::ClockType, &TZyClock::SetClockType, ctRealTime, ZyClockTypeInfo())
      .Bool("Active", &TZyClock::Active, &TZyClock::SetActive, false)
      .Bool("ShowSeconds", &TZyClock::ShowSeconds, &TZyClock::SetShowSeconds, false)
      .Event("OnClockTick", &TZyClock::OnClockTick)
      // The number's properties the clock uses, stored after its own.
      .Unpublished()
      .Object("Palette", &TZyClock::Palette, &TZyClock::SetPalette)
      .Int("Spacing", &TZyClock::Spacing, &TZyClock::SetSpacing, 2)
      .Enum("Style", &TZyClock::Style, &TZyClock::SetStyle, ns13x24, ZyNumStyleInfo())
      .Bool("AutoSize", &TZyClock::AutoSize, &TZyClock::SetAutoSize, false)
      .Republish({"Palette",     "Spacing",        "Style",       "AutoSize",   "Align",     "Anchors",
                  "Constraints", "Color",          "DragCursor",  "DragKind",   "DragMode",  "Hint",
                  "ParentColor", "ParentShowHint", "PopupMenu",   "ShowHint",   "Visible",   "OnClick",
                  "OnDblClick",  "OnDragDrop",     "OnDragOver",  "OnEndDock",  "OnEndDrag", "OnMouseDown",
                  "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyClock::TZyClock(TComponent* owner) : TCustomZyNum(owner) {
  SetWidth(140);
  // The base constructor loaded only the digit strip; this loads the
  // separator as well.
  LoadBitmaps();
  timer_ = new TTimer(this);
  timer_->OnTimer = [this](TObject* sender) { OnTimerEvent(sender); };
  timer_->SetEnabled(false);
}

TZyClock::~TZyClock() {
  // Freed before the clock's own members, so that no tick can reach a clock
  // that is half gone.
  delete timer_;
  timer_ = nullptr;
}

// --- Setters -----------------------------------------------------------------------------

void TZyClock::SetHours(TZyHoursInt value) {
  // Outside the range of the type there is no hour to show.
  if (!kZyHoursIntRange.Contains(value) || value == hours_) return;
  hours_ = value;
  Repaint();
}

void TZyClock::SetMinutes(TZyMinutesInt value) {
  if (!kZyMinutesIntRange.Contains(value) || value == minutes_) return;
  minutes_ = value;
  Repaint();
}

void TZyClock::SetSeconds(TZySecondsInt value) {
  if (!kZySecondsIntRange.Contains(value) || value == seconds_) return;
  seconds_ = value;
  Repaint();
}

void TZyClock::SetClockType(TZyClockType value) {
  // A value outside the enumeration names no time source.
  if (value < ctRealTime || value > ctCustom || value == clockType_) return;
  clockType_ = value;
  if (value == ctCustom) {
    SetActive(false);
  } else {
    // A running timer fills the time in again at its next tick.
    hours_ = 0;
    minutes_ = 0;
    seconds_ = 0;
  }
  Repaint();
}

void TZyClock::SetActive(bool value) {
  if (value && clockType_ == ctCustom) value = false;
  if (!ZyStore(active_, value)) return;
  if (IsDesigning()) return;
  if (active_) startTime_ = Now();
  timer_->SetEnabled(active_);
}

void TZyClock::SetShowSeconds(bool value) {
  ZySetProperty(*this, showSeconds_, value);
}

void TZyClock::Loaded() {
  TCustomZyNum::Loaded();
  if (clockType_ != ctCustom && !IsDesigning()) OnTimerEvent(this);
}

// --- Bitmaps -----------------------------------------------------------------------------

void TZyClock::LoadBitmaps() {
  TCustomZyNum::LoadBitmaps();
  if (!separator_) {
    separator_ = std::make_unique<TBitmap>();
    separator_->SetTransparent(true);
  }
  separator_->LoadFromResourceName(kSeparatorNames[Style()]);
  PaletteToBMP(separator_.get(), clGreen, clLime, Palette());
}

// --- Timer -------------------------------------------------------------------------------

void TZyClock::OnTimerEvent(TObject*) {
  // A custom clock has no time source; the application sets its time.
  if (clockType_ == ctCustom) return;
  const int oldHours = hours_;
  const int oldMinutes = minutes_;
  TDateTime t = Now();
  if (clockType_ == ctElapsed) {
    t -= startTime_;
    // A wall clock set back before the start shows no time rather than a
    // negative one.
    if (t < 0) t = 0;
  }
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(t, h, m, s, ms);
  hours_ = h;
  minutes_ = m;
  seconds_ = s;
  // Without seconds the display changes only with the minutes or hours. The
  // hours are compared too: after a change of source (10:00 shown, a
  // restarted stopwatch at 00:00) the minutes can match while the display
  // is stale.
  if (showSeconds_ || minutes_ != oldMinutes || hours_ != oldHours) Repaint();
  // A copy is called, so that a handler may delete the clock (and with it
  // OnClockTick) while it runs.
  if (TZyOnClockTick handler = OnClockTick) handler(this, static_cast<std::uint16_t>(seconds_));
}

// --- Paint -------------------------------------------------------------------------------

void TZyClock::Paint() {
  // Without AutoSize the picture follows from these values alone; an
  // unchanged clock is copied to the screen as it stands.
  const TZyFaceKey key{StripGeneration(), hours_,         minutes_, seconds_,
                       showSeconds_,      Spacing(),      Color(),  ColorToRGB(Color()),
                       ClientWidth(),     ClientHeight(), Width(),  Height()};
  if (!AutoSize() && HoldsPicture(key)) {
    TZyGraphicImageControl::Paint();
    return;
  }
  ClearBitmapCanvas();
  const int gw = GlyphWidth();
  const int gh = GlyphHeight();
  const int sw = separator_->Width();
  const int sp = Spacing();
  const std::int64_t w = std::int64_t{showSeconds_ ? 6 : 4} * gw + std::int64_t{showSeconds_ ? 2 : 1} * sw +
                         std::int64_t{showSeconds_ ? 7 : 4} * sp;
  if (AutoSize()) ChangeSize(static_cast<int>(std::clamp<std::int64_t>(w, 0, INT32_MAX)), gh);

  std::int64_t x = (Width() - w) / 2;
  const int y = (Height() - gh) / 2;
  std::string text = Format("%.2d:%.2d", hours_, minutes_);
  if (showSeconds_) text += Format(":%.2d", seconds_);

  const std::int64_t right = Width();
  for (char c : text) {
    const bool separator = c == ':';
    const int cw = separator ? sw : gw;
    // Positions wholly outside the bitmap are skipped; they would draw nothing.
    if (x + cw > 0 && x < right) {
      if (separator)
        BitmapCanvas()->Draw(static_cast<int>(x), y, separator_.get());
      else
        DrawNum(c - '0', static_cast<int>(x), y);
    }
    x += std::int64_t{cw} + sp;
  }
  if (!AutoSize()) PictureDrawn(key);
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
