// TGraphicControl: a windowless control. It paints on its parent's surface
// (the form's back buffer), clipped to its bounds, beneath the windowed
// children of that parent.
#pragma once

#include <memory>

#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;

  // The control's drawing surface: bound to the form's back buffer at the
  // control's place while the control lies on a form. Inside Paint it is
  // clipped to the area being painted; outside Paint, drawing on it goes to
  // the screen at once, clipped to the control.
  TCanvas* Canvas();

 protected:
  // Draws the control. The base version draws nothing.
  virtual void Paint();
  void PaintControl(const TRect& deviceClip, bool erase) override;
  TCanvas* ControlCanvas() override { return canvas_.get(); }

 private:
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace zuvovez
