// The editor of colour properties: the value shows as a colour name or
// $00BBGGRR, is typed as a name, $00BBGGRR or #RRGGBB or picked from the
// list of names, and the "..." button opens the colour dialog on it.
#pragma once

#include "zuvovez/host/design/PropertyEditor.h"

namespace zuvovez {

class TColorProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;

  // The plain editor's attributes and a dialog.
  TPropertyAttributes GetAttributes() const override;
  // Shows the colour dialog on the current colour; a confirmed choice goes
  // through the property's setter, a cancelled one changes nothing.
  void Edit() override;
};

}  // namespace zuvovez
