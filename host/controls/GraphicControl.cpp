#include "zuvovez/host/controls/GraphicControl.h"

#include "zuvovez/host/controls/Form.h"

namespace zuvovez {

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>();
    AttachCanvas(canvas_.get());
  }
  BindControlCanvas(canvas_.get());
  return canvas_.get();
}

void TGraphicControl::Paint() {}

void TGraphicControl::PaintControl(const TRect& deviceClip, bool) {
  // A control already inside its Paint (a nested Repaint) is not painted again.
  if (ControlState().Contains(csCustomPaint)) return;
  PaintOnForm(Canvas(), deviceClip, [](TControl& c) { static_cast<TGraphicControl&>(c).Paint(); });
}

}  // namespace zuvovez
