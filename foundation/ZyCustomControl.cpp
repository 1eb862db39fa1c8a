#include "zuvovez/foundation/ZyCustomControl.h"

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {
// Registered without properties of its own, so that the components can name
// it as their base class.
[[maybe_unused]] const bool kRegistered = [] {
  Publish<TZyCustomControl>("TZyCustomControl", "TCustomControl");
  return true;
}();
}  // namespace

TZyCustomControl::TZyCustomControl(TComponent* owner) : TCustomControl(owner) {}

}  // namespace zuvovez
