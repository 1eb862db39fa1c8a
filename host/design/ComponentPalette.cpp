/*
 * Keeps the process-wide list of palette pages and checks each class against the class registry
 * before adding it. Both RegisterComponents overloads end in the same path: every class is
 * checked, then the page is found or created, then new names are appended. Pages store class names
 * rather than description pointers, so they do not depend on the life of a TClassInfo.
 */
#include "zuvovez/host/design/ComponentPalette.h"

#include <algorithm>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

namespace {

std::vector<TComponentPage>& Pages() {
  static std::vector<TComponentPage> pages;
  return pages;
}

// The pointer leads into the Pages vector and is good only until a page is added or the palette is
// cleared.
TComponentPage* FindPage(std::string_view name) {
  auto& pages = Pages();
  auto it = std::find_if(pages.begin(), pages.end(),
                         [&](const TComponentPage& p) { return SameText(p.Name, name); });
  return it == pages.end() ? nullptr : &*it;
}

bool Holds(const TComponentPage& page, std::string_view className) {
  return std::any_of(page.Classes.begin(), page.Classes.end(),
                     [&](const std::string& c) { return SameText(c, className); });
}

// Refuses a class that the palette cannot offer: the designer creates each
// palette class by name, so it must be the registered, creatable component
// class of that name.
void CheckClass(std::string_view page, const TClassInfo* cls) {
  if (!cls) throw EComponentError("Cannot register a null class on component page " + std::string(page));
  const std::string& name = cls->Name();
  if (!cls->IsComponentClass()) throw EComponentError(name + " is not a component class");
  // Compares addresses, so a description that has since been replaced under the same name is
  // refused.
  if (FindClass(name) != cls) throw EComponentError("Class " + name + " is not registered");
  if (!cls->CanCreate()) throw EComponentError("Class " + name + " cannot be created");
  std::string other = ComponentPageOf(name);
  // Being on the requested page already is no error; the class is skipped when names are added.
  if (!other.empty() && !SameText(other, page))
    throw EComponentError("Class " + name + " is already on component page " + other);
}

}  // namespace

void RegisterComponents(std::string_view page, const std::vector<const TClassInfo*>& classes) {
  if (page.empty()) throw EComponentError("A component page needs a name");
  for (const TClassInfo* cls : classes) CheckClass(page, cls);
  // An empty list creates no page.
  if (classes.empty()) return;
  TComponentPage* target = FindPage(page);
  if (!target) {
    Pages().push_back({std::string(page), {}});
    // Taken after push_back, which may move the existing pages.
    target = &Pages().back();
  }
  // Testing before each append also drops a class listed twice in one call.
  for (const TClassInfo* cls : classes)
    if (!Holds(*target, cls->Name())) target->Classes.push_back(cls->Name());
}

void RegisterComponents(std::string_view page, std::initializer_list<std::string_view> classNames) {
  std::vector<const TClassInfo*> classes;
  classes.reserve(classNames.size());
  // GetClass throws on the first unknown name, before the palette is touched.
  for (std::string_view name : classNames) classes.push_back(&GetClass(name));
  RegisterComponents(page, classes);
}

std::vector<TComponentPage> ComponentPages() {
  return Pages();
}

TComponentPage ComponentPage(std::string_view page) {
  const TComponentPage* found = FindPage(page);
  if (!found) throw EComponentError("Component page " + std::string(page) + " not found");
  return *found;
}

std::string ComponentPageOf(std::string_view className) {
  for (const TComponentPage& p : Pages())
    if (Holds(p, className)) return p.Name;
  return {};
}

void ClearComponentPalette() {
  Pages().clear();
}

}  // namespace zuvovez
