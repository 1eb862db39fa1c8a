/*
 * Hands each paint pass of a windowed control to its virtual Paint, which draws nothing until a
 * descendant overrides it.
 */
#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(const TRect& deviceClip) {
  PaintOnForm(Canvas(), deviceClip, [](TControl& c) { static_cast<TCustomControl&>(c).Paint(); });
}

}  // namespace zuvovez
