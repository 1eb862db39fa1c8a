/*
 * Turns one published property of one object into text for display and turns typed text back into
 * a stored value. Reading and writing both branch on the property's kind and end in the accessor
 * functions of its TPropInfo, so the object's own setters see each change. GetValues supplies the
 * texts a list may offer, and SetValue accepts the same spellings. Text that can't be converted is
 * reported by throwing EConvertError. References to components are looked up by name through Root,
 * which must therefore lead to the component that owns the candidates.
 */
#include "zuvovez/host/design/PropertyEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

namespace {

// GetValues offers this text and SetValue compares typed text with it to store a null reference,
// so both must share the one constant.
constexpr const char* kNone = "(none)";

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// The names of an enumeration for a message, shortened after a few.
std::string NameList(const TEnumInfo& info) {
  std::string list;
  // Eight names are listed whole; with nine, the first eight appear and ", ..." follows.
  const std::size_t shown = std::min<std::size_t>(info.Names.size(), 8);
  for (std::size_t i = 0; i < shown; ++i) list += (i ? ", " : "") + info.Names[i];
  if (shown < info.Names.size()) list += ", ...";
  return list;
}

// Returns an empty string when no name is near, so callers can append the result unconditionally.
// The views point into names, which has to live until NearestName returns.
std::string Guess(std::string_view word, const std::vector<std::string>& names) {
  std::vector<std::string_view> views(names.begin(), names.end());
  std::string near = NearestName(word, views);
  return near.empty() ? std::string() : " (did you mean " + near + "?)";
}

// An identifier is tried before a number and returns at once, so MinValue and MaxValue (both
// allowed values themselves) limit only typed numbers.
std::int64_t ParseInteger(const TPropInfo& prop, const std::string& text) {
  if (prop.Idents && prop.Idents->FromIdent)
    if (auto value = prop.Idents->FromIdent(text)) return *value;
  std::int64_t value = 0;
  if (!TryStrToInt64(text, value)) throw EConvertError(Quoted(text) + " is not a valid integer value");
  if (value < prop.MinValue || value > prop.MaxValue)
    throw EConvertError("Value must be between " + std::to_string(prop.MinValue) + " and " +
                        std::to_string(prop.MaxValue));
  return value;
}

std::int64_t ParseColor(const std::string& text) {
  // #RRGGBB is how people write colours; the stored form is $00BBGGRR.
  if (text.size() == 7 && text[0] == '#') {
    // Red and blue trade places and green stays: #FF8000 reads as $FF8000, gives blue $00, green
    // $8000 and red $FF, and so becomes $000080FF. If the digits don't parse, control falls
    // through to the name lookup below.
    std::int64_t rgb = 0;
    if (TryStrToInt64("$" + text.substr(1), rgb) && rgb >= 0)
      return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  }
  if (!text.empty() && (text[0] == '$' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
    // The range admits both the signed and the unsigned spelling of the same 32 bits. $FF000005 is
    // 4278190085 as a 64-bit number and becomes -16777211 through the two casts, the same value
    // that typing -16777211 gives.
    std::int64_t value = 0;
    if (TryStrToInt64(text, value) && value >= INT32_MIN && value <= static_cast<std::int64_t>(UINT32_MAX))
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    throw EConvertError(Quoted(text) + " is not a valid colour value ($00BBGGRR or #RRGGBB)");
  }
  if (auto named = IdentToColor(text)) return *named;
  throw EConvertError("Unknown colour " + Quoted(text) + Guess(text, ColorNames()));
}

// Builds the bit mask from names separated by commas, with the brackets optional. Elements 0 and 2
// give 1 | 4 = 5. Empty pieces are skipped, so "[]" yields 0, and a repeated name just sets its
// bit again.
std::int64_t ParseSet(const TPropInfo& prop, std::string text) {
  if (!prop.Enum) throw EConvertError("The set has no element names");
  if (!text.empty() && text.front() == '[') text.erase(0, 1);
  if (!text.empty() && text.back() == ']') text.pop_back();
  std::uint64_t mask = 0;
  std::size_t start = 0;
  // The test is <= because start may equal the size after a trailing comma or for empty text; that
  // pass sees an empty piece and then moves start past the end, which stops the loop.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string name = Trim(std::string_view(text).substr(start, comma - start));
    if (!name.empty()) {
      const int element = prop.Enum->ValueOf(name);
      // A set is held in 64 bits, and shifting by 64 or more would be undefined, so higher
      // elements are refused along with unknown names.
      if (element < 0 || element >= 64)
        throw EConvertError(Quoted(name) + " is not an element of " + prop.TypeName + " (" +
                            NameList(*prop.Enum) + ")");
      mask |= std::uint64_t{1} << element;
    }
    start = comma + 1;
  }
  return static_cast<std::int64_t>(mask);
}

}  // namespace

