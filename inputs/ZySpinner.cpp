#include "zuvovez/inputs/ZySpinner.h"

#include <algorithm>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  using T = TZySpinner;
  Publish<T>("TZySpinner", "TWinControl")
      .Component("FocusControl", &T::FocusControl, &T::SetFocusControl)
      .Enum("Orientation", &T::Orientation, &T::SetOrientation, voVertical, ZyOrientationInfo())
      .Object("Palette", &T::Palette, &T::SetPalette)
      .Event("OnDownClick", &T::OnDownClick)
      .Event("OnUpClick", &T::OnUpClick)
      .Republish({"Align",      "Anchors",     "Constraints", {"Color", clBtnFace}, "DragCursor",
                  "DragKind",   "DragMode",    "Enabled",     {"ParentColor", 1},   "ParentShowHint",
                  "PopupMenu",  "ShowHint",    "TabOrder",    {"TabStop", 0},       "Visible",
                  "OnDragDrop", "OnDragOver",  "OnEndDock",   "OnEndDrag",          "OnEnter",
                  "OnExit",     "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZySpinner::TZySpinner(TComponent* owner) : TWinControl(owner) {
  // Not opaque in this framework's sense: the spinner has no paint of its
  // own, so the framework fills what the buttons leave uncovered (the last
  // column of an odd width) with Color.
  TControlStyle style = ControlStyle();
  style.Exclude(csAcceptsControls);
  style.Exclude(csFramed);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 35, 40);
  SetColor(clBtnFace);
  SetParentColor(true);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  first_ = CreateButton(stUp);
  second_ = CreateButton(stDown);
  focused_ = first_;
  // The size message of the window lays the buttons out; until the window
  // exists they stand where it will put them.
  FitSize();
}

TZySpinner::~TZySpinner() {
  // The buttons go first: their clicks and presses report to the spinner.
  delete second_;
  second_ = nullptr;
  delete first_;
  first_ = nullptr;
  focused_ = nullptr;
}

void TZySpinner::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TWinControl::GetChildren(
      [&](TComponent* child) {
        if (child != first_ && child != second_) proc(child);
      },
      root);
}

void TZySpinner::Loaded() {
  TComponentRef<TControl> self(this);
  TWinControl::Loaded();
  if (self) FitSize();
}

TZyTimerSpinButton* TZySpinner::CreateButton(TZySpinButtonType type) {
  auto* b = new TZyTimerSpinButton(this);
  b->OnClick = [this](TObject* sender) { BtnClick(sender); };
  b->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    BtnMouseDown(sender, button, shift, x, y);
  };
  b->SetVisible(true);
  // A new button follows the spinner's enabled state, as a change of it does.
  b->SetEnabled(Enabled());
  b->SetTimeBtnState(TTimeBtnState{tbAllowTimer});
  b->SetBtnType(type);
  b->Palette()->Assign(palette_.get());
  b->SetParent(this);
  return b;
}

// --- Setters -----------------------------------------------------------------------------

void TZySpinner::SetFocusControl(TWinControl* value) {
  if (value == this) value = nullptr;  // the spinner focuses itself anyway
  if (value == focusControl_) return;
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = value;
  // Told when that control goes, wherever its owner is.
  if (focusControl_) focusControl_->FreeNotification(this);
}

void TZySpinner::SetOrientation(TZyOrientation value) {
  if (value != voVertical && value != voHorizontal) return;
  if (value == orientation_) return;
  orientation_ = value;
  const bool hadFrame = focused_ && focused_->TimeBtnState().Contains(tbFocusRect);
  delete second_;
  second_ = nullptr;
  delete first_;
  first_ = nullptr;
  focused_ = nullptr;
  const bool horizontal = orientation_ == voHorizontal;
  first_ = CreateButton(horizontal ? stLeft : stUp);
  second_ = CreateButton(horizontal ? stRight : stDown);
  focused_ = first_;
  // The frame belongs to the focused button while the spinner has the focus.
  if (hadFrame) first_->SetTimeBtnState(first_->TimeBtnState().Include(tbFocusRect));
  if (IsDesigning() && !IsLoading()) {
    if (Align() != alNone) {
      RecreateWnd();  // its size message lays the buttons out
      return;
    }
    // The designer turns the spinner round; SetBounds lays the buttons out.
    SetBoundsRect(Bounds(Left(), Top(), Height(), Width()));
    return;
  }
  // At run time the size stays; the new buttons are laid out at once.
  FitSize();
}

