#pragma once

#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/GraphicsObject.h"

namespace zuvovez {

class TBitmap;

enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

class TBrush : public TGraphicsObject {
 public:
  TBrush() = default;

  TColor Color() const { return color_; }
  // Setting a colour turns a clear brush solid, as the classic framework does.
  void SetColor(TColor value);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle value);
  // A pattern brush: the top-left 8 x 8 pixels of the bitmap, tiled from the
  // canvas origin. The bitmap is referenced, not owned or copied: the caller
  // keeps it alive while the brush uses it, and sets nullptr to stop.
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* value);

  void Assign(const TPersistent* source) override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TBitmap* bitmap_ = nullptr;
};

}  // namespace zuvovez
