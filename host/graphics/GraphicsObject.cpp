/*
 * Passes a change on to OnChange; without a handler nothing happens.
 */
#include "zuvovez/host/graphics/GraphicsObject.h"

namespace zuvovez {

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace zuvovez
