// TIcon: a small picture with transparency, held as a colour image and a
// mask of the same size (white mask pixels are transparent, black ones show
// the image). Image lists hand out their images as icons, and the tray icon
// shows one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

class TIcon : public TPersistent {
 public:
  TIcon();
  ~TIcon() override;

  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  bool Empty() const { return image_.Empty(); }
  // A new size clears the icon to fully transparent.
  void SetSize(int width, int height);

  // The picture; after changing these directly, call Changed().
  TBitmap* Image() { return &image_; }
  const TBitmap* Image() const { return &image_; }
  TBitmap* MaskBitmap() { return &mask_; }
  const TBitmap* MaskBitmap() const { return &mask_; }
  // Sets image and mask (nullptr: fully opaque); a mask of another size
  // raises EInvalidGraphic.
  void SetImage(const TBitmap& image, const TBitmap* mask);
  void Changed();

  // From another icon, or from a bitmap (its transparent colour, when it is
  // transparent, becomes the mask). Assigning an icon to a bitmap copies the
  // image.
  void Assign(const TPersistent* source) override;

  // Draws the opaque pixels with their top-left corner at (x, y).
  void Draw(TCanvas* canvas, int x, int y) const;

  // Loads a bitmap of the library's resources as an opaque icon.
  void LoadFromResourceName(const std::string& name);

  // Identifies the current picture: a new value after every change, 0 when
  // empty. It stands where a platform icon handle would.
  std::uintptr_t Handle() const { return Empty() ? 0 : handle_; }

  TNotifyEvent OnChange;

 protected:
  void AssignTo(TPersistent* dest) const override;

 private:
  TBitmap image_;
  TBitmap mask_;
  std::uintptr_t handle_ = 0;
};

// Draws the pixels of image whose mask pixel is black (every pixel when mask
// is null) on the canvas with their top-left corner at (x, y), through the
// canvas's origin and clip. When solid is not clNone those pixels take that
// one colour (used for the embossed look of disabled images).
void DrawMaskedImage(TCanvas* canvas, int x, int y, const TBitmap& image, const TBitmap* mask,
                     TColor solid = clNone);

}  // namespace zuvovez
