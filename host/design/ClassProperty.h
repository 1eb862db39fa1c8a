// The editor of a property that holds an owned object (a font, a palette, a
// bevel): it shows "(TClassName)", cannot be typed over, and expands into
// the published properties of the object it holds. Editors of particular
// object types derive from it and add a dialog (paDialog and Edit).
#pragma once

#include "zuvovez/host/design/PropertyEditor.h"

namespace zuvovez {

class TClassProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;

  TPropertyAttributes GetAttributes() const override;
  // The editors of the held object's published properties, in stored order,
  // each found through the property editor registry; none without an object.
  std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() const override;
};

}  // namespace zuvovez
