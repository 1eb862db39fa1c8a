/*
 * Holds one off-screen bitmap for the control's whole life: clearing sizes and fills it, and
 * painting only copies it, so drawing belongs between the two.
 */
#include "zuvovez/foundation/ZyGraphicImageControl.h"

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {
// Registered without properties of its own, so that the components can name
// it as their base class.
[[maybe_unused]] const bool kRegistered = [] {
  Publish<TZyGraphicImageControl>("TZyGraphicImageControl", "TZyGraphicControl");
  return true;
}();
}  // namespace

TZyGraphicImageControl::TZyGraphicImageControl(TComponent* owner)
    : TZyGraphicControl(owner), bitmap_(std::make_unique<TBitmap>()) {}

TZyGraphicImageControl::~TZyGraphicImageControl() = default;

// Leaves pictureKnown_ alone, so a picture key must include the size for a resize to count as a
// new picture.
void TZyGraphicImageControl::PrepareBitmap(int width, int height) {
  bitmap_->SetWidth(width);
  bitmap_->SetHeight(height);
}

void TZyGraphicImageControl::ClearBitmapCanvas() {
  // The fill below destroys the old pixels, so HoldsPicture must fail until PictureDrawn records a
  // key again.
  pictureKnown_ = false;
  const int w = ClientWidth(), h = ClientHeight();
  PrepareBitmap(w, h);
  TCanvas* canvas = bitmap_->Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(TRect(0, 0, w, h));
}

void TZyGraphicImageControl::Paint() {
  BitBlt(Canvas(), 0, 0, Width(), Height(), bitmap_->Canvas(), 0, 0, SRCCOPY);
}

}  // namespace zuvovez
