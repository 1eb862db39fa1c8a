// TImageList: a list of images of one size, each with a mask, drawn onto
// canvases normally, transparently, blended, or embossed grey when disabled.
// Strips of several images side by side are cut into their images when
// added.
#pragma once

#include <memory>
#include <vector>

#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

class TIcon;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner);
  ~TImageList() override;

  // The size of every image, 16 x 16 by default, 1 to 4096. A new size
  // empties the list; values out of range are ignored.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int value);
  void SetHeight(int value);

  // dsNormal draws over BkColor (clNone: transparently), dsTransparent
  // leaves masked pixels out, dsFocus and dsSelected blend the image 25 %
  // and 50 % with BlendColor (clNone: clHighlight).
  TDrawingStyle DrawingStyle() const { return drawingStyle_; }
  void SetDrawingStyle(TDrawingStyle value);
  TColor BkColor() const { return bkColor_; }
  void SetBkColor(TColor value);
  TColor BlendColor() const { return blendColor_; }
  void SetBlendColor(TColor value);

  int Count() const { return static_cast<int>(images_.size()); }

  // Adds the images of a strip (as many as fit its width; a strip narrower
  // than one image adds nothing) with the given mask (white = transparent;
  // nullptr = opaque). Returns the index of the first one added, or -1.
  int Add(const TBitmap* image, const TBitmap* mask);
  // Adds the images of a strip whose pixels of maskColor are transparent
  // (clDefault: the strip's transparent colour; clNone: all opaque).
  int AddMasked(const TBitmap* image, TColor maskColor);
  int AddIcon(const TIcon* icon);
  void Delete(int index);  // EListError for a bad index
  void Clear();

  // Sizes `image` to one image and draws image `index` on it with the
  // drawing style, over what the bitmap held (its top-left part, as the
  // classic list does). EListError for a bad index.
  void GetBitmap(int index, TBitmap* image) const;
  // Copies image `index` and its mask into the icon. EListError for a bad index.
  void GetIcon(int index, TIcon* icon) const;
  // Draws image `index` with its top-left corner at (x, y). Disabled, it is
  // drawn embossed: its dark shape in clBtnHighlight one pixel down and
  // right, then in clBtnShadow in place. A bad index draws nothing.
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

  // The stored image and mask (white = transparent) of an entry, for tests.
  const TBitmap& Image(int index) const;
  const TBitmap& Mask(int index) const;

  TNotifyEvent OnChange;

 protected:
  void Change();

 private:
  struct Entry {
    TBitmap Image;
    TBitmap Mask;
  };
  void CheckIndex(int index) const;
  int AddStrip(const TBitmap& image, const std::vector<bool>* transparent);

  std::vector<std::unique_ptr<Entry>> images_;
  int width_ = 16;
  int height_ = 16;
  TDrawingStyle drawingStyle_ = dsNormal;
  TColor bkColor_ = clNone;
  TColor blendColor_ = clNone;
};

}  // namespace zuvovez
