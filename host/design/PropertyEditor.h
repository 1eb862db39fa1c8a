// The base of the designer's property editors. An editor stands for one
// published property of one object and tells the property browser how to
// show it: its value as text, whether it expands into sub-properties, whether
// it has a "..." button (Edit), and so on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zuvovez/host/core/Types.h"

namespace zuvovez {

class TComponent;
class TObject;
struct TPropInfo;

// What the property browser offers for a property.
enum class TPropertyAttribute {
  paValueList,      // the value is picked from a list (GetValues)
  paSubProperties,  // the property expands into the properties of its object
  paDialog,         // a "..." button calls Edit
  paMultiSelect,    // shown when several components are selected
  paAutoUpdate,     // each edit is applied at once, not on Enter
  paSortList,       // the value list is shown sorted
  paReadOnly,       // the value text cannot be typed over
  paRevertable      // the value can be reverted to the inherited one
};
using TPropertyAttributes = TSet<TPropertyAttribute, 8>;

class TPropertyEditor {
 public:
  // The editor of prop on instance; neither is owned. instance must be of a
  // class that has prop (the registry looks editors up from the class).
  TPropertyEditor(TObject& instance, const TPropInfo& prop);
  virtual ~TPropertyEditor() = default;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  TObject& Instance() const { return instance_; }
  const TPropInfo& Prop() const { return prop_; }
  const std::string& GetName() const;

  // Plain values are revertable and shown when several components are
  // selected; Booleans, enumerations, colours and component references pick
  // from a list; sets expand into their elements; lists of strings and
  // binary data cannot be typed.
  virtual TPropertyAttributes GetAttributes() const;
  // The value as the browser shows it: the number, the name of an
  // enumeration value or colour, "[a,b]" for a set, the text, the name of a
  // referenced component, the handler name of an event, or "(TClassName)"
  // for an object.
  virtual std::string GetValue() const;
  // Sets the value from text as a user typed it, through the property's
  // setter. Bad text throws EConvertError with a message for the user and
  // changes nothing. Integers take decimal or $hex and the property's names;
  // colours take a name, $00BBGGRR or #RRGGBB; a component reference takes
  // a component name of the root (empty or "(none)" clears it); an event
  // takes a handler name, which must be an identifier (empty clears it).
  virtual void SetValue(std::string_view text);
  // The values a list offers (paValueList): False and True, the enumeration's
  // names, the colour names, or "(none)" and the root's components that fit a
  // reference.
  virtual std::vector<std::string> GetValues() const;
  // The "..." button (paDialog); the base does nothing.
  virtual void Edit();
  // The sub-properties' editors (paSubProperties); the base has none.
  virtual std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() const;

  // The ordinal value of an Integer, Boolean, Enumeration, Set or Colour
  // property. For an object property it is the object's address, as the
  // classic editors expect; GetObjectValue is the typed way to the object.
  std::int64_t GetOrdValue() const;
  // Sets an ordinal property through its setter; ignored for other kinds.
  void SetOrdValue(std::int64_t value);
  // The object an object (Class) or component reference property holds, or nullptr.
  TObject* GetObjectValue() const;

  // The form being designed, whose components a reference may name. Without
  // one, the outermost owner of the instance (when it is a component) is
  // taken.
  TComponent* Root() const;
  void SetRoot(TComponent* root) { root_ = root; }

  // False once the component the instance is (or belongs to) has been
  // destroyed. A dialog that outlives the component (freed while the dialog
  // was up) then sets nothing: SetValue and SetOrdValue do nothing.
  bool InstanceAlive() const { return !alive_ || *alive_; }
  // An editor of a sub-object's property lives as long as the component
  // that holds the sub-object, which its parent editor follows.
  void FollowLifetimeOf(const TPropertyEditor& parent) { alive_ = parent.alive_; }

 private:
  TObject& instance_;
  const TPropInfo& prop_;
  TComponent* root_ = nullptr;
  std::shared_ptr<bool> alive_;  // the component's flag; null for an object of no component
};

// True for a name a form file can hold as a handler or component name: a
// letter or '_' followed by letters, digits and '_'.
bool IsValidIdentifier(std::string_view name);
// Every colour that has a name, by name, in the order the names are preferred.
std::vector<std::string> ColorNames();

}  // namespace zuvovez
