/*
 * Keeps the process-wide registry of class descriptions and answers questions about classes and
 * their properties, by name or by object. RegisterClass only stores a description; Resolve works
 * out its base pointer and merged property list when Base, Properties or a lookup built on them
 * first needs them. Bases are found by name, so registration order does not matter as long as the
 * whole chain is present at that first query. Replacing or removing a class marks the remaining
 * descriptions unresolved and empties the cache behind ClassInfoOf. Const queries write to this
 * shared state too, so they must not run concurrently.
 */
#include "zuvovez/host/core/TypeInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"

namespace zuvovez {

int TEnumInfo::ValueOf(std::string_view name) const {
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (SameText(Names[i], name)) return static_cast<int>(i);
  return -1;
}

std::string TEnumInfo::NameOf(std::int64_t value) const {
  // The signed check comes before the cast, so a negative value cannot turn into a huge index.
  // With three names, 2 is the last valid value and 3 gives "".
  if (value < 0 || value >= static_cast<std::int64_t>(Names.size())) return {};
  return Names[static_cast<std::size_t>(value)];
}

namespace {

TIdentMap& ColorIdents() {
  static TIdentMap map;
  return map;
}

struct TRegistry {
  std::vector<std::unique_ptr<TClassInfo>> classes;
  // ClassInfoOf's answers by C++ type; cleared whenever the classes change.
  std::unordered_map<std::type_index, const TClassInfo*> byType;
  // Classes replaced by a later registration stay alive: property tables
  // and resolved bases may still point at them.
  std::vector<std::unique_ptr<TClassInfo>> retired;
};

// A function-local static is built on first call, so registrations made during static
// initialisation find it ready.
TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

// The framework's own roots: every component is a TPersistent and publishes Tag.
const bool kRootClassesRegistered = [] {
  Publish<TPersistent>("TPersistent");
  Publish<TComponent>("TComponent", "TPersistent").Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
  return true;
}();

}  // namespace

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns malloc'd memory, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments must go first, or the search for the last "::" could land inside them:
  // ns::TBox<ns::TItem> becomes ns::TBox, then TBox.
  if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

void SetColorIdentMap(TIdentMap map) {
  ColorIdents() = std::move(map);
}
const TIdentMap& ColorIdentMap() {
  return ColorIdents();
}

bool TPropInfo::IsDefault(const TObject& obj) const {
  switch (Kind) {
    case TPropKind::Integer:
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
    case TPropKind::Set:
    case TPropKind::Color:
      return HasDefault && GetOrd(obj) == DefaultOrd;
    case TPropKind::Float:
      return HasDefault && GetFloat(obj) == DefaultFloat;
    case TPropKind::String:
      return HasDefault && GetString(obj) == DefaultString;
    // Lists and raw bytes have no default value field; with HasDefault set, being empty is their
    // default.
    case TPropKind::StringList:
      return HasDefault && GetStrings(obj).empty();
    case TPropKind::Binary:
      return HasDefault && GetBytes(obj).empty();
    // References and events ignore HasDefault: an unset one always counts as default.
    case TPropKind::Component:
      return GetObject(obj) == nullptr;
    case TPropKind::Event:
      return !IsAssigned(obj);
    case TPropKind::Class:
      return false;
  }
  return false;
}

TClassInfo::TClassInfo(std::string name, std::string baseName, std::type_index type,
                       std::function<bool(const TObject*)> isInstance, TFactory factory, bool isComponent)
    : name_(std::move(name)),
      baseName_(std::move(baseName)),
      type_(type),
      isInstance_(std::move(isInstance)),
      factory_(std::move(factory)),
      isComponent_(isComponent) {}

const TClassInfo* TClassInfo::Base() const {
  Resolve();
  return base_;
}

TComponent* TClassInfo::Create(TComponent* owner) const {
  if (!factory_) throw EComponentError("Class " + name_ + " cannot be created");
  return factory_(owner);
}

// A class inherits from itself. Entries are compared by address, so a retired description does not
// match its replacement of the same name.
bool TClassInfo::InheritsFrom(const TClassInfo* other) const {
  for (const TClassInfo* c = this; c; c = c->Base())
    if (c == other) return true;
  return false;
}

const std::vector<TPropInfo>& TClassInfo::Properties() const {
  Resolve();
  return properties_;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TPropInfo& p : Properties())
    if (SameText(p.Name, name)) return &p;
  return nullptr;
}

const TPropInfo* TClassInfo::FindAvailable(std::string_view name) const {
  for (const TClassInfo* c = this; c; c = c->Base()) {
    // A republished property of a class in between counts first: it may
    // carry a changed default.
    for (const TPropInfo& p : c->Properties())
      if (SameText(p.Name, name)) return &p;
    // Unpublished declarations are found only here, because Properties leaves them out.
    for (const TPropInfo& p : c->declared_)
      if (SameText(p.Name, name)) return &p;
  }
  return nullptr;
}

// The returned reference points into declared_ and may dangle after the next AddProperty. Only
// this class is marked unresolved, so finish a table before any descendant is queried.
TPropInfo& TClassInfo::AddProperty(TPropInfo info) {
  for (const TPropInfo& p : declared_)
    if (SameText(p.Name, info.Name))
      throw EComponentError("Class " + name_ + " declares property " + info.Name + " twice");
  declared_.push_back(std::move(info));
  resolved_ = false;
  return declared_.back();
}

