#include "zuvovez/inputs/ZyNavigator.h"

#include <algorithm>
#include <cstdint>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

// The navigator's bevel starts lowered outside. Its table declares that as
// the default, so that an outer ring set back to the plain bevel's bsRaised
// is written and read back instead of being lost.
class TZyNavigatorBevel : public TZyBevel {};

const TEnumInfo& ButtonTypeSetInfo() {
  return ZyButtonTypeInfo();
}

const bool kRegistered = [] {
  Publish<TZyNavigatorBevel>("TZyNavigatorBevel", "TZyBevel").Republish({{"OuterStyle", bsLowered}});
  using N = TZyNavigator;
  Publish<N>("TZyNavigator", "TZyCustomControl")
      .Object("Bevel", &N::Bevel, &N::SetBevel)
      .Set("EnabledButtons", &N::EnabledButtons, &N::SetEnabledButtons, ZyAllButtons(), ButtonTypeSetInfo())
      .Set("VisibleButtons", &N::VisibleButtons, &N::SetVisibleButtons, ZyAllButtons(), ButtonTypeSetInfo())
      .Bool("TabStop", &N::TabStop, &N::SetTabStop, false)
      .Color("FocusColor", &N::FocusColor, &N::SetFocusColor, clBlue)
      .Event("OnButtonClick", &N::OnButtonClick, "TZyButtonClickEvent")
      .Republish({"Anchors", "Constraints", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "Visible",
                  "OnEnter", "OnExit"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyNavigator::TZyNavigator(TComponent* owner) : TZyCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 340, 20);
  TWinControl::SetTabStop(false);
  for (int i = btPower; i <= btEject; ++i) {
    const auto type = static_cast<TZyButtonType>(i);
    auto* button = new TZyMediaButton(this);
    button->SetParent(this);
    button->SetButtonType(type);
    button->SetVisible(visibleButtons_.Contains(type));
    button->SetEnabled(enabledButtons_.Contains(type));
    button->OnClick = [this](TObject* sender) { DoClick(sender); };
    buttons_[i] = button;
  }
  bevel_ = ZyMakePart<TZyNavigatorBevel>([this](TObject* sender) { BevelChanged(sender); });
  CalcPaintParams(false);
}

TZyNavigator::~TZyNavigator() {
  // The buttons go first, while the navigator their clicks report to is whole.
  for (TZyMediaButton*& button : buttons_) {
    delete button;
    button = nullptr;
  }
}

void TZyNavigator::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TZyCustomControl::GetChildren(
      [&](TComponent* child) {
        if (std::find(std::begin(buttons_), std::end(buttons_), child) == std::end(buttons_)) proc(child);
      },
      root);
}

void TZyNavigator::Loaded() {
  TComponentRef<TControl> self(this);
  TZyCustomControl::Loaded();
  if (self) CalcPaintParams(false);
}

// --- Setters -----------------------------------------------------------------------------

void TZyNavigator::SetBevel(const TZyBevel* value) {
  bevel_->Assign(value);
}

void TZyNavigator::SetEnabledButtons(TZyButtonSet value) {
  if (!ZyStore(enabledButtons_, value)) return;
  for (int i = btPower; i <= btEject; ++i)
    buttons_[i]->SetEnabled(value.Contains(static_cast<TZyButtonType>(i)));
}

void TZyNavigator::SetVisibleButtons(TZyButtonSet value) {
  if (!ZyStore(visibleButtons_, value)) return;
  for (int i = btPower; i <= btEject; ++i)
    buttons_[i]->SetVisible(value.Contains(static_cast<TZyButtonType>(i)));
  CalcPaintParams(false);
}

void TZyNavigator::SetTabStop(bool value) {
  // Always passed on, also when unchanged: a button's own TabStop may have
  // been changed through Button().
  buttonsTabStop_ = value;
  for (TZyMediaButton* button : buttons_) button->SetTabStop(value);
}

void TZyNavigator::SetFocusColor(TColor value) {
  if (!ZyStore(focusColor_, value)) return;
  for (TZyMediaButton* button : buttons_) button->SetFocusColor(value);
  Repaint();
}

void TZyNavigator::BevelChanged(TObject*) {
  CalcPaintParams(true);
}

void TZyNavigator::DoClick(TObject* sender) {
  const auto* button = dynamic_cast<const TZyMediaButton*>(sender);
  if (!button || !OnButtonClick) return;
  // Called through a copy: the handler may free the navigator, and with it
  // the event it runs from.
  const TZyButtonClickEvent handler = OnButtonClick;
  handler(this, button->ButtonType());
}

// --- Geometry ----------------------------------------------------------------------------

int TZyNavigator::VisibleButtonCount() const {
  int n = 0;
  for (const TZyMediaButton* button : buttons_)
    if (button && button->Visible()) ++n;
  return n;
}

int TZyNavigator::BevelWidth() const {
  if (!bevel_) return 0;
  // In 64 bits and cut: the widths are unchecked integers.
  std::int64_t b = bevel_->BorderWidth();
  if (bevel_->InnerStyle() != bsNone) b += bevel_->InnerWidth();
  if (bevel_->OuterStyle() != bsNone) b += bevel_->OuterWidth();
  return static_cast<int>(std::clamp<std::int64_t>(b, 0, 1 << 24));
}

void TZyNavigator::AdjustClientRect(TRect& rect) {
  TZyCustomControl::AdjustClientRect(rect);
  const int b = BevelWidth();
  InflateRect(rect, -b, -b);
}

void TZyNavigator::CalcPaintParams(bool repaint) {
  const int n = VisibleButtonCount();
  if (n == 0 || !bevel_) return;
  const int b = BevelWidth();
  TRect r = ClientRect();
  InflateRect(r, -b, -b);
  // A bar narrower than its bevel gives the buttons no width at all, and
  // keeps its width: growing it to fit the bevel would let a bevel width
  // set the size of the bar.
  buttonWidth_ = std::max(0, r.Width() / n);
  if (!IsLoading() && r.Width() >= 0) {
    // The bar shrinks to a whole number of buttons. The resize this
    // brings finds the same layout and changes nothing more.
    const int width = n * buttonWidth_ + 2 * b;
    if (width != Width()) SetWidth(width);
  }
  // Each visible button in its cell, in the fixed order; hidden buttons
  // leave no gap and are parked outside the bar.
  const int height = std::max(0, r.Height());
  int x = r.Left;
  for (TZyMediaButton* button : buttons_) {
    if (button->Visible()) {
      button->SetBounds(x, r.Top, buttonWidth_, height);
      x += buttonWidth_;
    } else {
      button->SetBounds(-1000, r.Top, buttonWidth_, height);
    }
  }
  if (repaint) Repaint();
}

void TZyNavigator::Resize() {
  TComponentRef<TControl> self(this);
  TZyCustomControl::Resize();
  if (self) CalcPaintParams(false);
}

// --- Paint -------------------------------------------------------------------------------

void TZyNavigator::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  PaintBevel(canvas, r, bevel_.get());
  // The buttons cover the inside; what they leave (a bar read from a form
  // at a width that is no whole number of buttons, or none visible) shows
  // the navigator's colour rather than stale pixels.
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
}

}  // namespace zuvovez
