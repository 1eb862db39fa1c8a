// The library's base classes and the small objects components own: the two
// plain control roots, the off-screen painting control, the bevel, the
// two-colour palette and the glyph strip. Including this header gives all of
// them, plus FreeObject.
#pragma once

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyBitmapList.h"
#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"

namespace zuvovez {

// Frees obj if it is not null. The caller's pointer is not cleared (use the
// framework's FreeAndNil for that).
template <typename T>
void FreeObject(T* obj) {
  delete obj;
}

}  // namespace zuvovez
