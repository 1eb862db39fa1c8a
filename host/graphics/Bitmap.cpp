/*
 * Holds a bitmap's pixels, size and transparency state and keeps its canvas pointed at the current
 * pixel buffer. Resizing and assigning build a complete new buffer first and then hand it to
 * Adopt, which swaps it in, rebinds the canvas and notifies. Setters that leave the size alone
 * edit the state or pixels in place and call Changed themselves.
 */
#include "zuvovez/host/graphics/Bitmap.h"

#include <new>
#include <utility>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/raster/Raster.h"

namespace zuvovez {

// Zero sides are allowed. The sides are tested before the product, so the 64-bit multiplication
// stays at or below 2^30. For example, 32768 x 8192 is exactly 2^28 pixels and passes, while 32768
// x 32768 is refused although each side is within its limit.
void CheckBitmapSize(std::int64_t width, std::int64_t height) {
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      width * height > kMaxBitmapPixels) {
    throw EOutOfResources("Cannot create a bitmap of " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels");
  }
}

namespace {

void CheckSize(std::int64_t width, std::int64_t height) {
  CheckBitmapSize(width, height);
}

std::vector<TPixel> AllocatePixels(std::int64_t count, TPixel fill) {
  try {
    return std::vector<TPixel>(static_cast<std::size_t>(count), fill);
  } catch (const std::bad_alloc&) {
    throw EOutOfResources("Out of memory for a bitmap of " + std::to_string(count) + " pixels");
  }
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) {
  SetSize(width, height);
}

// The canvas holds a raw pointer into pixels_, so it is detached while the buffer still exists.
TBitmap::~TBitmap() {
  if (canvas_) canvas_->Unbind();
}

void TBitmap::SetWidth(int value) {
  SetSize(value, height_);
}

void TBitmap::SetHeight(int value) {
  SetSize(width_, value);
}

void TBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  CheckSize(width, height);
  std::vector<TPixel> pixels = AllocatePixels(std::int64_t(width) * height, raster::kWhitePixel);
  // Keep the old picture at the top left.
  int keepW = std::min(width, width_), keepH = std::min(height, height_);
  // Rows are copied one by one because the strides differ: the target uses the new width, ScanLine
  // the old one. Going from 4 x 3 to 6 x 2 copies two rows of 4 pixels and leaves the last two
  // columns white.
  for (int y = 0; keepW > 0 && y < keepH; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width, ScanLine(y), sizeof(TPixel) * keepW);
  }
  Adopt(width, height, std::move(pixels));
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>();
    canvas_->bitmap_ = this;
    // An empty bitmap has no pixels to bind; Adopt binds the canvas once there are some.
    if (!Empty()) canvas_->Bind(TSurface{pixels_.data(), width_, height_, width_});
  }
  return canvas_.get();
}

void TBitmap::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Changed();
}

// A fixed colour wins unless it is clDefault. Otherwise a monochrome bitmap answers white, an
// empty one clDefault, and any other its bottom-left pixel.
TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
  if (monochrome_) return clWhite;
  if (Empty()) return clDefault;
  return GetPixelColor(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor value) {
  // Passing clDefault returns to automatic mode, the one case where this setter does not fix the
  // colour.
  TTransparentMode mode = value == clDefault ? tmAuto : tmFixed;
  if (value == transparentColor_ && mode == transparentMode_) return;
  transparentColor_ = value;
  transparentMode_ = mode;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
  if (value == transparentMode_) return;
  if (value == tmAuto) {
    transparentColor_ = clDefault;
  } else {
    // Fixing the mode keeps the colour that automatic mode found.
    transparentColor_ = TransparentColor();
  }
  transparentMode_ = value;
  Changed();
}

// Turning it off only clears the flag; the colours lost in the reduction do not come back.
void TBitmap::SetMonochrome(bool value) {
  if (value == monochrome_) return;
  monochrome_ = value;
  if (value) {
    for (TPixel& p : pixels_) p = raster::ToMonochrome(p);
  }
  Changed();
}

void TBitmap::Mask(TColor transparentColor) {
  const TPixel key = ColorToPixel(ColorToRGB(transparentColor));
  // Only the RGB bits are compared, so whatever else a pixel carries does not affect the match.
  for (TPixel& p : pixels_) p = (p & raster::kRgbMask) == key ? raster::kWhitePixel : 0;
  monochrome_ = true;
  Changed();
}

void TBitmap::Assign(const TPersistent* source) {
  if (source == nullptr) {
    // Assigning nothing empties the bitmap, as the classic framework does.
    transparent_ = false;
    monochrome_ = false;
    Adopt(0, 0, {});
    return;
  }
  if (auto* other = dynamic_cast<const TBitmap*>(source)) {
    if (other == this) return;
    // The copy is allocated before any member changes, so running out of memory leaves this bitmap
    // as it was. The flags are then set ahead of Adopt, because Adopt fires OnChange and the
    // handler should see them together with the new pixels.
    std::vector<TPixel> pixels = AllocatePixels(std::int64_t(other->width_) * other->height_, 0);
    std::copy(other->pixels_.begin(), other->pixels_.end(), pixels.begin());
    transparent_ = other->transparent_;
    transparentMode_ = other->transparentMode_;
    transparentColor_ = other->transparentColor_;
    monochrome_ = other->monochrome_;
    Adopt(other->width_, other->height_, std::move(pixels));
    return;
  }
  TPersistent::Assign(source);
}

TColor TBitmap::GetPixelColor(int x, int y) const {
  // Out-of-range coordinates give -1 rather than an exception.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return PixelToColor(ScanLine(y)[x]);
}

void TBitmap::Changed() {
  if (OnChange) OnChange(this);
}

// Both checks run before anything is modified, so a bad size or count leaves the old image in
// place. Changed comes last, when size, pixels and canvas agree again.
void TBitmap::Adopt(int width, int height, std::vector<TPixel>&& pixels) {
  CheckSize(width, height);
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw EInvalidGraphic("Bitmap pixel count does not match its size");
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  // The canvas stays bound to the pixels whatever their new address; a
  // clip narrowed on it is given up with the old size.
  if (canvas_) {
    if (Empty()) {
      canvas_->Unbind();
    } else {
      canvas_->Bind(TSurface{pixels_.data(), width_, height_, width_});
    }
  }
  Changed();
}

}  // namespace zuvovez
