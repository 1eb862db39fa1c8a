#include "zuvovez/host/controls/GraphicControl.h"

namespace zuvovez {

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Paint() {}

void TGraphicControl::PaintControl(const TRect& deviceClip, bool) {
  // A control already inside its Paint (a nested Repaint) is not painted again.
  if (ControlState().Contains(csCustomPaint)) return;
  PaintOnForm(Canvas(), deviceClip, [](TControl& c) { static_cast<TGraphicControl&>(c).Paint(); });
}

}  // namespace zuvovez
