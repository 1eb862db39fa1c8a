#include "zuvovez/leds/ZyScanner.h"

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

const TEnumInfo& ZyScanDirectionInfo() {
  static const TEnumInfo info("TZyScanDirection", {"sdBoth", "sdLeftRight", "sdRightLeft"});
  return info;
}

namespace {

const bool kRegistered = [] {
  Publish<TZyScanner>("TZyScanner", "TCustomZyScanLeds")
      .Bool("Active", &TZyScanner::Active, &TZyScanner::SetActive, false)
      .Enum("Direction", &TZyScanner::Direction, &TZyScanner::SetDirection, sdBoth, ZyScanDirectionInfo())
      .Int("TimeInterval", &TZyScanner::TimeInterval, &TZyScanner::SetTimeInterval, 100)
      .Int("Position", &TZyScanner::Position, &TZyScanner::SetPosition, -1)
      .Event("OnChange", &TZyScanner::OnChange)
      .Republish({"Leds",      "LedStyle",    "Spacing",     "PlainColors",    "Palette",     "Transparent",
                  "Align",     "Anchors",     "Constraints", "Color",          "DragCursor",  "DragKind",
                  "DragMode",  "Hint",        "ParentColor", "ParentShowHint", "PopupMenu",   "ShowHint",
                  "Visible",   "OnClick",     "OnDblClick",  "OnDragDrop",     "OnDragOver",  "OnEndDock",
                  "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyScanner::TZyScanner(TComponent* owner) : TCustomZyScanLeds(owner) {
  timer_ = new TTimer(this);
  timer_->SetEnabled(false);
  timer_->SetInterval(100);
  timer_->OnTimer = [this](TObject* sender) { TimerEvent(sender); };
}

TZyScanner::~TZyScanner() {
  // Freed before the LEDs go, so that no step can reach a scanner that is
  // half gone.
  delete timer_;
  timer_ = nullptr;
}

// --- Setters -----------------------------------------------------------------------------

void TZyScanner::SetActive(bool value) {
  if (!ZyStore(active_, value)) return;
  if (IsDesigning()) return;
  timer_->SetEnabled(value);
}

int TZyScanner::TimeInterval() const {
  return timer_->Interval();
}

void TZyScanner::SetTimeInterval(int value) {
  timer_->SetInterval(value);
}

void TZyScanner::SetPosition(int value) {
  // A stored form sets Position before Leds, and SetLeds puts it out again;
  // Loaded applies the stored value once the stored count is in place.
  stored_.RecordPosition(*this, value);
  ChangePosition(value);
}

bool TZyScanner::ChangePosition(int value) {
  if (value == position_) return true;
  position_ = value;
  UpdateLedState();
  TComponentRef<TZyScanner> self(this);
  Change();
  return static_cast<bool>(self);
}

void TZyScanner::SetLeds(int value) {
  // An unchanged count keeps the LEDs and the lit one; forgetting it would
  // leave a lit LED behind with Position -1.
  if (value == Leds() || value > kMaxLeds) return;
  TCustomZyScanLeds::SetLeds(value);
  // The LEDs are new, so none of them is lit.
  lastLit_ = -1;
  if (!ChangePosition(-1)) return;
  UpdateLedState();
}

void TZyScanner::Loaded() {
  TCustomZyScanLeds::Loaded();
  // Loading restores the stored state; it is not a change to notify.
  if (stored_.ApplyPosition(position_)) UpdateLedState();
}

void TZyScanner::UpdateLedState() {
  // An empty row (Leds 0 or less) can only show no LED.
  AdjustRange(position_, -1, Leds() > 0 ? Leds() - 1 : -1);
  if (lastLit_ != -1) {
    if (TZyScanLed* led = GetItem(lastLit_)) led->SetActive(false);
  }
  if (position_ != -1) {
    if (TZyScanLed* led = GetItem(position_)) led->SetActive(true);
  }
  lastLit_ = position_;
}

void TZyScanner::RestoreLedStates() {
  if (TZyScanLed* led = GetItem(position_)) led->SetActive(true);
  lastLit_ = position_;
}

void TZyScanner::Change() {
  if (OnChange) OnChange(this);
}

// --- Timer -------------------------------------------------------------------------------

void TZyScanner::TimerEvent(TObject*) {
  const int last = Leds() > 0 ? Leds() - 1 : -1;
  switch (direction_) {
    case sdBoth:
      // Each end LED stays lit for two intervals: the step at an end only
      // turns the direction.
      if (!bounce_) {
        if (position_ < last)
          SetPosition(position_ + 1);
        else
          bounce_ = true;
      } else {
        if (position_ > 0)
          SetPosition(position_ - 1);
        else
          bounce_ = false;
      }
      break;
    case sdLeftRight:
      SetPosition(position_ < last ? position_ + 1 : 0);
      break;
    case sdRightLeft:
      SetPosition(position_ > 0 ? position_ - 1 : last);
      break;
  }
}

}  // namespace zuvovez
