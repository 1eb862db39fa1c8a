/*
 * Expands a property that holds an object into one editor for each published property of that
 * object, using the class registry to describe it.
 */
#include "zuvovez/host/design/ClassProperty.h"

#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"

namespace zuvovez {

TPropertyAttributes TClassProperty::GetAttributes() const {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paSubProperties,
          TPropertyAttribute::paReadOnly};
}

std::vector<std::unique_ptr<TPropertyEditor>> TClassProperty::GetProperties() const {
  std::vector<std::unique_ptr<TPropertyEditor>> editors;
  TObject* object = GetObjectValue();
  const TClassInfo* cls = object ? ClassInfoOf(object) : nullptr;
  // An object with no matching registered class gives the same empty list as a property holding no
  // object.
  if (!cls) return editors;
  for (const TPropInfo& p : cls->Properties()) {
    editors.push_back(GetPropertyEditor(*object, p));
    editors.back()->SetRoot(Root());
    editors.back()->FollowLifetimeOf(*this);
  }
  return editors;
}

}  // namespace zuvovez