TPropertyEditor::TPropertyEditor(TObject& instance, const TPropInfo& prop)
    : instance_(instance), prop_(prop) {
  // Only a component provides an alive flag. It is fetched here, while the instance certainly
  // exists, because an editor can still be around after its component is destroyed.
  if (auto* component = dynamic_cast<TComponent*>(&instance)) alive_ = component->AliveFlag();
}

const std::string& TPropertyEditor::GetName() const {
  return prop_.Name;
}

// These flags describe how the value is presented and block nothing here: a set is marked
// paReadOnly, yet SetValue still parses text such as "[a,b]" for it.
TPropertyAttributes TPropertyEditor::GetAttributes() const {
  using enum TPropertyAttribute;
  TPropertyAttributes attributes{paMultiSelect, paRevertable};
  switch (prop_.Kind) {
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
    case TPropKind::Color:
    case TPropKind::Component:
      attributes.Include(paValueList);
      break;
    case TPropKind::Set:
      attributes.Include(paSubProperties);
      attributes.Include(paReadOnly);
      break;
    case TPropKind::StringList:
    case TPropKind::Binary:
    case TPropKind::Class:
      attributes.Include(paReadOnly);
      break;
    default:
      break;
  }
  return attributes;
}

// For kinds that can be typed, the text is in a form SetValue reads back; a null component
// reference, for example, shows as empty and empty text sets null. The "(TypeName)" form of lists,
// binary data and objects is for display only, and SetValue throws for those kinds.
std::string TPropertyEditor::GetValue() const {
  switch (prop_.Kind) {
    case TPropKind::Integer:
      if (prop_.Idents && prop_.Idents->ToIdent)
        if (auto ident = prop_.Idents->ToIdent(GetOrdValue())) return *ident;
      return std::to_string(GetOrdValue());
    case TPropKind::Boolean:
      return GetOrdValue() ? "True" : "False";
    case TPropKind::Enumeration:
      return prop_.Enum ? prop_.Enum->NameOf(GetOrdValue()) : std::to_string(GetOrdValue());
    case TPropKind::Set: {
      std::string text = "[";
      const auto mask = static_cast<std::uint64_t>(GetOrdValue());
      // The text starts as "[", so a size above 1 means a name is already there and a comma is
      // due. With names a, b, c a mask of 5 gives "[a,c]".
      for (std::size_t i = 0; prop_.Enum && i < prop_.Enum->Names.size() && i < 64; ++i)
        if (mask & (std::uint64_t{1} << i)) text += (text.size() > 1 ? "," : "") + prop_.Enum->Names[i];
      return text + "]";
    }
    case TPropKind::Color: {
      const TIdentMap& names = ColorIdentMap();
      if (names.ToIdent)
        if (auto ident = names.ToIdent(GetOrdValue())) return *ident;
      char text[16];
      // The cast to unsigned keeps the low 32 bits, so a negative colour also prints as eight
      // digits: -16777211 becomes $FF000005, which ParseColor turns back into the same number.
      std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(GetOrdValue()));
      return text;
    }
    case TPropKind::Float: {
      if (!prop_.GetFloat) return {};
      // The shortest text that reads back as the same number.
      char text[32];
      const double value = prop_.GetFloat(instance_);
      // 0.1 already survives the round trip at 6 digits and prints as "0.1", while a third needs
      // 16. Seventeen digits are enough for every finite double, so the loop needs no fallback.
      for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
      }
      return text;
    }
    case TPropKind::String:
      return prop_.GetString ? prop_.GetString(instance_) : std::string();
    case TPropKind::StringList:
    case TPropKind::Binary:
    case TPropKind::Class:
      return "(" + prop_.TypeName + ")";
    case TPropKind::Component: {
      const auto* ref = dynamic_cast<const TComponent*>(GetObjectValue());
      return ref ? ref->Name() : std::string();
    }
    case TPropKind::Event: {
      const auto* holder = dynamic_cast<const TComponent*>(&instance_);
      return holder ? holder->EventHandlerName(prop_.Name) : std::string();
    }
    default:
      return {};
  }
}

