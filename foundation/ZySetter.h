// The common setter of a component property: compare, store, show, notify.
//
//   void TZyMeter::SetNeedleWidth(int value) { ZySetProperty(*this, needleWidth_, value); }
//   void TCustomZyLed::SetActive(bool value) {
//     ZySetProperty(*this, active_, value, TZyRefresh::Repaint, [this] { Changed(); });
//   }
//
// A setter that must validate first returns before calling it; one that has
// more to do between storing and showing (reload a strip, move a child) uses
// ZyStore and writes the rest out.
#pragma once

#include <type_traits>
#include <utility>

#include "zuvovez/host/controls/Control.h"

namespace zuvovez {

// What a setter does to the screen once it stored a new value: Repaint
// paints the control at once, Invalidate marks it for the next paint, None
// leaves the picture alone (the value does not show, or the caller shows it).
enum class TZyRefresh { Repaint, Invalidate, None };

// Stores value in field when they differ. Returns whether it stored.
template <typename T>
bool ZyStore(T& field, const std::type_identity_t<T>& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// The setter rule in one call: an equal value does nothing and returns false;
// a differing one is stored, then the control is refreshed, then notify()
// runs. Notifying comes last so that a handler sees the new picture, and
// nothing touches the control after it, so a handler may free it.
template <typename T, typename Notify>
bool ZySetProperty(TControl& control, T& field, const std::type_identity_t<T>& value, TZyRefresh refresh,
                   Notify&& notify) {
  if (!ZyStore(field, value)) return false;
  if (refresh == TZyRefresh::Repaint)
    control.Repaint();
  else if (refresh == TZyRefresh::Invalidate)
    control.Invalidate();
  std::forward<Notify>(notify)();
  return true;
}

template <typename T>
bool ZySetProperty(TControl& control, T& field, const std::type_identity_t<T>& value,
                   TZyRefresh refresh = TZyRefresh::Repaint) {
  return ZySetProperty(control, field, value, refresh, [] {});
}

}  // namespace zuvovez
