// The framework's own bitmap font: 5 x 7 pixel letters in a 6 x 10 cell,
// scaled by whole factors. It keeps text working where no system font can be
// found or loaded (a stripped container, a broken font file).
#pragma once

#include "zuvovez/host/text/FontFace.h"

namespace zuvovez {

class TBuiltinFace : public TFontFace {
 public:
  // height follows TFont::Height: negative is the character (em) height,
  // positive the cell height, 0 the default size. The scale factor is the
  // whole multiple of the 10-pixel cell that comes closest.
  TBuiltinFace(int height, bool bold, bool italic, bool underline, bool strikeOut);

  int Scale() const { return scale_; }
  // True when the font has a drawn letter for the code point (ASCII 32..126);
  // everything else shows as a hollow box.
  static bool HasGlyph(char32_t cp) { return cp >= 32 && cp <= 126; }

  static constexpr int kBaseAdvance = 6;
  static constexpr int kBaseAscent = 8;
  static constexpr int kBaseDescent = 2;

 protected:
  void LoadAdvance(char32_t cp, TGlyph& glyph) override;
  void RenderGlyph(char32_t cp, TGlyph& glyph) override;

 private:
  int scale_ = 1;
  bool bold_ = false;
  bool italic_ = false;
};

}  // namespace zuvovez
