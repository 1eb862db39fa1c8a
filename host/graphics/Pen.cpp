/*
 * Setters store a value and call Changed only when it differs; Assign from another pen notifies
 * even when all values are equal.
 */
#include "zuvovez/host/graphics/Pen.h"

#include <algorithm>

namespace zuvovez {

void TPen::SetColor(TColor value) {
  if (value == v_.Color) return;
  v_.Color = value;
  Changed();
}

void TPen::SetWidth(int value) {
  // Clamped before the comparison, so SetWidth(0) on a pen of width 1 notifies nobody.
  value = std::max(value, 1);
  if (value == v_.Width) return;
  v_.Width = value;
  Changed();
}

void TPen::SetStyle(TPenStyle value) {
  if (value == v_.Style) return;
  v_.Style = value;
  Changed();
}

void TPen::SetMode(TPenMode value) {
  if (value == v_.Mode) return;
  v_.Mode = value;
  Changed();
}

void TPen::Assign(const TPersistent* source) {
  if (auto* pen = dynamic_cast<const TPen*>(source)) {
    v_ = pen->v_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zuvovez
