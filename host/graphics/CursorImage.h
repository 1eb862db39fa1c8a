// A built-in cursor resource in the forms that window systems take: the
// classic pair of one-bit AND and XOR masks, or a 32-bit ARGB image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zuvovez/host/graphics/Resources.h"

namespace zuvovez {

class TCursorImage {
 public:
  // The cursor resource of that name (case-insensitive); EResNotFound
  // naming it when there is no cursor of that name.
  static TCursorImage FromResourceName(const std::string& name);
  explicit TCursorImage(const TResourceImage& resource);

  int Width() const { return resource_->Width; }
  int Height() const { return resource_->Height; }
  int HotX() const { return resource_->HotX; }
  int HotY() const { return resource_->HotY; }
  const TResourceImage& Resource() const { return *resource_; }

  // The classic masks, one bit a pixel, the leftmost pixel in the highest
  // bit, rows of BytesPerMaskRow() bytes from the top. The screen pixel
  // becomes (screen AND a) XOR x: black is a=0 x=0, white a=0 x=1,
  // transparent a=1 x=0 and invert a=1 x=1.
  int BytesPerMaskRow() const { return (Width() + 7) / 8; }
  std::vector<std::uint8_t> AndMask() const;
  std::vector<std::uint8_t> XorMask() const;

  // 0xAARRGGBB pixels row by row: black and white opaque, transparent
  // fully transparent. A colour image cannot invert the screen, so inverting
  // pixels take invertPixel (opaque black by default, which is what an
  // inverting pixel shows over the usual light background).
  std::vector<std::uint32_t> Argb(std::uint32_t invertPixel = 0xFF000000u) const;

 private:
  const TResourceImage* resource_;
};

}  // namespace zuvovez
