#include "zuvovez/instruments/ZyMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  Publish<TZyMeter>("TZyMeter", "TZyGraphicImageControl")
      .Int("MinValue", &TZyMeter::MinValue, &TZyMeter::SetMinValue, 0)
      .Int("MaxValue", &TZyMeter::MaxValue, &TZyMeter::SetMaxValue, 100)
      .Int("Position", &TZyMeter::Position, &TZyMeter::SetPosition, 0)
      .Int("TicksLow", 1, &TZyMeter::GetScaleTicks, &TZyMeter::SetScaleTicks, 30)
      .Int("TicksMedium", 2, &TZyMeter::GetScaleTicks, &TZyMeter::SetScaleTicks, 20)
      .Int("TicksHigh", 3, &TZyMeter::GetScaleTicks, &TZyMeter::SetScaleTicks, 10)
      .Color("ColorLow", 1, &TZyMeter::GetScaleColor, &TZyMeter::SetScaleColor, clGreen)
      .Color("ColorMedium", 2, &TZyMeter::GetScaleColor, &TZyMeter::SetScaleColor, clYellow)
      .Color("ColorHigh", 3, &TZyMeter::GetScaleColor, &TZyMeter::SetScaleColor, clRed)
      .Int("EnlargeTicks", &TZyMeter::EnlargeTicks, &TZyMeter::SetEnlargeTicks, 5)
      .Int("TickHeightMin", &TZyMeter::TickHeightMin, &TZyMeter::SetTickHeightMin, 5)
      .Int("TickHeightMax", &TZyMeter::TickHeightMax, &TZyMeter::SetTickHeightMax, 8)
      .Int("TextSteps", &TZyMeter::TextSteps, &TZyMeter::SetTextSteps, 10)
      .Color("NeedleColor", &TZyMeter::NeedleColor, &TZyMeter::SetNeedleColor, clSilver)
      .Int("NeedleWidth", &TZyMeter::NeedleWidth, &TZyMeter::SetNeedleWidth, 1)
      .Republish({"Align",          "Anchors",
                  "Constraints",    {"Color", clBlack},
                  "DragCursor",     "DragKind",
                  "DragMode",       "Font",
                  "Hint",           {"ParentColor", false},
                  "ParentShowHint", "PopupMenu",
                  "ParentFont",     "ShowHint",
                  "Visible",        "OnClick",
                  "OnDblClick",     "OnDragDrop",
                  "OnDragOver",     "OnEndDock",
                  "OnEndDrag",      "OnMouseDown",
                  "OnMouseMove",    "OnMouseUp",
                  "OnStartDock",    "OnStartDrag"});
  return true;
}();

// Rounds halves to even like Round, but in 64 bits: a label's offset from
// MinValue may exceed the int range when the scale spans more than it.
std::int64_t Round64(double v) {
  return static_cast<std::int64_t>(std::nearbyint(v));
}

double Radians(double degrees) {
  return degrees / 180.0 * std::numbers::pi;
}

