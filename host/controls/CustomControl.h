// TCustomControl: a windowed control with a canvas of its own and a Paint
// method, for controls that draw themselves and take the focus.
#pragma once

#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;

  // The control's drawing surface (see TControl::Canvas).
  using TControl::Canvas;

 protected:
  // Draws the control after its background was erased (unless csOpaque).
  virtual void Paint();
  void PaintWindow(const TRect& deviceClip) override;
};

}  // namespace zuvovez