void TZySpinner::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZySpinner::PaletteModified(TObject*) {
  if (first_) first_->Palette()->Assign(palette_.get());
  if (second_) second_->Palette()->Assign(palette_.get());
}

void TZySpinner::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

// --- Geometry ----------------------------------------------------------------------------

void TZySpinner::ChangeSize(int& w, int& h) {
  if (IsLoading() || !first_ || !second_) return;
  w = std::max(w, kMinWidth);
  if (orientation_ == voVertical) {
    first_->SetBounds(0, 0, w, h / 2);
    // The second button overlaps the first by one row and ends on the
    // spinner's bottom edge, so that its bottom frame row shows.
    const int t = first_->Height() - 1;
    second_->SetBounds(0, t, w, h - t);
  } else {
    // With an odd width the last column is left to the spinner's Color.
    first_->SetBounds(0, 0, w / 2, h);
    second_->SetBounds(w / 2, 0, w / 2, h);
  }
}

void TZySpinner::SetBounds(int left, int top, int width, int height) {
  ChangeSize(width, height);
  TWinControl::SetBounds(left, top, width, height);
}

void TZySpinner::FitSize() {
  int w = Width(), h = Height();
  ChangeSize(w, h);
  if (w != Width() || h != Height()) TWinControl::SetBounds(Left(), Top(), w, h);
}

// --- Input -------------------------------------------------------------------------------

void TZySpinner::BtnClick(TObject* sender) {
  const TNotifyEvent handler = sender == first_ ? OnUpClick : OnDownClick;  // it may free the spinner
  if (handler) handler(this);
}

void TZySpinner::SetFocusBtn(TZyTimerSpinButton* button) {
  if (!TabStop() || !CanFocus() || button == focused_ || !button) return;
  if (focused_) focused_->SetTimeBtnState(focused_->TimeBtnState().Exclude(tbFocusRect));
  focused_ = button;
  if (Focused()) focused_->SetTimeBtnState(focused_->TimeBtnState().Include(tbFocusRect));
}

void TZySpinner::BtnMouseDown(TObject* sender, TMouseButton button, TShiftState, int, int) {
  if (button != mbLeft) return;
  SetFocusBtn(dynamic_cast<TZyTimerSpinButton*>(sender));
  TComponentRef<TControl> self(this);
  if (focusControl_ && focusControl_->TabStop() && focusControl_->CanFocus() && !focusControl_->Focused()) {
    focusControl_->SetFocus();
    return;
  }
  if (!self) return;
  // Also when FocusControl holds the focus: a spinner with TabStop then takes it.
  if (TabStop() && !Focused() && CanFocus()) SetFocus();
}

void TZySpinner::ClickButton(TZyTimerSpinButton* button) {
  if (button) button->DoClick();
}

void TZySpinner::KeyDown(TKey& key, TShiftState) {
  // No key reaches the inherited handling.
  const bool vertical = orientation_ == voVertical;
  TComponentRef<TControl> self(this);
  switch (key) {
    case VK_SPACE:
      ClickButton(focused_);
      break;
    case VK_UP:
    case VK_LEFT:
      if (vertical != (key == VK_UP)) break;
      SetFocusBtn(first_);
      if (self) ClickButton(first_);
      break;
    case VK_DOWN:
    case VK_RIGHT:
      if (vertical != (key == VK_DOWN)) break;
      SetFocusBtn(second_);
      if (self) ClickButton(second_);
      break;
    default:
      break;
  }
}

void TZySpinner::WMSize(TMessage& message) {
  TComponentRef<TControl> self(this);
  TWinControl::WMSize(message);
  if (!self) return;
  FitSize();
  message.Result = 0;
}

void TZySpinner::WMSetFocus(TMessage&) {
  if (focused_) focused_->SetTimeBtnState(focused_->TimeBtnState().Include(tbFocusRect));
}

void TZySpinner::WMKillFocus(TMessage&) {
  if (focused_) focused_->SetTimeBtnState(focused_->TimeBtnState().Exclude(tbFocusRect));
}

void TZySpinner::WMGetDlgCode(TMessage& message) {
  message.Result = DLGC_WANTARROWS;
}

void TZySpinner::CMEnabledChanged(TMessage& message) {
  // Taking the focus away from a disabled spinner runs OnExit, which may free it.
  TComponentRef<TControl> self(this);
  TWinControl::CMEnabledChanged(message);
  if (!self) return;
  if (first_) first_->SetEnabled(Enabled());
  if (second_) second_->SetEnabled(Enabled());
}

}  // namespace zuvovez
