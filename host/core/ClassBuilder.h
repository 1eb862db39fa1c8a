// Declaring a class's published properties:
//
//   Publish<TZyMeter>("TZyMeter", "TZyGraphicImageControl")
//       .Int("MinValue", &TZyMeter::MinValue, &TZyMeter::SetMinValue, 0)
//       .Int("TicksLow", 1, &TZyMeter::GetScaleTicks, &TZyMeter::SetScaleTicks, 30)
//       .Color("NeedleColor", &TZyMeter::NeedleColor, &TZyMeter::SetNeedleColor, clSilver)
//       .Event("OnChange", &TZyMeter::OnChange)
//       .Republish({"Align", "Anchors", {"Color", clBlack}, {"ParentColor", false}});
//
// Getters and setters are member-function pointers or any callable taking the
// object (const T& for getters, T& for setters); indexed properties pass the
// index before the value, as in GetScaleTicks(index) / SetScaleTicks(index, v).
// The setter is the class's real setter, so reading a form runs them in file
// order. The class is registered when the builder is created; properties are
// added in declared order. Declare<T> registers a class whose properties are
// available to descendants but not published (TControl's Align, Color, ...).
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

// The unqualified C++ name of a type ("TZyPalette").
std::string ShortTypeName(const std::type_info& type);

namespace detail {

template <typename V>
struct IsTSet : std::false_type {};
template <typename E, std::size_t N>
struct IsTSet<TSet<E, N>> : std::true_type {};

template <typename T, typename G>
using GetResult = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;
template <typename T, typename G>
using GetIndexedResult = std::remove_cvref_t<std::invoke_result_t<G&, const T&, int>>;

}  // namespace detail

