/*
 * Changes the values a brush holds: setters return early when nothing would change and otherwise
 * end in Changed(), while Assign copies another brush's whole value block, bitmap pointer
 * included, without comparing first.
 */
#include "zuvovez/host/graphics/Brush.h"

namespace zuvovez {

void TBrush::SetColor(TColor value) {
  if (value == v_.Color && v_.Style != bsClear) return;
  v_.Color = value;
  if (v_.Style == bsClear) v_.Style = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
  if (value == v_.Style) return;
  v_.Style = value;
  Changed();
}

void TBrush::SetBitmap(TBitmap* value) {
  if (value == v_.Bitmap) return;
  v_.Bitmap = value;
  Changed();
}

void TBrush::Assign(const TPersistent* source) {
  if (auto* brush = dynamic_cast<const TBrush*>(source)) {
    v_ = brush->v_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zuvovez
