#include "foundation/ZyGraphicControl.h"

namespace zuvovez {

TZyGraphicControl::TZyGraphicControl(TComponent* owner) : TGraphicControl(owner) {}

}  // namespace zuvovez
