#include "zuvovez/leds/ZyIndicator.h"

#include <cstdint>
#include <limits>

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  Publish<TZyIndicator>("TZyIndicator", "TCustomZyScanLeds")
      .Int("Max", &TZyIndicator::Max, &TZyIndicator::SetMax, 100)
      .Int("Min", &TZyIndicator::Min, &TZyIndicator::SetMin, 0)
      .Int("Position", &TZyIndicator::Position, &TZyIndicator::SetPosition, 0)
      .Int("LedsLow", &TZyIndicator::LedsLow, &TZyIndicator::SetLedsLow, 3)
      .Int("LedsMedium", &TZyIndicator::LedsMedium, &TZyIndicator::SetLedsMedium, 2)
      .Int("LedsHigh", &TZyIndicator::LedsHigh, &TZyIndicator::SetLedsHigh, 2)
      .Event("OnChange", &TZyIndicator::OnChange)
      .Republish({"LedStyle",    "Spacing",        "PlainColors", "Transparent", "Align",     "Anchors",
                  "Constraints", "Color",          "DragCursor",  "DragKind",    "DragMode",  "Hint",
                  "ParentColor", "ParentShowHint", "PopupMenu",   "ShowHint",    "Visible",   "OnClick",
                  "OnDblClick",  "OnDragDrop",     "OnDragOver",  "OnEndDock",   "OnEndDrag", "OnMouseDown",
                  "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

// The zone colours (off, on) of the LED at index i.
void ZoneColors(int i, int low, int medium, TColor& off, TColor& on) {
  if (i < low) {
    off = clGreen;
    on = clLime;
  } else if (std::int64_t{i} < std::int64_t{low} + medium) {
    off = clOlive;
    on = clYellow;
  } else {
    off = clMaroon;
    on = clRed;
  }
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

// All LEDs start unlit, which agrees with Position 0 of 0 .. 100.
TZyIndicator::TZyIndicator(TComponent* owner) : TCustomZyScanLeds(owner) {}

// --- Setters -----------------------------------------------------------------------------

void TZyIndicator::SetPosition(int value) {
  stored_.RecordPosition(*this, value);
  if (!ZyStore(position_, value)) return;
  UpdatePosition();
  Change();
}

void TZyIndicator::SetMin(int value) {
  stored_.RecordMin(*this, value);
  if (value == min_ || value >= max_) return;
  min_ = value;
  UpdatePosition();
}

void TZyIndicator::SetMax(int value) {
  stored_.RecordMax(*this, value);
  if (value == max_ || value <= min_) return;
  max_ = value;
  UpdatePosition();
}

void TZyIndicator::SetLedsLow(int value) {
  if (!ZyStore(ledsLow_, value)) return;
  CalcPaintParams();
}

void TZyIndicator::SetLedsMedium(int value) {
  if (!ZyStore(ledsMedium_, value)) return;
  CalcPaintParams();
}

void TZyIndicator::SetLedsHigh(int value) {
  if (!ZyStore(ledsHigh_, value)) return;
  CalcPaintParams();
}

void TZyIndicator::Loaded() {
  TCustomZyScanLeds::Loaded();
  // A stored range that is empty cannot be shown; the bounds the setters
  // accepted stay then. The stored Position is taken as it is, as its setter
  // takes it.
  stored_.Apply(min_, max_, position_, {TZyStoredRange::Together, TZyStoredRange::AsStored});
  // Loading restores the stored state; it is not a change to notify.
  UpdatePosition();
}

void TZyIndicator::Change() {
  if (OnChange) OnChange(this);
}

// --- Level -------------------------------------------------------------------------------

int TZyIndicator::GetPercentDone() const {
  // Min < Max always holds, but the difference of two far-apart bounds does
  // not fit in 32 bits; the percentage is formed in 64 bits then.
  const std::int64_t part = std::int64_t{position_} - min_;
  const std::int64_t whole = std::int64_t{max_} - min_;
  if (whole <= std::numeric_limits<int>::max())
    return SolveForY(static_cast<int>(part), static_cast<int>(whole));
  return static_cast<int>(part * 100 / whole);
}

void TZyIndicator::UpdatePosition() {
  AdjustRange(position_, min_, max_);
  const int lit = SolveForX(GetPercentDone(), Leds());
  const int count = GetCount();
  for (int i = 0; i < count; ++i) GetItem(i)->SetActive(i + 1 <= lit);
}

void TZyIndicator::RestoreLedStates() {
  UpdatePosition();
}

void TZyIndicator::CalcPaintParams() {
  const std::int64_t sum = std::int64_t{ledsLow_} + ledsMedium_ + ledsHigh_;
  // A sum of more LEDs than a row can hold gives an empty row.
  const int leds = sum > kMaxLeds || sum < 0 ? 0 : static_cast<int>(sum);
  if (leds != Leds()) {
    SetLeds(leds);
    UpdatePosition();
  }
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    TColor off = clGreen, on = clLime;
    ZoneColors(i, ledsLow_, ledsMedium_, off, on);
    GetItem(i)->SetColors(off, on);
  }
}

// --- Paint -------------------------------------------------------------------------------

void TZyIndicator::Paint() {
  CalcPaintParams();
  TCustomZyScanLeds::Paint();
}

}  // namespace zuvovez
