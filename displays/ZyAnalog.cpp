/*
 * Keeps a time of day in three fields and draws it as a clock face into the control's bitmap.
 * OnTimerEvent alone reads the time: the constructor calls it once, the timer calls it while
 * running, and it decides whether to repaint. Paint works from the stored fields, background
 * first, then dots, then hands, so a repaint for another reason, such as a new palette colour,
 * shows the same time again. All angles share one scale, with zero pointing right and the turn
 * going clockwise.
 */
#include "zuvovez/displays/ZyAnalog.h"

#include <cmath>
#include <cstdint>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/DateTime.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/Clock.h"

namespace zuvovez {

namespace {

// Runs while static objects are initialised, so the class is published without a call. The
// defaults given here repeat the member initialisers and the constructor's colour settings; keep
// both sides the same when changing one.
const bool kRegistered = [] {
  using C = TZyAnalogClock;
  Publish<C>("TZyAnalogClock", "TZyGraphicImageControl")
      .Bool("Active", &C::Active, &C::SetActive, false)
      .Bool("SecondsIndicator", &C::SecondsIndicator, &C::SetSecondsIndicator, true)
      .Bool("HourMarks", &C::HourMarks, &C::SetHourMarks, true)
      .Object("Palette", &C::Palette, &C::SetPalette)
      .Object("Glyph", &C::Glyph, &C::SetGlyph)
      .Event("OnChange", &C::OnChange)
      .Republish({"Align",
                  "Anchors",
                  "Constraints",
                  {"Color", clBlack},
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Hint",
                  {"ParentColor", false},
                  "ParentShowHint",
                  "PopupMenu",
                  "ShowHint",
                  "Visible",
                  "OnClick",
                  "OnDblClick",
                  "OnDragDrop",
                  "OnDragOver",
                  "OnEndDock",
                  "OnEndDrag",
                  "OnMouseDown",
                  "OnMouseMove",
                  "OnMouseUp",
                  "OnStartDock",
                  "OnStartDrag"});
  return true;
}();

// The angles are worked out in extended precision, as the clock's hands
// have always been placed, and then used as doubles.
constexpr long double kTwoPi = 6.283185307179586477L;

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyAnalogClock::TZyAnalogClock(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
  SetWidth(90);
  SetHeight(90);
  SetParentColor(false);
  SetColor(clBlack);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  glyph_ = std::make_unique<TBitmap>();
  timer_ = new TTimer(this);
  timer_->SetEnabled(false);
  timer_->OnTimer = [this](TObject* sender) { OnTimerEvent(sender); };
  // Comes last because it asks for a repaint, and Paint reads palette_ and glyph_. The seconds
  // hand is on by default, so this first reading is not skipped as unchanged.
  OnTimerEvent(this);
}

TZyAnalogClock::~TZyAnalogClock() {
  delete timer_;
  timer_ = nullptr;
}

// --- Setters -----------------------------------------------------------------------------

void TZyAnalogClock::SetActive(bool value) {
  if (!ZyStore(active_, value)) return;
  // The designer keeps the value, but its timer stays off.
  if (IsDesigning()) return;
  timer_->SetEnabled(active_);
}

void TZyAnalogClock::SetSecondsIndicator(bool value) {
  ZySetProperty(*this, secondsIndicator_, value);
}

void TZyAnalogClock::SetHourMarks(bool value) {
  ZySetProperty(*this, hourMarks_, value);
}

void TZyAnalogClock::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyAnalogClock::SetGlyph(const TBitmap* value) {
  if (value) {
    glyph_->Assign(value);
  } else {
    glyph_->SetSize(0, 0);
  }
  Repaint();
}

void TZyAnalogClock::PaletteModified(TObject*) {
  Repaint();
}

void TZyAnalogClock::Change() {
  // A copy, so that a handler may free the clock.
  if (TNotifyEvent handler = OnChange) handler(this);
}

void TZyAnalogClock::OnTimerEvent(TObject*) {
  const int oldHours = hours_, oldMinutes = minutes_;
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(Now(), h, m, s, ms);
  hours_ = static_cast<std::uint16_t>(h);
  minutes_ = static_cast<std::uint16_t>(m);
  seconds_ = static_cast<std::uint16_t>(s);
  // Without the seconds hand the face changes only with the minutes; the
  // hours are compared too, for a clock set a whole hour on.
  if (!secondsIndicator_ && minutes_ == oldMinutes && hours_ == oldHours) return;
  Repaint();
  // Last, since a handler may free the clock: no member is touched after it.
  Change();
}

// --- Geometry ----------------------------------------------------------------------------

TZyAnalogClock::TFace TZyAnalogClock::Face() const {
  TFace f;
  f.CX = Width() / 2;
  f.CY = Height() / 2;
  // The default 90 x 90 control gives centre (45, 45) and radius 35.
  f.R = std::min(f.CX, f.CY) - 10;
  return f;
}

void TZyAnalogClock::HandEnds(const TFace& f, int length, int tail, double angle, TPoint& from, TPoint& to) {
  const double c = std::cos(angle), s = std::sin(angle);
  // The tail runs the opposite way through the centre; y grows downwards, so a growing angle turns
  // clockwise.
  from = TPoint(f.CX - Round(c * tail), f.CY - Round(s * tail));
  to = TPoint(f.CX + Round(c * length), f.CY + Round(s * length));
}

double TZyAnalogClock::MinuteAngle() const {
  // Minute 0 gives 45/60 of a turn, which points up; minute 15 gives a full turn, which points
  // right.
  return static_cast<double>((minutes_ + 45) * kTwoPi / 60);
}

// At 15:30 the sum is 24.5 twelfths, two full turns and 15 degrees, so the hand stands halfway
// between 3 and 4.
double TZyAnalogClock::HourAngle() const {
  // The hour hand moves on with the minutes; 12 .. 23 point as 0 .. 11.
  return static_cast<double>((hours_ + 9 + minutes_ / 60.0L) * kTwoPi / 12);
}

double TZyAnalogClock::SecondAngle() const {
  return static_cast<double>((seconds_ + 45) * kTwoPi / 60);
}

// --- Paint -------------------------------------------------------------------------------

void TZyAnalogClock::Paint() {
  ClearBitmapCanvas();
  TCanvas* canvas = BitmapCanvas();
  if (!glyph_->Empty()) canvas->StretchDraw(TRect(0, 0, Width(), Height()), glyph_.get());
  const TFace f = Face();
  if (hourMarks_) {
    // Twelve 2 x 2 dots on the circle of radius R, from the bottom on.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(palette_->High());
    for (int i = 0; i < 12; ++i) {
      // The offset is subtracted below, so i = 0, at 270 degrees, lands at the bottom and i = 1 at
      // seven o'clock.
      const double a = static_cast<double>((i + 9) * kTwoPi / 12);
      const int x = f.CX - Round(f.R * std::cos(a)), y = f.CY - Round(f.R * std::sin(a));
      canvas->FillRect(TRect(x, y, x + 2, y + 2));
    }
  }
  TPen* pen = canvas->Pen();
  pen->SetWidth(1);
  pen->SetStyle(psSolid);
  pen->SetColor(palette_->High());
  // The lengths are whole pixels: radius 35 gives 31 for the minute hand, 24 for the hour hand and
  // a seconds tail of 10. The seconds hand is drawn last and lies over the others.
  DrawHand(f, f.R * 90 / 100, 0, MinuteAngle());
  DrawHand(f, f.R * 70 / 100, 0, HourAngle());
  if (secondsIndicator_) {
    pen->SetColor(palette_->Low());
    DrawHand(f, f.R, f.R * 30 / 100, SecondAngle());
  }
  TZyGraphicImageControl::Paint();
}

void TZyAnalogClock::DrawHand(const TFace& f, int length, int tail, double angle) {
  TPoint from, to;
  HandEnds(f, length, tail, angle, from, to);
  TCanvas* canvas = BitmapCanvas();
  canvas->MoveTo(from.X, from.Y);
  canvas->LineTo(to.X, to.Y);
}

}  // namespace zuvovez
