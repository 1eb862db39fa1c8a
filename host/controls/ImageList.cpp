/*
 * Stores equally sized image and mask pairs and paints them in the chosen style. Add, AddMasked
 * and AddIcon each reduce their transparency source to a mask or to one flag per strip pixel, and
 * AddStrip then cuts the strip into entries. Draw builds temporary bitmaps for backgrounds, blends
 * and disabled shapes and leaves clipping and masking to DrawMaskedImage. Every entry has the
 * current width and height, which the drawing loops rely on, so changing either size empties the
 * list.
 */
#include "zuvovez/host/controls/ImageList.h"

#include <algorithm>
#include <string>

#include "zuvovez/host/controls/Icon.h"
#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

constexpr int kMaxImageSide = 4096;
constexpr TPixel kWhite = 0xFFFFFF;

TPixel Blend(TPixel a, TPixel b, int percentB) {
  // Mixes one 8-bit channel in place; adding 50 before dividing by 100 rounds to nearest. Channels
  // 0 and 255 at 50 percent give (0 + 12750 + 50) / 100 = 128.
  auto mix = [&](int shift) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    return static_cast<TPixel>((ca * (100 - percentB) + cb * percentB + 50) / 100) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

}  // namespace

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() = default;

void TImageList::Change() {
  if (OnChange) OnChange(this);
}

// --- Setters ---

void TImageList::SetWidth(int value) {
  if (value < 1 || value > kMaxImageSide || value == width_) return;
  width_ = value;
  // Stored entries still have the old width, and Draw would read them with the new one, so they go
  // before OnChange can run.
  images_.clear();
  Change();
}

void TImageList::SetHeight(int value) {
  if (value < 1 || value > kMaxImageSide || value == height_) return;
  height_ = value;
  images_.clear();
  Change();
}

void TImageList::SetDrawingStyle(TDrawingStyle value) {
  if (value == drawingStyle_) return;
  drawingStyle_ = value;
  Change();
}

void TImageList::SetBkColor(TColor value) {
  if (value == bkColor_) return;
  bkColor_ = value;
  Change();
}

void TImageList::SetBlendColor(TColor value) {
  if (value == blendColor_) return;
  blendColor_ = value;
  Change();
}

// --- Contents ---

void TImageList::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw EListError("Image list index out of bounds (" + std::to_string(index) + ")");
}

// Flags in transparent run row by row over the whole strip, not per image. OnChange fires once for
// the strip, after all its images are in.
int TImageList::AddStrip(const TBitmap& image, const std::vector<bool>* transparent) {
  // Leftover columns are dropped: a strip 40 wide with images 16 wide gives 2 images and ignores
  // the last 8 columns. Rows below height_ are ignored too.
  const int n = image.Width() / width_;
  if (n <= 0 || image.Height() <= 0) return -1;
  const int first = Count();
  for (int k = 0; k < n; ++k) {
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.Image.SetSize(width_, height_);
    e.Mask.SetSize(width_, height_);
    for (int y = 0; y < height_; ++y) {
      TPixel* dst = e.Image.ScanLine(y);
      TPixel* msk = e.Mask.ScanLine(y);
      for (int x = 0; x < width_; ++x) {
        // Rows below a shorter strip are transparent.
        if (y >= image.Height()) {
          dst[x] = 0;
          msk[x] = kWhite;
          continue;
        }
        // Column in the strip: with width 16, column 3 of the second image (k = 1) is strip column
        // 19.
        const int sx = k * width_ + x;
        dst[x] = image.ScanLine(y)[sx] & 0xFFFFFFu;
        const bool clear = transparent && (*transparent)[static_cast<std::size_t>(y) * image.Width() + sx];
        msk[x] = clear ? kWhite : 0;
      }
    }
    images_.push_back(std::move(entry));
  }
  Change();
  return first;
}

int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
  if (!image || image->Empty()) return -1;
  if (!mask) return AddStrip(*image, nullptr);
  // Flags start as opaque, so strip pixels that a smaller mask does not reach stay visible. Only
  // exact white in the mask clears a pixel; any other colour counts as opaque.
  std::vector<bool> clear(static_cast<std::size_t>(image->Width()) * image->Height(), false);
  for (int y = 0; y < image->Height() && y < mask->Height(); ++y) {
    for (int x = 0; x < image->Width() && x < mask->Width(); ++x) {
      clear[static_cast<std::size_t>(y) * image->Width() + x] = (mask->ScanLine(y)[x] & 0xFFFFFFu) == kWhite;
    }
  }
  return AddStrip(*image, &clear);
}

int TImageList::AddMasked(const TBitmap* image, TColor maskColor) {
  if (!image || image->Empty()) return -1;
  // clNone and clDefault are special values, so both are resolved before the colour is turned into
  // a pixel to compare with.
  if (maskColor == clNone) return AddStrip(*image, nullptr);
  const TColor key = maskColor == clDefault ? image->TransparentColor() : maskColor;
  const TPixel keyPixel = ColorToPixel(ColorToRGB(key));
  std::vector<bool> clear(static_cast<std::size_t>(image->Width()) * image->Height(), false);
  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) {
      clear[static_cast<std::size_t>(y) * image->Width() + x] =
          (image->ScanLine(y)[x] & 0xFFFFFFu) == keyPixel;
    }
  }
  return AddStrip(*image, &clear);
}

