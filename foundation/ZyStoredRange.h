// TZyStoredRange: the Min, Max and Position a stored form sets, kept while the
// owner loads and applied together in its Loaded.
//
// A form sets the three one at a time, in declared order, and each setter
// checks its value against the other bounds as they are at that moment: a
// stored range of 200 .. 300 read into a new 0 .. 100 component would lose
// its Min (200 is not below Max 100). The setters therefore record what the
// form carried, and Loaded applies the record by the component's rules:
//
//   void TZyMeter::SetMinValue(int value) {
//     stored_.RecordMin(*this, value);          // only while loading
//     if (value == minValue_ || value >= maxValue_) return;
//     ...
//   }
//   void TZyMeter::Loaded() {
//     TZyGraphicImageControl::Loaded();
//     stored_.Apply(minValue_, maxValue_, position_, {TZyStoredRange::Together, TZyStoredRange::Clamped});
//     Repaint();
//   }
//
// Apply writes the fields directly: no setter runs and OnChange does not
// fire, since restoring the stored state is no change.
#pragma once

#include <optional>

#include "zuvovez/host/core/Component.h"

namespace zuvovez {

class TZyStoredRange {
 public:
  // How the recorded bounds are taken.
  enum TBounds {
    // Both together when they make a range (Min < Max), the current value
    // standing in for a bound that was not stored; otherwise neither, and
    // the bounds stay as the setters left them.
    Together,
    // Each as the setters would take it, tried in the order Min, Max, Min:
    // a Min is taken below the Max of that moment, a Max above the Min, so a
    // range above or below the current one is taken in either order.
    EachInTurn,
  };
  // How the recorded Position is taken.
  enum TPosition {
    // Clamped into the applied range (below Min it becomes Min, else above
    // Max it becomes Max); a Position that was not stored is left alone.
    Clamped,
    // As stored; the owner clamps or shows it as its setter would.
    AsStored,
    // Only when it lies inside the applied range; the position, stored or
    // not, is then clamped into the range.
    OnlyInside,
  };
  struct TRules {
    TBounds Bounds;
    TPosition Position;
  };

  // Each records value when owner is loading and returns whether it did; a
  // setter that applies nothing while loading returns when it gets true.
  bool RecordMin(const TComponent& owner, int value);
  bool RecordMax(const TComponent& owner, int value);
  bool RecordPosition(const TComponent& owner, int value);

  // Whether anything was recorded since the last Apply.
  bool Pending() const { return min_ || max_ || position_; }

  // Applies the record to the owner's fields by rules and forgets it.
  void Apply(int& min, int& max, int& position, TRules rules);
  // For an owner whose range is not stored (it follows another property):
  // sets position to the recorded one, if any, forgets it and returns
  // whether there was one.
  bool ApplyPosition(int& position);

 private:
  std::optional<int> min_;
  std::optional<int> max_;
  std::optional<int> position_;
};

}  // namespace zuvovez
