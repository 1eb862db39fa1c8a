/*
 * Paints one line of vertically centred text and publishes the class with the caption and font
 * properties a form may set.
 */
#include "tools/gallery/GalleryCaption.h"

#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

TGalleryCaption::TGalleryCaption(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 200, 16);
}

void TGalleryCaption::Paint() {
  Canvas()->SetFont(Font());
  Canvas()->Brush()->SetStyle(bsClear);
  TRect r = ClientRect();
  // DT_NOPREFIX keeps an ampersand in the caption as plain text instead of underlining the next
  // letter.
  DrawText(Canvas(), Caption(), r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void RegisterGalleryCaption() {
  static const bool registered = [] {
    Publish<TGalleryCaption>("TGalleryCaption", "TGraphicControl")
        .Republish({"Caption", "Font", "ParentFont"});
    return true;
  }();
  (void)registered;
}

}  // namespace zuvovez
