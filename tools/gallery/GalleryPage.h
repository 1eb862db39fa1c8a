// One page of the gallery: a container whose Caption names the page in the
// tab row. Each page is read from its own form file; the components on it
// are placed in the page's coordinates.
#pragma once

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TGalleryPage : public TCustomControl {
 public:
  explicit TGalleryPage(TComponent* owner);

  // The lowest right and bottom edges of the visible controls on the page,
  // so that the gallery window can be sized to fit every page.
  TPoint ContentExtent() const;
};

// Registers the class for the form reader (call once before reading).
void RegisterGalleryPage();

}  // namespace zuvovez
