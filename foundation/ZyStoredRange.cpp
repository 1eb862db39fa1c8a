/*
 * Each value waits in an optional slot while the owner loads, so a stored zero still counts and a
 * repeated record replaces the earlier one. Apply settles the bounds before the position, which is
 * measured against them. Applying empties the slots.
 */
#include "zuvovez/foundation/ZyStoredRange.h"

#include <algorithm>

#include "zuvovez/foundation/ZyCalc.h"

namespace zuvovez {

namespace {

bool Record(std::optional<int>& slot, const TComponent& owner, int value) {
  if (!owner.IsLoading()) return false;
  slot = value;
  return true;
}

}  // namespace

bool TZyStoredRange::RecordMin(const TComponent& owner, int value) {
  return Record(min_, owner, value);
}

bool TZyStoredRange::RecordMax(const TComponent& owner, int value) {
  return Record(max_, owner, value);
}

bool TZyStoredRange::RecordPosition(const TComponent& owner, int value) {
  return Record(position_, owner, value);
}

void TZyStoredRange::Apply(int& min, int& max, int& position, TRules rules) {
  if (rules.Bounds == Together) {
    if (min_ || max_) {
      const int lo = min_.value_or(min);
      const int hi = max_.value_or(max);
      if (lo < hi) {
        min = lo;
        max = hi;
      }
    }
  } else {
    // From 0 .. 100, a stored 200 .. 300 fails the first Min, takes Max 300, then Min 200; a
    // stored -50 .. -10 needs Min first.
    auto tryMin = [&] {
      if (min_ && *min_ < max) min = *min_;
    };
    tryMin();
    if (max_ && *max_ > min) max = *max_;
    tryMin();
  }
  switch (rules.Position) {
    case Clamped:
      if (position_) {
        position = *position_;
        AdjustRange(position, min, max);
      }
      break;
    case AsStored:
      if (position_) position = *position_;
      break;
    case OnlyInside:
      if (position_ && *position_ >= min && *position_ <= max) position = *position_;
      // std::clamp requires min <= max, so the owner must pass ordered bounds.
      position = std::clamp(position, min, max);
      break;
  }
  min_.reset();
  max_.reset();
  position_.reset();
}

bool TZyStoredRange::ApplyPosition(int& position) {
  if (!position_) return false;
  position = *position_;
  position_.reset();
  return true;
}

}  // namespace zuvovez
