/*
 * Adds a colour dialog to the plain property editor, reading and writing the colour as the
 * property's ordinal value.
 */
#include "zuvovez/host/design/ColorProperty.h"

#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/stdctrls/ColorDialog.h"

namespace zuvovez {

TPropertyAttributes TColorProperty::GetAttributes() const {
  TPropertyAttributes attributes = TPropertyEditor::GetAttributes();
  attributes.Include(TPropertyAttribute::paDialog);
  return attributes;
}

void TColorProperty::Edit() {
  TColorDialog dialog(nullptr);
  const auto before = static_cast<TColor>(GetOrdValue());
  dialog.SetColor(before);
  // Confirming the dialog with the colour unchanged does not call the setter.
  if (dialog.Execute() && dialog.Color() != before) SetOrdValue(dialog.Color());
}

}  // namespace zuvovez
