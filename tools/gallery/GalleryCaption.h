// A one-line caption for the gallery's sections: its Caption in its Font,
// drawn over whatever lies beneath (it fills nothing).
#pragma once

#include "zuvovez/host/controls/GraphicControl.h"

namespace zuvovez {

class TGalleryCaption : public TGraphicControl {
 public:
  explicit TGalleryCaption(TComponent* owner);

 protected:
  void Paint() override;
};

// Registers the class for the form reader (call once before reading).
void RegisterGalleryCaption();

}  // namespace zuvovez
