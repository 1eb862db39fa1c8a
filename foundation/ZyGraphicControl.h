// TZyGraphicControl: the common root of the library's windowless components.
// It adds nothing to the framework's windowless control; the components
// derive from it so that they share one library base.
#pragma once

#include "zuvovez/host/controls/GraphicControl.h"

namespace zuvovez {

class TZyGraphicControl : public TGraphicControl {
 public:
  explicit TZyGraphicControl(TComponent* owner);
};

}  // namespace zuvovez
