// The result of decoding an image file: size and pixels, ready to be
// adopted by a TBitmap in one step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

struct TDecodedImage {
  int Width = 0;
  int Height = 0;
  std::vector<TPixel> Pixels;  // Width * Height, row by row from the top
  bool Monochrome = false;     // a 1-bit image whose palette is black and white
};

// Raises EInvalidGraphic unless width x height is a size the framework
// allocates (positive, within kMaxBitmapSide and kMaxBitmapPixels). Codecs
// call it before allocating anything of that size.
void CheckDecodedSize(std::int64_t width, std::int64_t height, const std::string& sourceName);

}  // namespace zuvovez
