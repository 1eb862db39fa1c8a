// What the library's fuzz targets share: a headless application, and the
// exercise every component gets once it exists (shown on a form, painted at
// several sizes, a clock tick, painted again).
#pragma once

#include <cstdint>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez::fuzz {

inline void StartHeadless() {
  static const bool started = [] {
    UseHeadless();
    return true;
  }();
  (void)started;
}

// Shows the form, paints it, sizes `subject` (when it is a control) to each
// of the sizes, ticks the clock so that timers run, and paints again. The
// framework's own errors are a clean refusal; anything else is a finding.
inline void Exercise(TForm& form, TComponent* subject, std::initializer_list<TPoint> sizes) {
  TComponentRef<TComponent> alive(subject);
  try {
    form.Show();
    form.PaintPending();
    for (TPoint size : sizes) {
      if (auto* control = dynamic_cast<TControl*>(alive.Get())) {
        control->SetBounds(control->Left(), control->Top(), size.X, size.Y);
      }
      form.Invalidate();
      form.PaintPending();
    }
    Application()->AdvanceClock(1000);
    form.PaintPending();
  } catch (const Exception&) {
  }
}

}  // namespace zuvovez::fuzz
