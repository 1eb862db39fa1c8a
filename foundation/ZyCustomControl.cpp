#include "foundation/ZyCustomControl.h"

namespace zuvovez {

TZyCustomControl::TZyCustomControl(TComponent* owner) : TCustomControl(owner) {}

}  // namespace zuvovez
