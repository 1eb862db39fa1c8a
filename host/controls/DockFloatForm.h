// The window a floating client lives in: a form of the client's size. The
// docking code releases it once its client has docked elsewhere.
#pragma once

#include "zuvovez/host/controls/Form.h"

namespace zuvovez {

class TDockFloatForm : public TForm {
 public:
  explicit TDockFloatForm(TComponent* owner);
};

}  // namespace zuvovez
