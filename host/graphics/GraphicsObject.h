// Common base of pens, brushes and fonts: a persistent value object that
// tells its owner (usually a canvas or a control) when it changes.
#pragma once

#include "zuvovez/host/core/Persistent.h"

namespace zuvovez {

class TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

 protected:
  // Fires OnChange(this) if set.
  void Changed();
};

}  // namespace zuvovez