// Each branch parses and checks before it calls a setter, so text refused here leaves the property
// untouched. When the instance is gone the call returns quietly instead of throwing.
void TPropertyEditor::SetValue(std::string_view typed) {
  if (!InstanceAlive()) return;
  // Spaces may be a meaningful part of a string property, so only the other kinds are trimmed.
  const std::string text = prop_.Kind == TPropKind::String ? std::string(typed) : Trim(typed);
  switch (prop_.Kind) {
    case TPropKind::Integer:
      SetOrdValue(ParseInteger(prop_, text));
      return;
    case TPropKind::Boolean:
      if (SameText(text, "True")) return SetOrdValue(1);
      if (SameText(text, "False")) return SetOrdValue(0);
      throw EConvertError(Quoted(text) + " is not a valid Boolean value (False or True)");
    case TPropKind::Enumeration: {
      const int value = prop_.Enum ? prop_.Enum->ValueOf(text) : -1;
      if (value < 0)
        throw EConvertError(Quoted(text) + " is not a value of " + prop_.TypeName +
                            (prop_.Enum ? " (" + NameList(*prop_.Enum) + ")" : std::string()));
      SetOrdValue(value);
      return;
    }
    case TPropKind::Set:
      SetOrdValue(ParseSet(prop_, text));
      return;
    case TPropKind::Color:
      SetOrdValue(ParseColor(text));
      return;
    case TPropKind::Float: {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      // The end check refuses trailing characters, as in "1.5x". The finite check refuses "inf"
      // and "nan", which strtod accepts, and numbers that overflow, such as 1e999.
      if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        throw EConvertError(Quoted(text) + " is not a valid floating point value");
      if (prop_.SetFloat) prop_.SetFloat(instance_, value);
      return;
    }
    case TPropKind::String:
      if (prop_.SetString) prop_.SetString(instance_, text);
      return;
    case TPropKind::Component: {
      // Leaving the switch with break, here and in the event case, reaches the throw at the end
      // that says the property cannot be set from text.
      if (!prop_.SetObject) break;
      if (text.empty() || SameText(text, kNone)) {
        prop_.SetObject(instance_, nullptr);
        return;
      }
      TComponent* root = Root();
      // The root is compared by its own name first, since the lookup that follows is asked of the
      // root about other components. With no root, any name counts as not found.
      TComponent* ref = !root ? nullptr : SameText(root->Name(), text) ? root : root->FindComponent(text);
      if (!ref) throw EConvertError("Component " + Quoted(text) + " not found");
      if (prop_.Accepts && !prop_.Accepts(ref))
        throw EConvertError(Quoted(text) + " is a " + ref->ClassName() + ", not a " + prop_.ObjectClassName);
      prop_.SetObject(instance_, ref);
      return;
    }
    case TPropKind::Event: {
      auto* holder = dynamic_cast<TComponent*>(&instance_);
      if (!holder) break;
      if (!text.empty() && !IsValidIdentifier(text))
        throw EConvertError(Quoted(text) +
                            " is not a valid handler name: it must start with a letter or '_' and hold only "
                            "letters, digits and '_'");
      // A designed form holds no code: the event keeps no handler of its own,
      // only the name the form file stores and a program supplies later.
      if (text.empty() && prop_.ClearEvent) prop_.ClearEvent(instance_);
      holder->SetEventHandlerName(prop_.Name, text);
      return;
    }
    default:
      break;
  }
  throw EConvertError("Property " + prop_.Name + " cannot be set from text");
}