// A position plus an offset, saturated: a label centred at the end of the
// int range stays there instead of wrapping around.
int Offset(int position, std::int64_t offset) {
  return static_cast<int>(std::clamp<std::int64_t>(position + offset, INT32_MIN, INT32_MAX));
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyMeter::TZyMeter(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
  SetWidth(225);
  SetHeight(115);
  SetColor(clBlack);
  SetParentColor(false);
  Font()->SetName("Arial");
  Font()->SetSize(8);
  Font()->SetStyle(TFontStyles{fsBold});
  Font()->SetColor(clSilver);
}

TZyMeter::~TZyMeter() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyMeter::SetMinValue(int value) {
  // A stored form sets MinValue before MaxValue; Loaded applies the pair.
  stored_.RecordMin(*this, value);
  if (value == minValue_ || value >= maxValue_) return;
  minValue_ = value;
  Repaint();
}

void TZyMeter::SetMaxValue(int value) {
  stored_.RecordMax(*this, value);
  if (value == maxValue_ || value <= minValue_) return;
  maxValue_ = value;
  Repaint();
}

void TZyMeter::SetPosition(int value) {
  stored_.RecordPosition(*this, value);
  AdjustRange(value, minValue_, maxValue_);
  ZySetProperty(*this, position_, value);
}

int TZyMeter::GetScaleTicks(int index) const {
  return index >= 1 && index <= 3 ? ticks_[index - 1] : 0;
}

void TZyMeter::SetScaleTicks(int index, int value) {
  if (index < 1 || index > 3) return;
  ticks_[index - 1] = value;
  Repaint();
}

TColor TZyMeter::GetScaleColor(int index) const {
  return index >= 1 && index <= 3 ? colors_[index - 1] : clBlack;
}

void TZyMeter::SetScaleColor(int index, TColor value) {
  if (index < 1 || index > 3) return;
  colors_[index - 1] = value;
  Repaint();
}

void TZyMeter::SetEnlargeTicks(int value) {
  ZySetProperty(*this, enlargeTicks_, value);
}

void TZyMeter::SetTickHeightMin(int value) {
  ZySetProperty(*this, tickHeightMin_, value);
}

void TZyMeter::SetTickHeightMax(int value) {
  ZySetProperty(*this, tickHeightMax_, value);
}

void TZyMeter::SetTextSteps(int value) {
  ZySetProperty(*this, textSteps_, value);
}

void TZyMeter::SetNeedleColor(TColor value) {
  ZySetProperty(*this, needleColor_, value);
}

void TZyMeter::SetNeedleWidth(int value) {
  ZySetProperty(*this, needleWidth_, value);
}

void TZyMeter::Loaded() {
  TZyGraphicImageControl::Loaded();
  // The stored bounds were valid together even when the setters refused one
  // of them against the other's current value (200 before 300 on 0 .. 100).
  // A stored Position is clamped into the applied range.
  stored_.Apply(minValue_, maxValue_, position_, {TZyStoredRange::Together, TZyStoredRange::Clamped});
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

void TZyMeter::GetCenterXY() {
  cx_ = Width() / 2;
  // 64 bits: a height near the int limit must not wrap the centre round.
  const std::int64_t cy = std::int64_t{Height()} + 25;
  cy_ = static_cast<int>(std::min<std::int64_t>(cy, INT32_MAX));
  radius_ = static_cast<double>(std::min<std::int64_t>(cy, cx_)) - tickHeightMax_ - 5;
}

TPoint TZyMeter::ArcPoint(double degrees, double r) const {
  return ArcPoint(TDirection(degrees), r);
}

TPoint TZyMeter::ArcPoint(const TDirection& d, double r) const {
  return TPoint(Round(cx_ - d.Cos * r), Round(cy_ - d.Sin * r));
}

TZyMeter::TDirection::TDirection(double degrees) {
  const double a = Radians(degrees);
  Cos = std::cos(a);
  Sin = std::sin(a);
}

// --- Paint -------------------------------------------------------------------------------

// The number of places along the arc, at radius r, that lie half a pixel
// apart: more ticks or labels than this cannot all differ by a pixel. Only
// the part of the arc inside the control can be seen, and that part is no
// longer than about pi times the control's width and height.
std::int64_t TZyMeter::DistinctPlaces(double r) const {
  const double arc = Radians(endAngle_ - startAngle_) * std::abs(r);
  const double visible = std::numbers::pi * (static_cast<double>(Width()) + Height());
  return static_cast<std::int64_t>(2.0 * std::min(arc, visible)) + 2;
}

void TZyMeter::DrawScale() {
  // The total in 64 bits, since each zone may take any integer.
  const std::int64_t n = std::int64_t{ticks_[0]} + ticks_[1] + ticks_[2];
  // No tick intervals (or a negative count): no scale at all.
  if (n <= 0) return;
  const double outer = radius_ + std::max({0, tickHeightMin_, tickHeightMax_});
  const std::int64_t places = DistinctPlaces(outer);
  if (n > places) {
    DrawDenseScale(n, places);
    return;
  }
  // The tick ends depend only on the geometry, so a repaint that moves the
  // needle reuses them; scales too fine to keep are worked out as drawn.
  const TScaleKey key{cx_, cy_, radius_, n, enlargeTicks_, tickHeightMin_, tickHeightMax_};
  const bool keep = n < kMaxKeptTicks;
  if (keep && !(key == scaleKey_ && !scaleEnds_.empty())) {
    scaleEnds_.clear();
    scaleKey_ = key;
    ForEachTick(n, [&](const TPoint& from, const TPoint& to) { scaleEnds_.push_back({from, to}); });
  }
  TCanvas* canvas = BitmapCanvas();
  canvas->Pen()->SetWidth(1);
  const std::int64_t lowEnd = ticks_[0];
  const std::int64_t mediumEnd = lowEnd + ticks_[1];
  std::int64_t i = 0;
  auto draw = [&](const TPoint& from, const TPoint& to) {
    canvas->Pen()->SetColor(i <= lowEnd ? colors_[0] : i <= mediumEnd ? colors_[1] : colors_[2]);
    canvas->MoveTo(from.X, from.Y);
    canvas->LineTo(to.X, to.Y);
    ++i;
  };
  if (keep) {
    for (const auto& [from, to] : scaleEnds_) draw(from, to);
  } else {
    ForEachTick(n, draw);
  }
}

// More ticks than half pixels along the arc: the scale is drawn as one tick
// per half pixel. Each stands for the run of ticks that fall there; it is
// long when any of them is, and has the colour of the last of them, which
// would be drawn over the others. The cost follows the arc's pixels, not
// the tick count.
void TZyMeter::DrawDenseScale(std::int64_t n, std::int64_t places) {
  TCanvas* canvas = BitmapCanvas();
  canvas->Pen()->SetWidth(1);
  const std::int64_t lowEnd = ticks_[0];
  const std::int64_t mediumEnd = lowEnd + ticks_[1];
  const std::int64_t period = std::int64_t{enlargeTicks_} + 1;
  const double step = (endAngle_ - startAngle_) / static_cast<double>(n);
  std::int64_t first = 0;
  for (std::int64_t j = 1; j <= places + 1; ++j) {
    // Ticks first .. last share place j - 1; the last place ends at tick n.
    const std::int64_t last =
        j > places
            ? n
            : std::min<std::int64_t>(n, static_cast<std::int64_t>(static_cast<double>(n) * j / places));
    if (last < first) continue;
    // A long tick is one whose index is a multiple of EnlargeTicks + 1
    // (only the first one when EnlargeTicks is negative).
    std::int64_t i = last;
    bool isLong;
    if (period <= 0) {
      isLong = first == 0;
      if (isLong) i = 0;
    } else {
      const std::int64_t longest = last - last % period;
      isLong = longest >= first;
      if (isLong) i = longest;
    }
    const TDirection a(startAngle_ + static_cast<double>(i) * step);
    const TPoint from = ArcPoint(a, radius_);
    const TPoint to = ArcPoint(a, radius_ + (isLong ? tickHeightMax_ : tickHeightMin_));
    canvas->Pen()->SetColor(last <= lowEnd ? colors_[0] : last <= mediumEnd ? colors_[1] : colors_[2]);
    canvas->MoveTo(from.X, from.Y);
    canvas->LineTo(to.X, to.Y);
    first = last + 1;
  }
}

template <typename F>
void TZyMeter::ForEachTick(std::int64_t n, F&& f) const {
  const double step = (endAngle_ - startAngle_) / static_cast<double>(n);
  int c = enlargeTicks_;
  for (std::int64_t i = 0; i <= n; ++i) {
    // One angle, two radii: the direction is worked out once per tick.
    const TDirection a(startAngle_ + static_cast<double>(i) * step);
    const int h = c == enlargeTicks_ ? tickHeightMax_ : tickHeightMin_;
    f(ArcPoint(a, radius_), ArcPoint(a, radius_ + h));
    c = c < enlargeTicks_ ? c + 1 : 0;
  }
}

void TZyMeter::DrawTextLabels() {
  // No label intervals (or a negative count): no labels.
  if (textSteps_ <= 0) return;
  TCanvas* canvas = BitmapCanvas();
  canvas->SetFont(Font());
  // Labels closer than half a pixel along their arc land on one another:
  // beyond that density only one label per half pixel is drawn, the last
  // of those that share it, as it would be drawn over the others.
  const std::int64_t places = DistinctPlaces(radius_ + 20);
  if (textSteps_ > places) {
    const double range = static_cast<double>(maxValue_) - minValue_;
    std::int64_t previous = -1;
    for (std::int64_t j = 0; j <= places; ++j) {
      const auto i = static_cast<int>(std::min<std::int64_t>(textSteps_, textSteps_ * j / places));
      if (i == previous) continue;
      previous = i;
      const std::string text = IntToStr(minValue_ + Round64(i * range / textSteps_));
      const TPoint p = LabelCentre(i);
      const TPoint size = canvas->TextExtent(text);
      canvas->TextOut(Offset(p.X, -size.X / 2), Offset(p.Y, -size.Y / 2), text);
    }
    return;
  }
  // The label centres, like the tick ends, are kept while the geometry
  // stays; too many labels to keep are placed as drawn.
  const bool keep = textSteps_ < kMaxKeptTicks;
  const TLabelKey key{cx_, cy_, radius_, textSteps_};
  if (keep && !(key == labelKey_ && !labelCentres_.empty())) {
    labelCentres_.clear();
    labelKey_ = key;
    for (int i = 0; i <= textSteps_; ++i) labelCentres_.push_back(LabelCentre(i));
  }
  const double range = static_cast<double>(maxValue_) - minValue_;
  for (int i = 0; i <= textSteps_; ++i) {
    const TPoint p = keep ? labelCentres_[i] : LabelCentre(i);
    const std::string text = IntToStr(minValue_ + Round64(i * range / textSteps_));
    // Width and height of the text in one measurement.
    const TPoint size = canvas->TextExtent(text);
    canvas->TextOut(Offset(p.X, -size.X / 2), Offset(p.Y, -size.Y / 2), text);
  }
}

TPoint TZyMeter::LabelCentre(int i) const {
  return ArcPoint(startAngle_ + i * (endAngle_ - startAngle_) / textSteps_, radius_ + 20);
}

void TZyMeter::DrawNeedle() {
  const double fraction =
      (static_cast<double>(position_) - minValue_) / (static_cast<double>(maxValue_) - minValue_);
  const std::int64_t n = std::int64_t{ticks_[0]} + ticks_[1] + ticks_[2];
  double a;
  if (n == 0) {
    // No ticks to snap to: the needle shows Position without snapping.
    a = startAngle_ + fraction * (endAngle_ - startAngle_);
  } else {
    // The nearest tick, kept as a double: with Position left far outside a
    // changed range and a huge tick total it may lie beyond 64 bits.
    const double k = std::nearbyint(fraction * static_cast<double>(n));
    a = startAngle_ + k * (endAngle_ - startAngle_) / static_cast<double>(n);
  }
  TCanvas* canvas = BitmapCanvas();
  canvas->Pen()->SetColor(needleColor_);
  canvas->Pen()->SetWidth(needleWidth_);
  const TPoint tip = ArcPoint(a, radius_ + tickHeightMin_);
  canvas->MoveTo(cx_, cy_);
  canvas->LineTo(tip.X, tip.Y);
}

void TZyMeter::Paint() {
  ClearBitmapCanvas();
  GetCenterXY();
  // A radius of zero or below leaves no room for an arc: only the background.
  if (radius_ > 0) {
    DrawScale();
    DrawTextLabels();
    DrawNeedle();
  }
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
