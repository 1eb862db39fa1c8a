#include "zuvovez/foundation/ZyBitmapList.h"

#include <cstdint>

namespace zuvovez {

TZyBitmapList::TZyBitmapList() = default;

void TZyBitmapList::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void TZyBitmapList::SetNumGlyphs(int value) {
  if (value > 0) numGlyphs_ = value;
}

TRect TZyBitmapList::GetImageRect(int index) const {
  // Formed in 64 bits and saturated, so that an absurd index yields a
  // rectangle far outside the strip instead of overflowing.
  auto clamp = [](std::int64_t v) {
    return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
  };
  const std::int64_t w = GetGlyphWidth();
  const std::int64_t left = std::int64_t{index} * w;
  return TRect(clamp(left), 0, clamp(left + w), GetGlyphHeight());
}

}  // namespace zuvovez
