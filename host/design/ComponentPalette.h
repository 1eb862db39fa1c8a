// The designer's component palette: named pages, each holding component
// classes in the order they were registered. A component package fills it
// from its Register function; a form designer reads it to build its palette
// buttons (one per class, showing the bitmap resource named after the class
// in upper case).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zuvovez {

class TClassInfo;

// One page of the palette: its name as first registered and its classes'
// names in registration order.
struct TComponentPage {
  std::string Name;
  std::vector<std::string> Classes;
};

// Adds the classes to the page, creating the page after the existing ones
// when it is new. A class already on this page keeps its place; a class on
// another page is refused. Every class is checked before any is added, so a
// refused call leaves the palette as it was. Throws EComponentError for an
// empty page name, a null class, a class that is not a component class, a
// class that cannot be created (abstract) or is not the registered class of
// its name, and a class already on another page.
void RegisterComponents(std::string_view page, const std::vector<const TClassInfo*>& classes);
// The same with classes named in the class registry; an unknown name throws
// EClassNotFound ("Class TFoo not found") and adds nothing.
void RegisterComponents(std::string_view page, std::initializer_list<std::string_view> classNames);

// The pages in the order they were created.
std::vector<TComponentPage> ComponentPages();
// One page by name (case-insensitive); throws EComponentError
// ("Component page Foo not found") when there is no such page.
TComponentPage ComponentPage(std::string_view page);
// The page a class (by name, case-insensitive) is on, or "" when it is on none.
std::string ComponentPageOf(std::string_view className);
// Removes every page (for tests and for unloading a package).
void ClearComponentPalette();

}  // namespace zuvovez
