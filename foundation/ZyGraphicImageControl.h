// TZyGraphicImageControl: a windowless control that composes its whole image
// in an off-screen bitmap and copies it to the screen in one operation, so
// that a repaint never shows a half-drawn picture.
//
// A descendant's Paint follows one pipeline:
//   1. ClearBitmapCanvas(): the bitmap takes the client size and is filled
//      with Color (or PrepareBitmap alone, when the picture covers the whole
//      client area anyway);
//   2. draw the picture on BitmapCanvas(), in client coordinates;
//   3. TZyGraphicImageControl::Paint(), which copies the bitmap over the
//      control with one BitBlt (SRCCOPY).
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyFaceCache.h"
#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

class TZyGraphicImageControl : public TZyGraphicControl {
 public:
  // Creates the (empty) off-screen bitmap; the control style stays as the
  // framework sets it, each component sets its own.
  explicit TZyGraphicImageControl(TComponent* owner);
  ~TZyGraphicImageControl() override;

  // The off-screen bitmap's canvas.
  TCanvas* BitmapCanvas() const { return bitmap_->Canvas(); }
  TCanvas* GetBitmapCanvas() const { return BitmapCanvas(); }

 protected:
  // Sets the bitmap's width, then its height; an unchanged size keeps the
  // pixels.
  void PrepareBitmap(int width, int height);
  // Sizes the bitmap to the client area and fills it with Color, leaving the
  // bitmap canvas's brush solid in Color.
  virtual void ClearBitmapCanvas();
  // Copies the bitmap to the control's canvas at (0, 0) over Width x Height
  // with one BitBlt SRCCOPY. It neither clears nor draws.
  void Paint() override;

  // The bitmap itself, for descendants that blit from or measure it.
  TBitmap* OffscreenBitmap() const { return bitmap_.get(); }

  // A descendant whose picture follows from a few values may skip drawing
  // it again: HoldsPicture is true when the bitmap still holds the picture
  // last drawn under an equal key (the key lists everything the drawing
  // reads, sizes and resolved colours included), and PictureDrawn records
  // the key once the new picture is complete. Clearing the bitmap canvas
  // forgets the picture.
  bool HoldsPicture(const TZyFaceKey& key) const { return pictureKnown_ && pictureKey_ == key; }
  void PictureDrawn(const TZyFaceKey& key) {
    pictureKey_ = key;
    pictureKnown_ = !key.Overflowed();
  }

 private:
  std::unique_ptr<TBitmap> bitmap_;
  TZyFaceKey pictureKey_;
  bool pictureKnown_ = false;
};

}  // namespace zuvovez
