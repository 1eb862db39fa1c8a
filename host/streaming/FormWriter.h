// Writing text form files. The writer emits the root and, through
// GetChildren, every component stored under it, each with the published
// properties of its class in declared order: a property is written only when
// its stored rule allows it and its value differs from the declared default
// (properties without a default are always written). Sub-objects are written
// as dotted names (Font.Name = 'Arial'), component references by name, and
// events by the handler name recorded on the component (an event assigned in
// code without a name cannot be stored and is left out).
#pragma once

#include <string>

namespace zuvovez {

class TComponent;

// Throws EWriteError when a component's class is not registered or a value
// cannot be expressed (an enumeration value outside its names, a non-finite
// number).
std::string WriteComponentText(TComponent* root);
void WriteComponentFile(TComponent* root, const std::string& path);

}  // namespace zuvovez
