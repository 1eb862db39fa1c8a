#include "zuvovez/instruments/ZyGauge.h"

#include <algorithm>
#include <cstdint>

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  Publish<TZyGauge>("TZyGauge", "TZyGraphicImageControl")
      .Int("Max", &TZyGauge::Max, &TZyGauge::SetMax, 100)
      .Int("Min", &TZyGauge::Min, &TZyGauge::SetMin, 0)
      .Int("Position", &TZyGauge::Position, &TZyGauge::SetPosition, 0)
      .Object("Palette", &TZyGauge::Palette, &TZyGauge::SetPalette)
      .Enum("Orientation", &TZyGauge::Orientation, &TZyGauge::SetOrientation, voVertical, ZyOrientationInfo())
      .Int("TickHeight", &TZyGauge::TickHeight, &TZyGauge::SetTickHeight, 2)
      .Int("Spacing", &TZyGauge::Spacing, &TZyGauge::SetSpacing, 1)
      .Int("BorderWidth", &TZyGauge::BorderWidth, &TZyGauge::SetBorderWidth, 1)
      .Bool("SolidFill", &TZyGauge::SolidFill, &TZyGauge::SetSolidFill, false)
      .Event("OnChange", &TZyGauge::OnChange)
      .Republish({"Align",          "Anchors",     "Constraints", {"Color", clBlack},
                  "DragCursor",     "DragKind",    "DragMode",    {"ParentColor", false},
                  "ParentShowHint", "PopupMenu",   "ShowHint",    "Visible",
                  "OnClick",        "OnDblClick",  "OnDragDrop",  "OnDragOver",
                  "OnEndDock",      "OnEndDrag",   "OnMouseDown", "OnMouseMove",
                  "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

// Division rounding towards minus infinity, for the first and last tick
// that touch the client area.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyGauge::TZyGauge(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetWidth(26);
  SetHeight(150);
  SetParentColor(false);
  SetColor(clBlack);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
}

TZyGauge::~TZyGauge() = default;

void TZyGauge::Loaded() {
  TZyGraphicImageControl::Loaded();
  stored_.Apply(min_, max_, position_, {TZyStoredRange::Together, TZyStoredRange::Clamped});
  Repaint();
}

// --- Setters -----------------------------------------------------------------------------

void TZyGauge::SetMax(int value) {
  stored_.RecordMax(*this, value);
  if (value == max_ || value <= min_) return;
  max_ = value;
  if (position_ > max_) position_ = max_;
  Repaint();
}

void TZyGauge::SetMin(int value) {
  stored_.RecordMin(*this, value);
  if (value == min_ || value >= max_) return;
  min_ = value;
  if (position_ < min_) position_ = min_;
  Repaint();
}

void TZyGauge::SetPosition(int value) {
  stored_.RecordPosition(*this, value);
  // The comparison comes before clamping: a value beyond a bound at which
  // the gauge already stands still repaints and reports a change.
  if (value == position_) return;
  AdjustRange(value, min_, max_);
  position_ = value;
  Repaint();
  Change();
}

void TZyGauge::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyGauge::SetOrientation(TZyOrientation value) {
  if (value != voVertical && value != voHorizontal) return;
  if (!ZyStore(orientation_, value)) return;
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
  Repaint();
}

void TZyGauge::SetTickHeight(int value) {
  if (value <= 0) return;
  ZySetProperty(*this, tickHeight_, value);
}

void TZyGauge::SetSpacing(int value) {
  ZySetProperty(*this, spacing_, value);
}

void TZyGauge::SetBorderWidth(int value) {
  ZySetProperty(*this, borderWidth_, value);
}

void TZyGauge::SetSolidFill(bool value) {
  ZySetProperty(*this, solidFill_, value);
}

int TZyGauge::GetPercentDone() const {
  // SolveForY in 64 bits: the span of the range may exceed the int range.
  const std::int64_t whole = std::int64_t{max_} - min_;
  if (whole == 0) return 0;
  return static_cast<int>((std::int64_t{position_} - min_) * 100 / whole);
}

void TZyGauge::Change() {
  if (OnChange) OnChange(this);
}

void TZyGauge::PaletteModified(TObject*) {
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

TZyGauge::TTickLayout TZyGauge::Layout() const {
  using I = std::int64_t;
  const bool vertical = orientation_ == voVertical;
  const I along = vertical ? ClientHeight() : ClientWidth();
  const I across = vertical ? ClientWidth() : ClientHeight();
  const I size = vertical ? Width() : Height();
  const I border = borderWidth_;
  TTickLayout l;
  l.Step = I{tickHeight_} + spacing_;
  const I area = along - 2 * border;
  // A step of 0 or less (a negative Spacing) gives no tick at all, as does
  // an area the margins leave no room in.
  if (l.Step <= 0 || area <= 0) return l;
  l.Count = area / l.Step;
  if (l.Count <= 0) return l;
  l.Lit = I{GetPercentDone()} * l.Count / 100;
  l.Breadth = std::max(border, across - 2 * border);
  l.Across = (size - l.Breadth) / 2;
  l.First = (along - (l.Count * l.Step - spacing_)) / 2;
  return l;
}

// --- Paint -------------------------------------------------------------------------------

void TZyGauge::Paint() {
  ClearBitmapCanvas();
  const TTickLayout l = Layout();
  if (l.Count > 0) {
    const bool vertical = orientation_ == voVertical;
    const std::int64_t along = vertical ? ClientHeight() : ClientWidth();
    // Only the ticks that touch the client area are drawn, so that a margin
    // far below zero (a huge tick count) costs no more than the pixels.
    std::int64_t lo = 0, hi = along;
    // Of those, only the ones inside the part being shown: a gauge millions
    // of pixels long on a small form costs the pixels on the form, not a
    // fill for each of its ticks. The rest of the picture is never copied.
    const TRect clip = Canvas()->ClipRect();
    if (!IsRectEmpty(clip)) {
      lo = std::max<std::int64_t>(lo, vertical ? clip.Top : clip.Left);
      hi = std::min<std::int64_t>(hi, vertical ? clip.Bottom : clip.Right);
    }
    // Ticks taller than their step overlap, and each covers the one before
    // it from its own start on: a tick that the next one hides wherever it
    // is shown is skipped, and each is drawn only up to the next one's start.
    const std::int64_t first = std::max(
        {std::int64_t{0}, FloorDiv(lo - l.First - tickHeight_, l.Step) + 1, FloorDiv(lo - l.First, l.Step)});
    const std::int64_t last = std::min(l.Count - 1, FloorDiv(hi - 1 - l.First, l.Step));
    // Unlit ticks at the top of a vertical bar, lit ones at the left of a
    // horizontal one.
    const std::int64_t firstLit = vertical ? l.Count - l.Lit : 0;
    const std::int64_t endLit = vertical ? l.Count : l.Lit;
    for (std::int64_t k = first; k <= last; ++k) {
      const std::int64_t end = k + 1 < l.Count ? std::min(hi, l.First + (k + 1) * l.Step) : hi;
      DrawTick(l, k, k >= firstLit && k < endLit, lo, end);
    }
  }
  TZyGraphicImageControl::Paint();
}

void TZyGauge::DrawTick(const TTickLayout& l, std::int64_t k, bool lit, std::int64_t lo, std::int64_t hi) {
  using I = std::int64_t;
  const bool vertical = orientation_ == voVertical;
  const I start = l.First + k * l.Step;
  const I x = vertical ? l.Across : start;
  const I y = vertical ? start : l.Across;
  const I w = vertical ? l.Breadth : tickHeight_;
  const I h = vertical ? tickHeight_ : l.Breadth;
  const I cw = vertical ? I{ClientWidth()} : hi, ch = vertical ? hi : I{ClientHeight()};
  const I x0 = vertical ? 0 : lo, y0 = vertical ? lo : 0;
  if ((vertical ? y : x) >= (vertical ? ch : cw)) return;
  const TRect r(static_cast<int>(std::clamp<I>(x, x0, cw)), static_cast<int>(std::clamp<I>(y, y0, ch)),
                static_cast<int>(std::clamp<I>(x + w, x0, cw)),
                static_cast<int>(std::clamp<I>(y + h, y0, ch)));
  TCanvas* canvas = BitmapCanvas();
  TBrush* brush = canvas->Brush();
  brush->SetStyle(bsSolid);
  if (lit) {
    brush->SetBitmap(nullptr);
    brush->SetColor(palette_->High());
  } else if (tickHeight_ > 1 && !solidFill_) {
    // Each unlit tick shows the checkerboard from its own top-left corner:
    // Low where the column and row within the tick have the same parity.
    // The canvas anchors a pattern at its origin, so a tick whose corner
    // lies on an odd sum of coordinates takes the inverted pattern.
    if (patternColor_ != palette_->Low() || !evenPattern_) {
      evenPattern_ = CreateDitherPattern(palette_->Low(), clBlack);
      oddPattern_ = CreateDitherPattern(clBlack, palette_->Low());
      patternColor_ = palette_->Low();
    }
    brush->SetBitmap(((x + y) & 1) == 0 ? evenPattern_.get() : oddPattern_.get());
  } else {
    brush->SetBitmap(nullptr);
    brush->SetColor(palette_->Low());
  }
  canvas->FillRect(r);
  brush->SetBitmap(nullptr);
}

}  // namespace zuvovez
