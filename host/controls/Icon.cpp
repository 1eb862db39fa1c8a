/*
 * Copies masked pictures onto canvases and keeps a colour image and its mask in step as one
 * picture. Assign and LoadFromResourceName feed SetImage, which stores both bitmaps and ends in
 * Changed, so a replaced picture has its new handle before OnChange runs. Icons are drawn by the
 * free function DrawMaskedImage, which the image list also uses.
 */
#include "zuvovez/host/controls/Icon.h"

#include <algorithm>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

constexpr TPixel kWhite = 0xFFFFFF;

bool MaskShows(const TBitmap* mask, int x, int y) {
  return !mask || (mask->ScanLine(y)[x] & 0xFFFFFFu) != kWhite;
}

// Counting starts at 1, which leaves 0 free for the Handle() of an empty icon.
std::uintptr_t NextHandle() {
  static std::uintptr_t next = 0;
  return ++next;
}

}  // namespace

void DrawMaskedImage(TCanvas* canvas, int x, int y, const TBitmap& image, const TBitmap* mask, TColor solid) {
  if (!canvas || image.Empty()) return;
  if (!canvas->Bound()) return;
  // A mask smaller than the image would be read past its edge, so it is dropped and the image
  // drawn opaque. Of a larger mask only the top-left part is read.
  if (mask && (mask->Width() < image.Width() || mask->Height() < image.Height())) mask = nullptr;
  const TPoint o = canvas->Origin();
  // dest stays unclipped, so subtracting its corner turns a device pixel back into an image pixel.
  // With origin 10 and x = 5, dest.Left is 15; if the clip starts at 18, the first image column
  // read is 3.
  const TRect dest = Bounds(x + o.X, y + o.Y, image.Width(), image.Height());
  TRect c;
  if (!IntersectRect(c, dest, canvas->DeviceClip())) return;
  const TSurface& s = canvas->Surface();
  TRect surfaceRect{0, 0, s.Width, s.Height};
  // The direct path writes to surface memory unchecked, so the rectangle must also lie inside the
  // surface.
  if (!IntersectRect(c, c, surfaceRect)) return;
  const bool useSolid = solid != clNone;
  const TPixel solidPixel = useSolid ? ColorToPixel(ColorToRGB(solid)) : 0;
  if (canvas->Monochrome()) {
    // A monochrome surface has its own colour mapping: go through SetPixel.
    for (int dy = c.Top; dy < c.Bottom; ++dy) {
      const int sy = dy - dest.Top;
      for (int dx = c.Left; dx < c.Right; ++dx) {
        const int sx = dx - dest.Left;
        if (!MaskShows(mask, sx, sy)) continue;
        canvas->SetPixel(dx - o.X, dy - o.Y,
                         useSolid ? ColorToRGB(solid) : PixelToColor(image.ScanLine(sy)[sx]));
      }
    }
    return;
  }
  for (int dy = c.Top; dy < c.Bottom; ++dy) {
    const int sy = dy - dest.Top;
    const TPixel* src = image.ScanLine(sy);
    TPixel* row = s.Pixels + static_cast<std::size_t>(dy) * s.Stride;
    for (int dx = c.Left; dx < c.Right; ++dx) {
      const int sx = dx - dest.Left;
      if (!MaskShows(mask, sx, sy)) continue;
      row[dx] = useSolid ? solidPixel : (src[sx] & 0xFFFFFFu);
    }
  }
  // Reached only after direct writes; c is in device coordinates.
  if (canvas->OnDraw) canvas->OnDraw(c);
}

TIcon::TIcon() = default;
TIcon::~TIcon() = default;

void TIcon::Changed() {
  handle_ = NextHandle();
  if (OnChange) OnChange(this);
}

void TIcon::SetSize(int width, int height) {
  if (width == Width() && height == Height()) return;
  image_.SetSize(width, height);
  mask_.SetSize(width, height);
  for (int y = 0; y < mask_.Height(); ++y) std::fill_n(mask_.ScanLine(y), mask_.Width(), kWhite);
  for (int y = 0; y < image_.Height(); ++y) std::fill_n(image_.ScanLine(y), image_.Width(), TPixel(0));
  Changed();
}

void TIcon::SetImage(const TBitmap& image, const TBitmap* mask) {
  // Checked before anything is stored, so the exception leaves the icon unchanged.
  if (mask && (mask->Width() != image.Width() || mask->Height() != image.Height()))
    throw EInvalidGraphic("An icon's mask must have the size of its image");
  image_.Assign(&image);
  image_.SetTransparent(false);
  if (mask) {
    mask_.Assign(mask);
  } else {
    mask_.SetSize(image.Width(), image.Height());
    for (int y = 0; y < mask_.Height(); ++y) std::fill_n(mask_.ScanLine(y), mask_.Width(), TPixel(0));
  }
  Changed();
}

void TIcon::Assign(const TPersistent* source) {
  if (auto* icon = dynamic_cast<const TIcon*>(source)) {
    if (icon == this) return;
    SetImage(icon->image_, &icon->mask_);
    return;
  }
  if (auto* bmp = dynamic_cast<const TBitmap*>(source)) {
    if (bmp->Transparent()) {
      TBitmap m;
      m.Assign(bmp);
      m.Mask(bmp->TransparentColor());
      SetImage(*bmp, &m);
    } else {
      SetImage(*bmp, nullptr);
    }
    return;
  }
  TPersistent::Assign(source);
}

void TIcon::AssignTo(TPersistent* dest) const {
  if (auto* bmp = dynamic_cast<TBitmap*>(dest)) {
    // Only the colours are copied: masked pixels arrive as ordinary ones.
    bmp->Assign(&image_);
    return;
  }
  TPersistent::AssignTo(dest);
}

void TIcon::Draw(TCanvas* canvas, int x, int y) const {
  DrawMaskedImage(canvas, x, y, image_, &mask_);
}

void TIcon::LoadFromResourceName(const std::string& name) {
  TBitmap bmp;
  bmp.LoadFromResourceName(name);
  SetImage(bmp, nullptr);
}

}  // namespace zuvovez