void TClassInfo::AddRepublished(std::vector<TRepublish> names) {
  for (auto& r : names) republished_.push_back(std::move(r));
  resolved_ = false;
}

TPropInfo& TClassInfo::LastDeclared() {
  if (declared_.empty()) throw EComponentError("Class " + name_ + ": no property to modify");
  return declared_.back();
}

// Builds the published list on first use, when every class has been
// registered (tables are declared at static initialisation in any order).
void TClassInfo::Resolve() const {
  if (resolved_) return;
  // Reading the base's properties resolves the base in turn, so a loop such as A based on B based
  // on A comes back here with the flag still set.
  if (resolving_) throw EComponentError("Class " + name_ + " inherits from itself");
  resolving_ = true;
  // Clears the flag on a throw as well, so a class whose base was missing can be resolved once
  // that base is registered.
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{resolving_};

  base_ = nullptr;
  if (!baseName_.empty()) {
    base_ = FindClass(baseName_);
    if (!base_) throw EClassNotFound("Class " + baseName_ + " not found (base of " + name_ + ")");
  }
  std::vector<TPropInfo> list;
  // Copying the base's list first puts inherited properties ahead of this class's own in stored
  // order.
  if (base_) list = base_->Properties();
  for (const TPropInfo& p : declared_)
    if (p.Published) list.push_back(p);
  for (const TRepublish& r : republished_) {
    const TPropInfo* found = nullptr;
    for (const TPropInfo& p : declared_)
      if (SameText(p.Name, r.Name)) found = &p;
    if (!found && base_) found = base_->FindAvailable(r.Name);
    if (!found) throw EComponentError("Class " + name_ + " republishes unknown property " + r.Name);
    // Works on a copy, so a new spelling or default leaves the declaring class untouched.
    TPropInfo p = *found;
    p.Name = r.Name;
    p.Published = true;
    // Only the ordinal default can be overridden; it also gives a default to a property declared
    // without one.
    if (r.Default) {
      p.HasDefault = true;
      p.DefaultOrd = *r.Default;
    }
    // An already published property is replaced in place and keeps its position: if the base
    // publishes Tag, Width and this class republishes Width with default 50, the order stays Tag,
    // Width.
    auto same =
        std::find_if(list.begin(), list.end(), [&](const TPropInfo& q) { return SameText(q.Name, r.Name); });
    if (same != list.end())
      *same = std::move(p);
    else
      list.push_back(std::move(p));
  }
  // Assigned only after every step has succeeded. This frees the previous list, so TPropInfo
  // pointers taken from it do not survive a new resolve.
  properties_ = std::move(list);
  resolved_ = true;
}

// Takes ownership of info, which must not be null. A replacement keeps the old entry's place in
// registration order, and the returned reference stays valid as the vector grows because each
// description is its own heap object.
TClassInfo& RegisterClass(std::unique_ptr<TClassInfo> info) {
  auto& reg = Registry();
  reg.byType.clear();
  for (auto& c : reg.classes) {
    if (SameText(c->Name(), info->Name())) {
      reg.retired.push_back(std::move(c));
      c = std::move(info);
      // Everything resolved against the old entry must resolve again.
      for (auto& other : reg.classes) other->AddRepublished({});
      return *c;
    }
  }
  reg.classes.push_back(std::move(info));
  return *reg.classes.back();
}

// An unknown name changes nothing but the cache. Descendants of a removed class throw
// EClassNotFound at their next resolve, until a class of that name is registered again.
void UnregisterClass(std::string_view name) {
  auto& reg = Registry();
  reg.byType.clear();
  for (auto it = reg.classes.begin(); it != reg.classes.end(); ++it) {
    if (SameText((*it)->Name(), name)) {
      reg.retired.push_back(std::move(*it));
      reg.classes.erase(it);
      for (auto& other : reg.classes) other->AddRepublished({});
      return;
    }
  }
}

const TClassInfo* FindClass(std::string_view name) {
  for (auto& c : Registry().classes)
    if (SameText(c->Name(), name)) return c.get();
  return nullptr;
}

const TClassInfo& GetClass(std::string_view name) {
  const TClassInfo* c = FindClass(name);
  if (!c) throw EClassNotFound("Class " + std::string(name) + " not found");
  return *c;
}

const TClassInfo* ClassInfoOf(const TObject* obj) {
  if (!obj) return nullptr;
  std::type_index type(typeid(*obj));
  auto& reg = Registry();
  if (auto it = reg.byType.find(type); it != reg.byType.end()) return it->second;
  const TClassInfo* best = nullptr;
  int bestDepth = -1;
  for (auto& c : reg.classes) {
    if (c->Type() == type) {
      best = c.get();
      break;
    }
    // Without an exact match, the longest base chain wins: for an unregistered descendant of
    // TComponent, TPersistent has depth 0 and TComponent depth 1, so TComponent is chosen. On
    // equal depth the earlier registration stays.
    if (!c->IsInstance(obj)) continue;
    int depth = 0;
    for (const TClassInfo* b = c->Base(); b; b = b->Base()) ++depth;
    if (depth > bestDepth) {
      best = c.get();
      bestDepth = depth;
    }
  }
  // A null result is cached as well, which is why even adding a new class must clear the cache.
  reg.byType.emplace(type, best);
  return best;
}

std::vector<const TClassInfo*> RegisteredClasses() {
  std::vector<const TClassInfo*> out;
  for (auto& c : Registry().classes) out.push_back(c.get());
  return out;
}

}  // namespace zuvovez
