// Run-time descriptions of published properties and the class registry.
//
// Every streamable class registers a TClassInfo: its name, the name of its
// base class, a factory (for components), and its properties in declared
// order. The form reader and writer work only through these descriptions,
// and a property browser can read them too. Tables are declared with the
// builder in host/core/ClassBuilder.h.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "zuvovez/host/core/Object.h"

namespace zuvovez {

class TComponent;
class TPersistent;

enum class TPropKind {
  Integer,      // signed integer of up to 64 bits, optionally with an index for a shared setter
  Boolean,      // False / True
  Enumeration,  // one name of a TEnumInfo
  Set,          // a set of an enumeration, [a, b]
  Color,        // a TColor (int32): a colour name where one exists, else $hex
  Float,        // a double
  String,       // UTF-8 text
  StringList,   // a list of strings, ('a' 'b')
  Class,        // an owned sub-object described by its own table (Font.Name = ...)
  Component,    // a reference to another component, stored by name
  Event,        // an event, stored by handler name
  Binary        // raw bytes, {hex}
};

// The names of an enumeration's values, in declared order (value i has name i).
struct TEnumInfo {
  std::string TypeName;
  std::vector<std::string> Names;

  TEnumInfo(std::string typeName, std::vector<std::string> names)
      : TypeName(std::move(typeName)), Names(std::move(names)) {}
  // The value of a name (case-insensitive), or -1.
  int ValueOf(std::string_view name) const;
  // The name of a value, or "" outside the range.
  std::string NameOf(std::int64_t value) const;
};

// Integer <-> identifier mapping of an integer or colour property (cursor
// names, colour names). Either function may be empty.
struct TIdentMap {
  std::function<std::optional<std::string>(std::int64_t)> ToIdent;
  std::function<std::optional<std::int64_t>(std::string_view)> FromIdent;
};

// The colour names used by every Colour property ("clRed"). The graphics
// module registers the real table at start-up; without one, colours are
// written in hexadecimal and only numbers are read.
void SetColorIdentMap(TIdentMap map);
const TIdentMap& ColorIdentMap();

class TClassInfo;

// One property. The accessor group that is set depends on Kind; objects are
// passed as TObject and cast to the declaring class by the accessors.
struct TPropInfo {
  static constexpr int kNoIndex = INT32_MIN;

  std::string Name;
  TPropKind Kind = TPropKind::Integer;
  std::string TypeName;               // "Integer", "Boolean", "TColor", "TZyLedType", "TZyPalette", ...
  const TEnumInfo* Enum = nullptr;    // Enumeration and Set: the (element) enumeration
  int Index = kNoIndex;               // Integer and Colour properties sharing one setter
  std::int64_t MinValue = INT64_MIN;  // Integer: the range of the C++ type
  std::int64_t MaxValue = INT64_MAX;
  std::shared_ptr<const TIdentMap> Idents;  // Integer: optional names (crDefault)
  bool Published = true;                    // false: declared by a base class for descendants to re-publish

  // The declared default. Without one (NoDefault) the value is always stored.
  bool HasDefault = true;
  std::int64_t DefaultOrd = 0;  // Integer, Boolean, Enumeration, Set (bit mask), Colour
  double DefaultFloat = 0.0;
  std::string DefaultString;

  std::function<std::int64_t(const TObject&)> GetOrd;
  std::function<void(TObject&, std::int64_t)> SetOrd;
  std::function<double(const TObject&)> GetFloat;
  std::function<void(TObject&, double)> SetFloat;
  std::function<std::string(const TObject&)> GetString;
  std::function<void(TObject&, const std::string&)> SetString;
  std::function<std::vector<std::string>(const TObject&)> GetStrings;
  std::function<void(TObject&, const std::vector<std::string>&)> SetStrings;
  std::function<std::vector<std::uint8_t>(const TObject&)> GetBytes;
  std::function<void(TObject&, const std::vector<std::uint8_t>&)> SetBytes;
  // Class: the owned sub-object (SetObject, if present, copies another
  // object's values into it). Component: the referenced component and its
  // setter (nullptr clears).
  std::function<TObject*(const TObject&)> GetObject;
  std::function<void(TObject&, TObject*)> SetObject;
  std::string ObjectClassName;                     // Class and Component: the declared class
  std::function<bool(const TComponent*)> Accepts;  // Component: is it of the declared class?
  // Event: the std::function type it holds, whether one is assigned, and
  // assignment from a std::any holding that type (false on a wrong type).
  std::optional<std::type_index> EventType;
  std::function<bool(const TObject&)> IsAssigned;
  std::function<bool(TObject&, const std::any&)> SetEvent;
  std::function<void(TObject&)> ClearEvent;

