#include "zuvovez/foundation/ZyPalette.h"

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {
// Published properties in declared order, with their defaults. An owner that
// starts its palette with other colours still stores only what differs from
// these.
[[maybe_unused]] const bool kRegistered = [] {
  Publish<TZyPalette>("TZyPalette", "TPersistent")
      .Color("Low", &TZyPalette::Low, &TZyPalette::SetLow, clGreen)
      .Color("High", &TZyPalette::High, &TZyPalette::SetHigh, clLime);
  return true;
}();
}  // namespace

TZyPalette::TZyPalette() = default;

void TZyPalette::SetLow(TColor value) {
  if (v_.Low == value) return;
  v_.Low = value;
  Changed(this);
}

void TZyPalette::SetHigh(TColor value) {
  if (v_.High == value) return;
  v_.High = value;
  Changed(this);
}

void TZyPalette::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TZyPalette*>(source)) {
    v_ = other->v_;
    Changed(this);
    return;
  }
  TPersistent::Assign(source);
}

void TZyPalette::Changed(TObject* sender) {
  if (OnChange) OnChange(sender);
}

}  // namespace zuvovez
