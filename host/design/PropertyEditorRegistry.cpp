/*
 * Keeps one process-wide list of registered property editors and picks from it the editor for a
 * given property. Registration checks its arguments and appends; a lookup scans the whole list,
 * discards entries whose type, name or class does not fit, and ranks the rest by how closely they
 * match. The entry with the lowest rank creates the editor, and built-in editors step in when
 * nothing matches. A registration therefore affects only lookups made after it.
 */
#include "zuvovez/host/design/PropertyEditorRegistry.h"

#include <climits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/ClassProperty.h"
#include "zuvovez/host/design/ColorProperty.h"

namespace zuvovez {

namespace {

struct TEditorEntry {
  std::string Type;
  std::string ComponentClass;
  std::string PropertyName;
  TPropertyEditorClass Editor;
};

// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds a constructed list.
std::vector<TEditorEntry>& Entries() {
  static std::vector<TEditorEntry> entries;
  return entries;
}

// Steps from cls up to the class named ancestor, or nothing when cls does
// not descend from it.
std::optional<int> Distance(const TClassInfo* cls, std::string_view ancestor) {
  // A null cls skips the loop and yields nothing, so callers may pass a failed lookup straight in.
  // The class itself counts as 0 steps, its direct base as 1.
  for (int steps = 0; cls; cls = cls->Base(), ++steps)
    if (SameText(cls->Name(), ancestor)) return steps;
  return std::nullopt;
}

bool IsObjectKind(TPropKind kind) {
  return kind == TPropKind::Class || kind == TPropKind::Component;
}

// An exact type name matches a property of any kind with distance 0. Only object and component
// properties go on to match through the ancestors of their class.
std::optional<int> TypeDistance(const TPropInfo& prop, std::string_view type) {
  if (SameText(prop.TypeName, type)) return 0;
  if (!IsObjectKind(prop.Kind)) return std::nullopt;
  return Distance(FindClass(prop.ObjectClassName), type);
}

}  // namespace

void RegisterPropertyEditor(std::string_view propertyType, std::string_view componentClass,
                            std::string_view propertyName, TPropertyEditorClass editor) {
  if (propertyType.empty()) throw EComponentError("A property editor needs a property type");
  if (!editor)
    throw EComponentError("Cannot register a null property editor for " + std::string(propertyType));
  // A property name can be checked only against a known class; with an empty componentClass it is
  // stored as given. All checks come before the push_back, so a refused registration leaves the
  // list unchanged.
  if (!componentClass.empty()) {
    const TClassInfo& cls = GetClass(componentClass);
    if (!propertyName.empty() && !cls.FindAvailable(propertyName))
      throw EComponentError("Class " + cls.Name() + " has no property " + std::string(propertyName));
  }
  Entries().push_back(
      {std::string(propertyType), std::string(componentClass), std::string(propertyName), std::move(editor)});
}

std::unique_ptr<TPropertyEditor> GetPropertyEditor(TObject& instance, const TPropInfo& prop) {
  const TClassInfo* owner = ClassInfoOf(&instance);
  const TEditorEntry* best = nullptr;
  std::tuple<int, int, int> bestRank{INT_MAX, INT_MAX, INT_MAX};
  for (const TEditorEntry& e : Entries()) {
    std::optional<int> typeSteps = TypeDistance(prop, e.Type);
    if (!typeSteps) continue;
    if (!e.PropertyName.empty() && !SameText(e.PropertyName, prop.Name)) continue;
    // An entry for any class ranks behind every real class distance, yet still below the INT_MAX
    // that bestRank starts with.
    int classSteps = INT_MAX - 1;
    if (!e.ComponentClass.empty()) {
      std::optional<int> steps = Distance(owner, e.ComponentClass);
      if (!steps) continue;
      classSteps = *steps;
    }
    // Tuples compare from left to right and the lowest wins. An exact type registered for any
    // name, {0, 1, n}, beats a base type registered for this very name, {1, 0, n}.
    std::tuple<int, int, int> rank{*typeSteps, e.PropertyName.empty() ? 1 : 0, classSteps};
    // Equal ranks: the later registration wins.
    if (rank <= bestRank) {
      best = &e;
      bestRank = rank;
    }
  }
  if (best) return best->Editor(instance, prop);
  if (prop.Kind == TPropKind::Class) return std::make_unique<TClassProperty>(instance, prop);
  if (prop.Kind == TPropKind::Color) return std::make_unique<TColorProperty>(instance, prop);
  return std::make_unique<TPropertyEditor>(instance, prop);
}

std::unique_ptr<TPropertyEditor> GetPropertyEditor(TObject& instance, std::string_view propertyName) {
  const TClassInfo* cls = ClassInfoOf(&instance);
  const TPropInfo* prop = cls ? cls->FindProperty(propertyName) : nullptr;
  if (!prop)
    throw EComponentError((cls ? cls->Name() : std::string("The object")) + " publishes no property " +
                          std::string(propertyName));
  return GetPropertyEditor(instance, *prop);
}

// Later lookups fall back to the built-in editors until something is registered again.
void ClearPropertyEditors() {
  Entries().clear();
}

}  // namespace zuvovez
