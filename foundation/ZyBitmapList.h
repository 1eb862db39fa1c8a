// TZyBitmapList: a bitmap that is a horizontal strip of equal glyphs, unlit
// or disabled glyphs before lit or enabled ones.
#pragma once

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

class TZyBitmapList : public TBitmap {
 public:
  TZyBitmapList();

  // Sets the width, then the height.
  void SetSize(int width, int height);

  int NumGlyphs() const { return numGlyphs_; }
  // Values below 1 are ignored, so the glyph width never divides by zero.
  void SetNumGlyphs(int value);

  // The strip's width divided by the glyph count, truncated.
  int GetGlyphWidth() const { return Width() / numGlyphs_; }
  int GetGlyphHeight() const { return Height(); }
  // Glyph `index` of the strip (right and bottom exclusive). The index is not
  // checked: a rectangle beyond the strip copies nothing, since every canvas
  // operation clips.
  TRect GetImageRect(int index) const;

 private:
  int numGlyphs_ = 1;
};

}  // namespace zuvovez
