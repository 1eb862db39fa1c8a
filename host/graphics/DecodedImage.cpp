/*
 * Guards image decoding against sizes that are not positive or exceed the bitmap limits, naming
 * the source in the exception.
 */
#include "zuvovez/host/graphics/DecodedImage.h"

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

void CheckDecodedSize(std::int64_t width, std::int64_t height, const std::string& sourceName) {
  if (width <= 0 || height <= 0) {
    throw EInvalidGraphic(sourceName + ": bad image size " + std::to_string(width) + " x " +
                          std::to_string(height));
  }
  // The sides are tested first, so the product is formed only from bounded values and huge sizes
  // cannot overflow it.
  if (width > kMaxBitmapSide || height > kMaxBitmapSide || width * height > kMaxBitmapPixels) {
    throw EInvalidGraphic(sourceName + ": image size " + std::to_string(width) + " x " +
                          std::to_string(height) + " exceeds the limit of " + std::to_string(kMaxBitmapSide) +
                          " pixels a side");
  }
}

}  // namespace zuvovez
