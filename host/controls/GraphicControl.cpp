#include "host/controls/GraphicControl.h"

#include "host/controls/Form.h"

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
  TForm* f = ParentForm();
  if (!f) return;
  TCanvas* c = Canvas();
  TBitmap* b = f->Buffer();
  c->Bind(TSurface{b->Bits(), b->Width(), b->Height(), b->Stride()}, FormOrigin(), deviceClip);
  SetControlState(ControlState().Include(csCustomPaint));
  ++f->stats_.ControlPaints;
  TComponentRef<TControl> self(this);
  try {
    Paint();
  } catch (...) {
    if (self) SetControlState(ControlState().Exclude(csCustomPaint));
    throw;
  }
  if (self) SetControlState(ControlState().Exclude(csCustomPaint));
}

}  // namespace zuvovez
