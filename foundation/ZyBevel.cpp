#include "zuvovez/foundation/ZyBevel.h"

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

const TEnumInfo& ZyBevelStyleInfo() {
  static const TEnumInfo info("TZyBevelStyle", {"bsNone", "bsLowered", "bsRaised"});
  return info;
}

namespace {
// Published properties in declared order, with their defaults.
[[maybe_unused]] const bool kRegistered = [] {
  using B = TZyBevel;
  Publish<B>("TZyBevel", "TPersistent")
      .Color("InnerShadow", &B::InnerShadow, &B::SetInnerShadow, clBtnShadow)
      .Color("InnerHighlight", &B::InnerHighlight, &B::SetInnerHighlight, clBtnHighlight)
      .Int("InnerWidth", &B::InnerWidth, &B::SetInnerWidth, 1)
      .TypeName("TZyBevelWidth")
      .Range(kZyBevelWidthRange.Min, kZyBevelWidthRange.Max)
      .Enum("InnerStyle", &B::InnerStyle, &B::SetInnerStyle, bsLowered, ZyBevelStyleInfo())
      .Color("OuterShadow", &B::OuterShadow, &B::SetOuterShadow, clBtnShadow)
      .Color("OuterHighlight", &B::OuterHighlight, &B::SetOuterHighlight, clBtnHighlight)
      .Int("OuterWidth", &B::OuterWidth, &B::SetOuterWidth, 1)
      .TypeName("TZyBevelWidth")
      .Range(kZyBevelWidthRange.Min, kZyBevelWidthRange.Max)
      .Enum("OuterStyle", &B::OuterStyle, &B::SetOuterStyle, bsRaised, ZyBevelStyleInfo())
      .Color("BorderColor", &B::BorderColor, &B::SetBorderColor, clBtnFace)
      .Int("BorderWidth", &B::BorderWidth, &B::SetBorderWidth, 0)
      .TypeName("TZyBorderWidth")
      .Range(kZyBorderWidthRange.Min, kZyBorderWidthRange.Max);
  return true;
}();
}  // namespace

TZyBevel::TZyBevel() = default;

template <typename T>
void TZyBevel::Store(T& field, T value) {
  if (field == value) return;
  field = value;
  Change();
}

void TZyBevel::SetInnerShadow(TColor value) {
  Store(innerShadow_, value);
}
void TZyBevel::SetInnerHighlight(TColor value) {
  Store(innerHighlight_, value);
}
void TZyBevel::SetInnerWidth(TZyBevelWidth value) {
  Store(innerWidth_, value);
}
void TZyBevel::SetInnerStyle(TZyBevelStyle value) {
  Store(innerStyle_, value);
}
void TZyBevel::SetOuterShadow(TColor value) {
  Store(outerShadow_, value);
}
void TZyBevel::SetOuterHighlight(TColor value) {
  Store(outerHighlight_, value);
}
void TZyBevel::SetOuterWidth(TZyBevelWidth value) {
  Store(outerWidth_, value);
}
void TZyBevel::SetOuterStyle(TZyBevelStyle value) {
  Store(outerStyle_, value);
}
void TZyBevel::SetBorderColor(TColor value) {
  Store(borderColor_, value);
}
void TZyBevel::SetBorderWidth(TZyBorderWidth value) {
  Store(borderWidth_, value);
}

void TZyBevel::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TZyBevel*>(source)) {
    // Assigning a bevel to itself still notifies once, like any Assign.
    innerShadow_ = other->innerShadow_;
    innerHighlight_ = other->innerHighlight_;
    innerWidth_ = other->innerWidth_;
    innerStyle_ = other->innerStyle_;
    outerShadow_ = other->outerShadow_;
    outerHighlight_ = other->outerHighlight_;
    outerWidth_ = other->outerWidth_;
    outerStyle_ = other->outerStyle_;
    borderColor_ = other->borderColor_;
    borderWidth_ = other->borderWidth_;
    Change();
    return;
  }
  TPersistent::Assign(source);
}

void TZyBevel::Change() {
  if (OnChange) OnChange(this);
}

}  // namespace zuvovez
