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
#include <vector>

namespace zuvovez {

class TComponent;

// Throws EWriteError when a component's class is not registered or a value
// cannot be expressed (an enumeration value outside its names, a non-finite
// number).
std::string WriteComponentText(TComponent* root);
void WriteComponentFile(TComponent* root, const std::string& path);
// Writes components stored in root one after the other, each block exactly
// as WriteComponentText(root) would write it but starting at column 1, and
// without the root's own block: the text of a selection a designer copies.
std::string WriteComponentsText(TComponent* root, const std::vector<TComponent*>& components);

}  // namespace zuvovez
