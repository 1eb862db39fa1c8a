/*
 * Measures how far a page's visible controls reach, and publishes the page class with its caption,
 * colour and font.
 */
#include "tools/gallery/GalleryPage.h"

#include <algorithm>

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

TGalleryPage::TGalleryPage(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 400, 300);
}

TPoint TGalleryPage::ContentExtent() const {
  TPoint extent(0, 0);
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* c = Controls(i);
    if (!c->Visible()) continue;
    // A control at Left 20 with Width 100 reaches 120; hidden controls were skipped, and an empty
    // page yields (0, 0).
    extent.X = std::max(extent.X, c->Left() + c->Width());
    extent.Y = std::max(extent.Y, c->Top() + c->Height());
  }
  return extent;
}

void RegisterGalleryPage() {
  static const bool registered = [] {
    Publish<TGalleryPage>("TGalleryPage", "TCustomControl").Republish({"Caption", "Color", "Font"});
    return true;
  }();
  (void)registered;
}

}  // namespace zuvovez