  // The "stored" rule: when it says false the property is not written.
  std::function<bool(const TObject&)> Stored;

  bool IsStored(const TObject& obj) const { return !Stored || Stored(obj); }
  // True when the value equals the declared default (never for NoDefault).
  // Not meaningful for Class properties, whose values are written one by one.
  bool IsDefault(const TObject& obj) const;
};

// A republished inherited property: the name as this class spells it (it is
// written with this spelling and matched without regard to case), and
// optionally another declared default.
struct TRepublish {
  std::string Name;
  std::optional<std::int64_t> Default;
  TRepublish(const char* name) : Name(name) {}             // NOLINT: implicit by design
  TRepublish(std::string name) : Name(std::move(name)) {}  // NOLINT
  TRepublish(const char* name, std::int64_t def) : Name(name), Default(def) {}
};

class TClassInfo {
 public:
  using TFactory = std::function<TComponent*(TComponent* owner)>;

  TClassInfo(std::string name, std::string baseName, std::type_index type,
             std::function<bool(const TObject*)> isInstance, TFactory factory, bool isComponent);

  const std::string& Name() const { return name_; }
  const std::string& BaseName() const { return baseName_; }
  // The registered base class, or nullptr at the root (TObject, TPersistent
  // or TComponent registered without a base).
  const TClassInfo* Base() const;
  std::type_index Type() const { return type_; }
  bool IsComponentClass() const { return isComponent_; }
  bool CanCreate() const { return static_cast<bool>(factory_); }
  // Creates an instance (components only); EReadError-free: throws
  // EComponentError when the class has no factory.
  TComponent* Create(TComponent* owner) const;
  bool IsInstance(const TObject* obj) const { return obj && isInstance_(obj); }
  bool InheritsFrom(const TClassInfo* other) const;

  // The published properties in stored order: those the base publishes, this
  // class's own published ones, then the republished inherited ones.
  const std::vector<TPropInfo>& Properties() const;
  // Published property by name, case-insensitive; nullptr if none.
  const TPropInfo* FindProperty(std::string_view name) const;
  // Every property the class declares itself, published or not.
  const std::vector<TPropInfo>& Declared() const { return declared_; }
  // A declared or inherited property, published or not (used to resolve
  // republished names).
  const TPropInfo* FindAvailable(std::string_view name) const;

  // Used by the builder.
  TPropInfo& AddProperty(TPropInfo info);
  void AddRepublished(std::vector<TRepublish> names);
  TPropInfo& LastDeclared();

 private:
  void Resolve() const;

  std::string name_;
  std::string baseName_;
  std::type_index type_;
  std::function<bool(const TObject*)> isInstance_;
  TFactory factory_;
  bool isComponent_;
  std::vector<TPropInfo> declared_;
  std::vector<TRepublish> republished_;
  mutable bool resolved_ = false;
  mutable bool resolving_ = false;
  mutable const TClassInfo* base_ = nullptr;
  mutable std::vector<TPropInfo> properties_;
};

// The class registry. Registering a second class of the same name replaces
// the first (tests re-register their classes freely).
TClassInfo& RegisterClass(std::unique_ptr<TClassInfo> info);
void UnregisterClass(std::string_view name);
// By name, case-insensitive; nullptr if unknown.
const TClassInfo* FindClass(std::string_view name);
// Like FindClass, but throws EClassNotFound ("Class TFoo not found").
const TClassInfo& GetClass(std::string_view name);
// The registered class that describes obj best: its exact C++ type if that is
// registered, else the most derived registered class obj is an instance of.
const TClassInfo* ClassInfoOf(const TObject* obj);
// Every registered class, in registration order.
std::vector<const TClassInfo*> RegisteredClasses();

}  // namespace zuvovez
