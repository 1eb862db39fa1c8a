/*
 * Converts the pixels of a cursor resource into one-bit masks or 32-bit pixels, computed afresh on
 * each call. The object holds only a pointer to the resource, which must therefore outlive it.
 * Both masks come from one packing routine and differ only in the pixel test passed to it.
 */
#include "zuvovez/host/graphics/CursorImage.h"

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

// Any value other than the three special ones counts as black or white by
// its brightness, so a stray colour still gives a usable cursor.
bool IsWhite(TColor c) {
  // The channel sum is compared with 384, so 128, 128, 128 counts as white and 127, 128, 128 as
  // black.
  return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128;
}

// Rows are padded to whole bytes: a width of 10 takes 2 bytes, and x = 9 sets 0x40 in the second.
std::vector<std::uint8_t> BuildMask(const TResourceImage& r, bool (*bitOf)(TColor)) {
  const int rowBytes = (r.Width + 7) / 8;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(rowBytes) * r.Height, 0);
  for (int y = 0; y < r.Height; ++y) {
    for (int x = 0; x < r.Width; ++x) {
      if (bitOf(r.Pixels[y * r.Width + x]))
        mask[y * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return mask;
}

}  // namespace

TCursorImage TCursorImage::FromResourceName(const std::string& name) {
  const TResourceImage* r = FindResource(name);
  if (r == nullptr || r->Kind != TResourceKind::Cursor)
    throw EResNotFound("Cursor \"" + name + "\" not found");
  return TCursorImage(*r);
}

TCursorImage::TCursorImage(const TResourceImage& resource) : resource_(&resource) {
  if (resource.Kind != TResourceKind::Cursor) {
    throw EInvalidGraphic(std::string("Resource \"") + resource.Name + "\" is not a cursor");
  }
}

std::vector<std::uint8_t> TCursorImage::AndMask() const {
  return BuildMask(*resource_, [](TColor c) { return c == kResTransparent || c == kResInvert; });
}

// The special values are tested before IsWhite, which would otherwise judge them by brightness.
std::vector<std::uint8_t> TCursorImage::XorMask() const {
  return BuildMask(*resource_,
                   [](TColor c) { return c == kResInvert || (c != kResTransparent && IsWhite(c)); });
}

std::vector<std::uint32_t> TCursorImage::Argb(std::uint32_t invertPixel) const {
  const TResourceImage& r = *resource_;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(r.Width) * r.Height);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const TColor c = r.Pixels[i];
    if (c == kResTransparent) {
      out[i] = 0;
    } else if (c == kResInvert) {
      out[i] = invertPixel;
    } else {
      out[i] = IsWhite(c) ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  return out;
}

}  // namespace zuvovez