template <typename T>
class TClassBuilder {
 public:
  TClassBuilder(std::string name, std::string baseName, bool published) : published_(published) {
    typename TClassInfo::TFactory factory;
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>)
      factory = [](TComponent* owner) -> TComponent* { return new T(owner); };
    auto info = std::make_unique<TClassInfo>(
        std::move(name), std::move(baseName), std::type_index(typeid(T)),
        [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; }, std::move(factory),
        std::is_base_of_v<TComponent, T>);
    info_ = &RegisterClass(std::move(info));
  }

  // --- Properties, in declared order -----------------------------------
  template <typename G, typename S>
  TClassBuilder& Int(std::string name, G get, S set, std::int64_t def = 0) {
    using V = detail::GetResult<T, G>;
    static_assert(std::is_integral_v<V>, "Int needs an integral getter");
    TPropInfo p = Base(std::move(name), TPropKind::Integer, "Integer", def);
    SetRange<V>(p);
    p.GetOrd = [get](const TObject& o) -> std::int64_t { return std::invoke(get, Obj(o)); };
    p.SetOrd = [set](TObject& o, std::int64_t v) { std::invoke(set, Obj(o), static_cast<V>(v)); };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& Int(std::string name, int index, G get, S set, std::int64_t def) {
    using V = detail::GetIndexedResult<T, G>;
    static_assert(std::is_integral_v<V>, "Int needs an integral getter");
    TPropInfo p = Base(std::move(name), TPropKind::Integer, "Integer", def);
    p.Index = index;
    SetRange<V>(p);
    p.GetOrd = [get, index](const TObject& o) -> std::int64_t { return std::invoke(get, Obj(o), index); };
    p.SetOrd = [set, index](TObject& o, std::int64_t v) {
      std::invoke(set, Obj(o), index, static_cast<V>(v));
    };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& Bool(std::string name, G get, S set, bool def) {
    TPropInfo p = Base(std::move(name), TPropKind::Boolean, "Boolean", def ? 1 : 0);
    p.MinValue = 0;
    p.MaxValue = 1;
    p.GetOrd = [get](const TObject& o) -> std::int64_t { return std::invoke(get, Obj(o)) ? 1 : 0; };
    p.SetOrd = [set](TObject& o, std::int64_t v) { std::invoke(set, Obj(o), v != 0); };
    return Add(std::move(p));
  }
  template <typename G, typename S, typename D>
  TClassBuilder& Enum(std::string name, G get, S set, D def, const TEnumInfo& values) {
    using V = detail::GetResult<T, G>;
    TPropInfo p =
        Base(std::move(name), TPropKind::Enumeration, values.TypeName, static_cast<std::int64_t>(def));
    p.Enum = &values;
    p.MinValue = 0;
    p.MaxValue = static_cast<std::int64_t>(values.Names.size()) - 1;
    p.GetOrd = [get](const TObject& o) -> std::int64_t {
      return static_cast<std::int64_t>(std::invoke(get, Obj(o)));
    };
    p.SetOrd = [set](TObject& o, std::int64_t v) { std::invoke(set, Obj(o), static_cast<V>(v)); };
    return Add(std::move(p));
  }
  template <typename G, typename S, typename SetT>
  requires detail::IsTSet<SetT>::value TClassBuilder& Set(std::string name, G get, S set, SetT def,
                                                          const TEnumInfo& elements) {
    using V = detail::GetResult<T, G>;
    static_assert(detail::IsTSet<V>::value, "Set needs a TSet getter");
    TPropInfo p = Base(std::move(name), TPropKind::Set, "set of " + elements.TypeName,
                       static_cast<std::int64_t>(def.Mask()));
    p.Enum = &elements;
    p.GetOrd = [get](const TObject& o) -> std::int64_t {
      return static_cast<std::int64_t>(std::invoke(get, Obj(o)).Mask());
    };
    p.SetOrd = [set](TObject& o, std::int64_t v) {
      std::invoke(set, Obj(o), V::FromMask(static_cast<std::uint64_t>(v)));
    };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& Color(std::string name, G get, S set, std::int32_t def) {
    using V = detail::GetResult<T, G>;
    TPropInfo p = Base(std::move(name), TPropKind::Color, "TColor", def);
    p.MinValue = INT32_MIN;
    p.MaxValue = INT32_MAX;
    p.GetOrd = [get](const TObject& o) -> std::int64_t { return std::invoke(get, Obj(o)); };
    p.SetOrd = [set](TObject& o, std::int64_t v) { std::invoke(set, Obj(o), static_cast<V>(v)); };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& Color(std::string name, int index, G get, S set, std::int32_t def) {
    using V = detail::GetIndexedResult<T, G>;
    TPropInfo p = Base(std::move(name), TPropKind::Color, "TColor", def);
    p.Index = index;
    p.MinValue = INT32_MIN;
    p.MaxValue = INT32_MAX;
    p.GetOrd = [get, index](const TObject& o) -> std::int64_t { return std::invoke(get, Obj(o), index); };
    p.SetOrd = [set, index](TObject& o, std::int64_t v) {
      std::invoke(set, Obj(o), index, static_cast<V>(v));
    };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& Float(std::string name, G get, S set, double def = 0.0) {
    using V = detail::GetResult<T, G>;
    TPropInfo p = Base(std::move(name), TPropKind::Float, "Double", 0);
    p.DefaultFloat = def;
    p.GetFloat = [get](const TObject& o) -> double { return static_cast<double>(std::invoke(get, Obj(o))); };
    p.SetFloat = [set](TObject& o, double v) { std::invoke(set, Obj(o), static_cast<V>(v)); };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& String(std::string name, G get, S set, std::string def = {}) {
    TPropInfo p = Base(std::move(name), TPropKind::String, "string", 0);
    p.DefaultString = std::move(def);
    p.GetString = [get](const TObject& o) -> std::string { return std::invoke(get, Obj(o)); };
    p.SetString = [set](TObject& o, const std::string& v) { std::invoke(set, Obj(o), v); };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& Strings(std::string name, G get, S set) {
    TPropInfo p = Base(std::move(name), TPropKind::StringList, "TStrings", 0);
    p.GetStrings = [get](const TObject& o) -> std::vector<std::string> { return std::invoke(get, Obj(o)); };
    p.SetStrings = [set](TObject& o, const std::vector<std::string>& v) { std::invoke(set, Obj(o), v); };
    return Add(std::move(p));
  }
  // An owned sub-object (Palette, Bevel, Font). The getter returns a pointer
  // to it; the optional setter copies another object's values into it.
  template <typename G>
  TClassBuilder& Object(std::string name, G get) {
    using P = detail::GetResult<T, G>;
    static_assert(std::is_pointer_v<P>, "Object needs a getter returning a pointer");
    using Sub = std::remove_cv_t<std::remove_pointer_t<P>>;
    static_assert(std::is_base_of_v<TObject, Sub>, "Object needs a TObject-derived sub-object");
    TPropInfo p = Base(std::move(name), TPropKind::Class, ShortTypeName(typeid(Sub)), 0);
    p.ObjectClassName = p.TypeName;
    p.GetObject = [get](const TObject& o) -> TObject* {
      return const_cast<Sub*>(static_cast<const Sub*>(std::invoke(get, Obj(o))));
    };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& Object(std::string name, G get, S set) {
    Object(std::move(name), get);
    using Sub = std::remove_cv_t<std::remove_pointer_t<detail::GetResult<T, G>>>;
    info_->LastDeclared().SetObject = [set](TObject& o, TObject* v) {
      std::invoke(set, Obj(o), dynamic_cast<Sub*>(v));
    };
    return *this;
  }
  // A reference to another component (PopupMenu, FocusControl), stored by
  // name and resolved after the whole form has been read.
  template <typename G, typename S>
  TClassBuilder& Component(std::string name, G get, S set) {
    using P = detail::GetResult<T, G>;
    static_assert(std::is_pointer_v<P>, "Component needs a getter returning a pointer");
    using Ref = std::remove_cv_t<std::remove_pointer_t<P>>;
    TPropInfo p = Base(std::move(name), TPropKind::Component, ShortTypeName(typeid(Ref)), 0);
    p.ObjectClassName = p.TypeName;
    p.GetObject = [get](const TObject& o) -> TObject* {
      return const_cast<Ref*>(static_cast<const Ref*>(std::invoke(get, Obj(o))));
    };
    p.SetObject = [set](TObject& o, TObject* v) { std::invoke(set, Obj(o), dynamic_cast<Ref*>(v)); };
    p.Accepts = [](const TComponent* c) { return c == nullptr || dynamic_cast<const Ref*>(c) != nullptr; };
    return Add(std::move(p));
  }
  // An event held in a std::function member (or anything std::invoke turns
  // into a reference to one). typeName names the event type for messages
  // and browsers ("TMouseEvent"); a TNotifyEvent is recognised by itself.
  template <typename M>
  TClassBuilder& Event(std::string name, M member, std::string typeName = {}) {
    using F = std::remove_cvref_t<std::invoke_result_t<M&, T&>>;
    if (typeName.empty()) typeName = std::is_same_v<F, TNotifyEvent> ? "TNotifyEvent" : "event";
    TPropInfo p = Base(std::move(name), TPropKind::Event, std::move(typeName), 0);
    p.EventType = std::type_index(typeid(F));
    p.IsAssigned = [member](const TObject& o) {
      return static_cast<bool>(std::invoke(member, const_cast<T&>(Obj(o))));
    };
    p.SetEvent = [member](TObject& o, const std::any& handler) {
      const F* f = std::any_cast<F>(&handler);
      if (!f) return false;
      std::invoke(member, Obj(o)) = *f;
      return true;
    };
    p.ClearEvent = [member](TObject& o) { std::invoke(member, Obj(o)) = nullptr; };
    return Add(std::move(p));
  }
  template <typename G, typename S>
  TClassBuilder& Binary(std::string name, G get, S set) {
    TPropInfo p = Base(std::move(name), TPropKind::Binary, "Binary", 0);
    p.GetBytes = [get](const TObject& o) -> std::vector<std::uint8_t> { return std::invoke(get, Obj(o)); };
    p.SetBytes = [set](TObject& o, const std::vector<std::uint8_t>& v) { std::invoke(set, Obj(o), v); };
    return Add(std::move(p));
  }

  // --- Modifiers of the property declared last -------------------------
  // No declared default: the value is always stored (Left, Top, Width, Height).
  TClassBuilder& NoDefault() {
    info_->LastDeclared().HasDefault = false;
    return *this;
  }
  // The stored rule, e.g. &TControl::IsColorStored or [](const TControl& c) { return !c.ParentColor(); }.
  template <typename Pred>
  TClassBuilder& Stored(Pred pred) {
    info_->LastDeclared().Stored = [pred](const TObject& o) -> bool { return std::invoke(pred, Obj(o)); };
    return *this;
  }
  TClassBuilder& Idents(std::shared_ptr<const TIdentMap> map) {
    info_->LastDeclared().Idents = std::move(map);
    return *this;
  }
  TClassBuilder& TypeName(std::string name) {
    info_->LastDeclared().TypeName = std::move(name);
    return *this;
  }
  // The declared range of an integer property whose type is a subrange
  // (TZyBevelWidth = 1 .. 2147483647), as a designer offers it.
  TClassBuilder& Range(std::int64_t min, std::int64_t max) {
    TPropInfo& p = info_->LastDeclared();
    p.MinValue = min;
    p.MaxValue = max;
    return *this;
  }

  // Properties declared from here on are (Unpublished) or are not (Published)
  // only available for descendants to republish.
  TClassBuilder& Unpublished() {
    published_ = false;
    return *this;
  }
  TClassBuilder& Published() {
    published_ = true;
    return *this;
  }
  // Inherited properties this class publishes, in order, by name.
  TClassBuilder& Republish(std::vector<TRepublish> names) {
    info_->AddRepublished(std::move(names));
    return *this;
  }

  const TClassInfo& Info() const { return *info_; }

 private:
  static const T& Obj(const TObject& o) { return static_cast<const T&>(o); }
  static T& Obj(TObject& o) { return static_cast<T&>(o); }

  TPropInfo Base(std::string name, TPropKind kind, std::string typeName, std::int64_t def) const {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = kind;
    p.TypeName = std::move(typeName);
    p.DefaultOrd = def;
    p.Published = published_;
    return p;
  }
  template <typename V>
  static void SetRange(TPropInfo& p) {
    p.MinValue = static_cast<std::int64_t>(std::numeric_limits<V>::min());
    if constexpr (std::is_unsigned_v<V> && sizeof(V) >= sizeof(std::int64_t))
      p.MaxValue = INT64_MAX;
    else
      p.MaxValue = static_cast<std::int64_t>(std::numeric_limits<V>::max());
  }
  TClassBuilder& Add(TPropInfo p) {
    info_->AddProperty(std::move(p));
    return *this;
  }

  TClassInfo* info_ = nullptr;
  bool published_ = true;
};

template <typename T>
TClassBuilder<T> Publish(std::string name, std::string baseName = {}) {
  return TClassBuilder<T>(std::move(name), std::move(baseName), true);
}
template <typename T>
TClassBuilder<T> Declare(std::string name, std::string baseName = {}) {
  return TClassBuilder<T>(std::move(name), std::move(baseName), false);
}

}  // namespace zuvovez
