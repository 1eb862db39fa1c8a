#include "foundation/ZyPalette.h"

namespace zuvovez {

TZyPalette::TZyPalette() = default;

void TZyPalette::SetLow(TColor value) {
  if (low_ == value) return;
  low_ = value;
  Changed(this);
}

void TZyPalette::SetHigh(TColor value) {
  if (high_ == value) return;
  high_ = value;
  Changed(this);
}

void TZyPalette::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TZyPalette*>(source)) {
    low_ = other->low_;
    high_ = other->high_;
    Changed(this);
    return;
  }
  TPersistent::Assign(source);
}

void TZyPalette::Changed(TObject* sender) {
  if (OnChange) OnChange(sender);
}

}  // namespace zuvovez
