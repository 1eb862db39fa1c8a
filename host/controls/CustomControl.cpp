#include "host/controls/CustomControl.h"

#include "host/controls/Form.h"

namespace zuvovez {

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>();
    AttachCanvas(canvas_.get());
  }
  BindControlCanvas(canvas_.get());
  return canvas_.get();
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(const TRect& deviceClip) {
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
