#include "zuvovez/host/design/PropertyEditor.h"

#include <cstdio>

#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

TPropertyEditor::TPropertyEditor(TObject& instance, const TPropInfo& prop)
    : instance_(instance), prop_(prop) {}

const std::string& TPropertyEditor::GetName() const {
  return prop_.Name;
}

TPropertyAttributes TPropertyEditor::GetAttributes() const {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paRevertable};
}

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
    case TPropKind::Color: {
      const TIdentMap& names = ColorIdentMap();
      if (names.ToIdent)
        if (auto ident = names.ToIdent(GetOrdValue())) return *ident;
      char text[16];
      std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(GetOrdValue()));
      return text;
    }
    case TPropKind::Float:
      return prop_.GetFloat ? std::to_string(prop_.GetFloat(instance_)) : std::string();
    case TPropKind::String:
      return prop_.GetString ? prop_.GetString(instance_) : std::string();
    case TPropKind::Class:
      return "(" + prop_.TypeName + ")";
    default:
      return {};
  }
}

void TPropertyEditor::Edit() {}

std::vector<std::unique_ptr<TPropertyEditor>> TPropertyEditor::GetProperties() const {
  return {};
}

std::int64_t TPropertyEditor::GetOrdValue() const {
  if (prop_.Kind == TPropKind::Class || prop_.Kind == TPropKind::Component)
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(GetObjectValue()));
  return prop_.GetOrd ? prop_.GetOrd(instance_) : 0;
}

void TPropertyEditor::SetOrdValue(std::int64_t value) {
  if (prop_.Kind == TPropKind::Class || prop_.Kind == TPropKind::Component || !prop_.SetOrd) return;
  prop_.SetOrd(instance_, value);
}

TObject* TPropertyEditor::GetObjectValue() const {
  if (prop_.Kind != TPropKind::Class && prop_.Kind != TPropKind::Component) return nullptr;
  return prop_.GetObject ? prop_.GetObject(instance_) : nullptr;
}

}  // namespace zuvovez
