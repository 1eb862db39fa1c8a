// Which property editor the designer uses for which property. A package
// registers an editor for a property type, optionally only for one component
// class (and its descendants) and one property name; the browser asks for
// the editor of each property it shows.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "zuvovez/host/design/PropertyEditor.h"

namespace zuvovez {

// Creates an editor of a property on an object.
using TPropertyEditorClass = std::function<std::unique_ptr<TPropertyEditor>(TObject&, const TPropInfo&)>;

// The editor class of E, a TPropertyEditor with its base's constructor.
template <typename E>
TPropertyEditorClass PropertyEditorClass() {
  return [](TObject& instance, const TPropInfo& prop) -> std::unique_ptr<TPropertyEditor> {
    return std::make_unique<E>(instance, prop);
  };
}

// Registers editor for properties whose type is named propertyType ("TColor",
// "TZyPalette"; for an object type, properties of a descendant type are
// covered too). An empty componentClass means any class, an empty
// propertyName any name. Throws EComponentError for an empty type or a null
// editor, EClassNotFound for an unknown component class, and EComponentError
// when the component class has no property of that name.
void RegisterPropertyEditor(std::string_view propertyType, std::string_view componentClass,
                            std::string_view propertyName, TPropertyEditorClass editor);

// The editor of prop on instance. Among the registered editors that match,
// the closest property type wins, then one registered for the name, then the
// closest component class, then the latest registration. Without a match an
// object property gets a TClassProperty, a colour a TColorProperty and any
// other a TPropertyEditor.
std::unique_ptr<TPropertyEditor> GetPropertyEditor(TObject& instance, const TPropInfo& prop);
// The editor of instance's published property of that name (case-insensitive);
// throws EComponentError when the class publishes no such property.
std::unique_ptr<TPropertyEditor> GetPropertyEditor(TObject& instance, std::string_view propertyName);

// Forgets every registered editor (for tests and for unloading a package).
void ClearPropertyEditors();

}  // namespace zuvovez
