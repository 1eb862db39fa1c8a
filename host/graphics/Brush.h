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

  TColor Color() const { return v_.Color; }
  // Setting a colour turns a clear brush solid, as the classic framework does.
  void SetColor(TColor value);
  TBrushStyle Style() const { return v_.Style; }
  void SetStyle(TBrushStyle value);
  // A pattern brush: the top-left 8 x 8 pixels of the bitmap, tiled from the
  // canvas origin. The bitmap is referenced, not owned or copied: the caller
  // keeps it alive while the brush uses it, and sets nullptr to stop.
  TBitmap* Bitmap() const { return v_.Bitmap; }
  void SetBitmap(TBitmap* value);

  void Assign(const TPersistent* source) override;

 private:
  // The brush's values, copied and compared as one.
  struct TValues {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    TBitmap* Bitmap = nullptr;
    bool operator==(const TValues&) const = default;
  };
  TValues v_;
};

}  // namespace zuvovez