int TImageList::AddIcon(const TIcon* icon) {
  if (!icon || icon->Empty()) return -1;
  // An icon of another size is placed at the top left of an image.
  TBitmap image(width_, height_);
  TBitmap mask(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // A larger icon is cropped, a smaller one padded with transparent pixels. Both bitmaps are
      // exactly one image wide, so Add creates a single entry.
      const bool inside = x < icon->Width() && y < icon->Height();
      image.ScanLine(y)[x] = inside ? icon->Image()->ScanLine(y)[x] & 0xFFFFFFu : 0;
      mask.ScanLine(y)[x] = inside ? icon->MaskBitmap()->ScanLine(y)[x] & 0xFFFFFFu : kWhite;
    }
  }
  return Add(&image, &mask);
}

void TImageList::Delete(int index) {
  CheckIndex(index);
  // Later images move down by one index.
  images_.erase(images_.begin() + index);
  Change();
}

void TImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Change();
}

const TBitmap& TImageList::Image(int index) const {
  CheckIndex(index);
  // Each entry has its own heap allocation, so the reference survives later additions, but not the
  // entry's removal or a size change.
  return images_[static_cast<std::size_t>(index)]->Image;
}

const TBitmap& TImageList::Mask(int index) const {
  CheckIndex(index);
  return images_[static_cast<std::size_t>(index)]->Mask;
}

// --- Output ---

void TImageList::GetBitmap(int index, TBitmap* image) const {
  CheckIndex(index);
  // The index is checked first, so a bad one raises even when image is null.
  if (!image) return;
  image->SetSize(width_, height_);
  Draw(image->Canvas(), 0, 0, index, true);
}

void TImageList::GetIcon(int index, TIcon* icon) const {
  CheckIndex(index);
  if (!icon) return;
  const Entry& e = *images_[static_cast<std::size_t>(index)];
  // Copies the stored pixels as they are; drawing style, background and blend colour play no part.
  icon->SetImage(e.Image, &e.Mask);
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
  if (!canvas || index < 0 || index >= Count()) return;
  const Entry& e = *images_[static_cast<std::size_t>(index)];
  if (!enabled) {
    // The shape is every opaque pixel that is not white, as a monochrome
    // copy of the image would show it.
    TBitmap shape(width_, height_);
    for (int yy = 0; yy < height_; ++yy) {
      for (int xx = 0; xx < width_; ++xx) {
        const bool opaque = (e.Mask.ScanLine(yy)[xx] & 0xFFFFFFu) != kWhite;
        const bool dark = (e.Image.ScanLine(yy)[xx] & 0xFFFFFFu) != kWhite;
        shape.ScanLine(yy)[xx] = opaque && dark ? 0 : kWhite;
      }
    }
    // With a solid colour, e.Image only supplies the size and shape decides which pixels are
    // painted. The highlight must come first: a shape pixel at (3, 3) puts highlight on (4, 4),
    // and the shadow pass covers it again if (4, 4) is in the shape too, leaving a light rim at
    // the lower right.
    DrawMaskedImage(canvas, x + 1, y + 1, e.Image, &shape, clBtnHighlight);
    DrawMaskedImage(canvas, x, y, e.Image, &shape, clBtnShadow);
    return;
  }
  switch (drawingStyle_) {
    case dsNormal:
      // Only dsNormal uses bkColor_. The filled square goes down first without a mask, then the
      // image covers its opaque pixels.
      if (bkColor_ != clNone) {
        // The masked area shows the background colour.
        TBitmap bk(width_, height_);
        const TPixel p = ColorToPixel(ColorToRGB(bkColor_));
        for (int yy = 0; yy < height_; ++yy) std::fill_n(bk.ScanLine(yy), width_, p);
        DrawMaskedImage(canvas, x, y, bk, nullptr);
      }
      DrawMaskedImage(canvas, x, y, e.Image, &e.Mask);
      break;
    case dsTransparent:
      DrawMaskedImage(canvas, x, y, e.Image, &e.Mask);
      break;
    case dsFocus:
    case dsSelected: {
      const TPixel with = ColorToPixel(ColorToRGB(blendColor_ == clNone ? clHighlight : blendColor_));
      const int percent = drawingStyle_ == dsFocus ? 25 : 50;
      TBitmap blended(width_, height_);
      for (int yy = 0; yy < height_; ++yy) {
        // Masked pixels are blended as well, but e.Mask keeps them off the canvas. The stored
        // image is not modified, so the style can change at any time.
        for (int xx = 0; xx < width_; ++xx)
          blended.ScanLine(yy)[xx] = Blend(e.Image.ScanLine(yy)[xx], with, percent);
      }
      DrawMaskedImage(canvas, x, y, blended, &e.Mask);
      break;
    }
  }
}

}  // namespace zuvovez
