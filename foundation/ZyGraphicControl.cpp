#include "zuvovez/foundation/ZyGraphicControl.h"

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {
// Registered without properties of its own, so that the components can name
// it as their base class.
[[maybe_unused]] const bool kRegistered = [] {
  Publish<TZyGraphicControl>("TZyGraphicControl", "TGraphicControl");
  return true;
}();
}  // namespace

TZyGraphicControl::TZyGraphicControl(TComponent* owner) : TGraphicControl(owner) {}

}  // namespace zuvovez
