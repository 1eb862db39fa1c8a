// A face loaded from a font file with FreeType, at one pixel size.
#pragma once

#include <memory>
#include <string>

#include "zuvovez/host/text/FontFace.h"

namespace zuvovez {

struct TFaceRequest;

class TFreeTypeFace : public TFontFace {
 public:
  ~TFreeTypeFace() override;

  // Opens the face and sets it to the request's size; nullptr when FreeType
  // cannot load the file or the face has no usable size. library is an
  // FT_Library. A bold or italic request that the face itself does not
  // carry is synthesised.
  static std::unique_ptr<TFreeTypeFace> Open(void* library, const std::string& file, int index,
                                             const std::string& family, const TFaceRequest& request);

  // The em size in pixels that the classic graphics interface picks for a
  // TFont height with these design metrics (units per em, ascent and descent
  // of the cell): -height for a negative height, the largest size whose cell
  // fits a positive one.
  static int PixelSizeFor(int height, int unitsPerEm, int ascent, int descent);

 protected:
  void LoadAdvance(char32_t cp, TGlyph& glyph) override;
  void RenderGlyph(char32_t cp, TGlyph& glyph) override;

 private:
  TFreeTypeFace() = default;
  bool LoadOutline(char32_t cp);

  struct FaceHandle;
  std::unique_ptr<FaceHandle> face_;
  int loadFlags_ = 0;
  int renderMode_ = 0;
  int emboldenPixels_ = 0;
};

}  // namespace zuvovez