std::vector<std::string> TPropertyEditor::GetValues() const {
  switch (prop_.Kind) {
    case TPropKind::Boolean:
      return {"False", "True"};
    case TPropKind::Enumeration:
      return prop_.Enum ? prop_.Enum->Names : std::vector<std::string>{};
    case TPropKind::Color:
      return ColorNames();
    case TPropKind::Component: {
      std::vector<std::string> names{kNone};
      TComponent* root = Root();
      if (!root) return names;
      // Leaves out the edited component itself, components without a name, which SetValue could
      // not find again, and those the property's Accepts refuses. A property without Accepts takes
      // them all.
      auto offer = [&](const TComponent* c) {
        if (c != &instance_ && !c->Name().empty() && (!prop_.Accepts || prop_.Accepts(c)))
          names.push_back(c->Name());
      };
      offer(root);
      for (int i = 0; i < root->ComponentCount(); ++i) offer(root->Components(i));
      return names;
    }
    default:
      return {};
  }
}

void TPropertyEditor::Edit() {}

// Empty even for a set, whose paSubProperties flag still marks it as expandable; the browser's
// element rows work through the set row's own editors.
std::vector<std::unique_ptr<TPropertyEditor>> TPropertyEditor::GetProperties() const {
  return {};
}

std::int64_t TPropertyEditor::GetOrdValue() const {
  // An object's address serves as its number, which is good for telling whether two references are
  // equal. SetOrdValue ignores these kinds, so such a number is never turned back into a pointer.
  if (prop_.Kind == TPropKind::Class || prop_.Kind == TPropKind::Component)
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(GetObjectValue()));
  return prop_.GetOrd ? prop_.GetOrd(instance_) : 0;
}

void TPropertyEditor::SetOrdValue(std::int64_t value) {
  if (!InstanceAlive()) return;
  if (prop_.Kind == TPropKind::Class || prop_.Kind == TPropKind::Component || !prop_.SetOrd) return;
  prop_.SetOrd(instance_, value);
}

TObject* TPropertyEditor::GetObjectValue() const {
  if (prop_.Kind != TPropKind::Class && prop_.Kind != TPropKind::Component) return nullptr;
  return prop_.GetObject ? prop_.GetObject(instance_) : nullptr;
}

// An explicitly assigned root wins. Otherwise the owner chain is climbed to the component that has
// no owner; an instance that is not a component gives nullptr.
TComponent* TPropertyEditor::Root() const {
  if (root_) return root_;
  auto* c = dynamic_cast<TComponent*>(&instance_);
  while (c && c->Owner()) c = c->Owner();
  return c;
}

bool IsValidIdentifier(std::string_view name) {
  // Plain ASCII ranges keep the answer independent of the locale: "_1" passes, while "1a" and the
  // empty string fail.
  auto start = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (name.empty() || !start(name[0])) return false;
  for (char c : name)
    if (!start(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

std::vector<std::string> ColorNames() {
  // Built once, on the first call, and copied out to each caller. The order here is the order of
  // the drop-down list, and a colour for which ColorToIdent has no name is skipped.
  static const std::vector<std::string> names = [] {
    std::vector<TColor> colors{clBlack, clMaroon, clGreen, clOlive,   clNavy,    clPurple,    clTeal,
                               clGray,  clSilver, clRed,   clLime,    clYellow,  clBlue,      clFuchsia,
                               clAqua,  clWhite,  clCream, clSkyBlue, clMedGray, clMoneyGreen};
    for (int i = 0; i < kSysColorCount; ++i) colors.push_back(SystemColor(i));
    colors.push_back(clNone);
    colors.push_back(clDefault);
    std::vector<std::string> out;
    for (TColor c : colors)
      if (auto name = ColorToIdent(c)) out.push_back(*name);
    return out;
  }();
  return names;
}

}  // namespace zuvovez
