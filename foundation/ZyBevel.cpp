/*
 * Registers the bevel's properties at program start-up and turns changes to its values into
 * notifications. The setters all pass through Store, which drops equal values and otherwise writes
 * the field and calls Change. Assign replaces the whole value struct at once and calls Change
 * directly.
 */
#include "zuvovez/foundation/ZyBevel.h"

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

// The static is built on the first call, so it is ready when the registration below asks for it
// during static initialisation.
const TEnumInfo& ZyBevelStyleInfo() {
  static const TEnumInfo info("TZyBevelStyle", {"bsNone", "bsLowered", "bsRaised"});
  return info;
}

namespace {
// Published properties in declared order, with their defaults.
[[maybe_unused]] const bool kRegistered = [] {
  using B = TZyBevel;
  // The defaults repeat the initialisers of TValues in the header, such as bsRaised for
  // OuterStyle, so change both together.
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
  // The result only gives kRegistered an initialiser, which is what makes the lambda run.
  return true;
}();
}  // namespace

TZyBevel::TZyBevel() = default;

// On a new bevel SetInnerWidth(1) returns at the comparison, while SetInnerWidth(3) stores 3 and
// notifies.
template <typename T>
void TZyBevel::Store(T& field, T value) {
  if (field == value) return;
  field = value;
  // Comes after the write, so a handler that sets the same value again stops at the comparison
  // instead of recursing.
  Change();
}

void TZyBevel::SetInnerShadow(TColor value) {
  Store(v_.InnerShadow, value);
}
void TZyBevel::SetInnerHighlight(TColor value) {
  Store(v_.InnerHighlight, value);
}
void TZyBevel::SetInnerWidth(TZyBevelWidth value) {
  Store(v_.InnerWidth, value);
}
void TZyBevel::SetInnerStyle(TZyBevelStyle value) {
  Store(v_.InnerStyle, value);
}
void TZyBevel::SetOuterShadow(TColor value) {
  Store(v_.OuterShadow, value);
}
void TZyBevel::SetOuterHighlight(TColor value) {
  Store(v_.OuterHighlight, value);
}
void TZyBevel::SetOuterWidth(TZyBevelWidth value) {
  Store(v_.OuterWidth, value);
}
void TZyBevel::SetOuterStyle(TZyBevelStyle value) {
  Store(v_.OuterStyle, value);
}
void TZyBevel::SetBorderColor(TColor value) {
  Store(v_.BorderColor, value);
}
void TZyBevel::SetBorderWidth(TZyBorderWidth value) {
  Store(v_.BorderWidth, value);
}

// OnChange lies outside v_, so the target keeps its own handler.
void TZyBevel::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TZyBevel*>(source)) {
    // Assigning a bevel to itself still notifies once, like any Assign.
    v_ = other->v_;
    Change();
    return;
  }
  // A null source also ends here, since dynamic_cast of null yields null.
  TPersistent::Assign(source);
}

void TZyBevel::Change() {
  if (OnChange) OnChange(this);
}

}  // namespace zuvovez
