// The strip a dock manager puts above a docked client: two raised lines to
// take hold of, and pressing it starts dragging the client off.
#pragma once

#include "zuvovez/host/controls/GraphicControl.h"

namespace zuvovez {

class TDockGrabber : public TGraphicControl {
 public:
  TDockGrabber(TComponent* owner, TControl* client);
  TControl* Client() const { return client_.Get(); }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TComponentRef<TControl> client_;
};

}  // namespace zuvovez
