#pragma once

#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/GraphicsObject.h"

namespace zuvovez {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// The 16 binary raster operations, in the classic order (R2_BLACK .. R2_WHITE
// correspond to pmBlack .. pmWhite as listed by the framework).
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

class TPen : public TGraphicsObject {
 public:
  TPen() = default;

  TColor Color() const { return v_.Color; }
  void SetColor(TColor value);
  int Width() const { return v_.Width; }
  void SetWidth(int value);  // values below 1 are taken as 1
  TPenStyle Style() const { return v_.Style; }
  void SetStyle(TPenStyle value);
  TPenMode Mode() const { return v_.Mode; }
  void SetMode(TPenMode value);

  void Assign(const TPersistent* source) override;

 private:
  // The pen's values, copied and compared as one.
  struct TValues {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    bool operator==(const TValues&) const = default;
  };
  TValues v_;
};

}  // namespace zuvovez
