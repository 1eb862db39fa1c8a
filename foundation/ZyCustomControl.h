// TZyCustomControl: the common root of the library's windowed components
// that draw themselves. It adds nothing to the framework's custom control.
#pragma once

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TZyCustomControl : public TCustomControl {
 public:
  explicit TZyCustomControl(TComponent* owner);
};

}  // namespace zuvovez
