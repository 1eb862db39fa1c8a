// TGraphicControl: a windowless control. It paints on its parent's surface
// (the form's back buffer), clipped to its bounds, beneath the windowed
// children of that parent.
#pragma once

#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;

  using TControl::Canvas;

 protected:
  // Draws the control. The base version draws nothing.
  virtual void Paint();
  void PaintControl(const TRect& deviceClip, bool erase) override;
};

}  // namespace zuvovez
