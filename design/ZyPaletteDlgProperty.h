// TZyPaletteProperty: the designer's editor of a TZyPalette property. The
// property browser expands it into the palette's Low and High, and its
// "..." button opens TZyPaletteDlg on the palette.
#pragma once

#include "zuvovez/host/design/ClassProperty.h"

namespace zuvovez {

class TZyPaletteProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;

  // Sub-properties and a dialog, nothing else: the palette is edited
  // through its colours or the dialog, never typed over as a whole.
  TPropertyAttributes GetAttributes() const override;
  // Opens the palette dialog, owned by the application, modally on the
  // palette the property holds, and frees it when it closes, also when an
  // exception leaves the modal loop. Does nothing without a palette.
  void Edit() override;
};

}  // namespace zuvovez
