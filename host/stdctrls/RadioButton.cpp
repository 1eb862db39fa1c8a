/*
 * Checks one radio button at the cost of its siblings, draws the round mark and moves the choice
 * with the arrow keys. The group is not stored anywhere: SetChecked and Neighbour gather it anew
 * from the parent's controls. An arrow key goes from KeyDown through Neighbour to the other
 * button's Toggle, which checks it and raises Click, while SetChecked alone changes the state
 * without a click.
 */
#include "zuvovez/host/stdctrls/RadioButton.h"

#include <vector>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/CheckBox.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  RegisterControlProperties();
  using R = TRadioButton;
  Publish<R>("TRadioButton", "TCustomControl")
      .Enum("Alignment", &R::Alignment, &R::SetAlignment, taRightJustify, LeftRightInfo())
      .Bool("Checked", &R::Checked, &R::SetChecked, false)
      .Republish({"Align",       "Anchors",        "BiDiMode",    "Caption",     "Color",
                  "Constraints", "DragCursor",     "DragKind",    "DragMode",    "Enabled",
                  "Font",        "ParentBiDiMode", "ParentColor", "ParentFont",  "ParentShowHint",
                  "PopupMenu",   "ShowHint",       "TabOrder",    "TabStop",     "Visible",
                  "OnClick",     "OnContextPopup", "OnDblClick",  "OnDragDrop",  "OnDragOver",
                  "OnEndDock",   "OnEndDrag",      "OnEnter",     "OnExit",      "OnKeyDown",
                  "OnKeyPress",  "OnKeyUp",        "OnMouseDown", "OnMouseMove", "OnMouseUp",
                  "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 113, 17);
  // A new button is unchecked and so no tab stop; SetChecked keeps the two in step from then on.
  SetTabStop(false);
}

TRadioButton::~TRadioButton() = default;

// --- Setters -----------------------------------------------------------------------------

void TRadioButton::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  SetTabStop(value);
  Invalidate();
  // Unchecking ends here, so the calls made below for the siblings do not spread further. Code
  // that unchecks the chosen button leaves the group without a choice.
  if (!value) return;
  TWinControl* parent = Parent();
  if (!parent) return;
  // Collected first: unchecking runs no user code, but keeps to the
  // children as they were when this one was checked.
  std::vector<TRadioButton*> group;
  // Looks at direct children only, so radio buttons inside a nested container form a group of
  // their own.
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* r = dynamic_cast<TRadioButton*>(parent->Controls(i)); r && r != this) group.push_back(r);
  for (TRadioButton* r : group) r->SetChecked(false);
}

// --- Paint -------------------------------------------------------------------------------

void TRadioButton::DrawMark(TCanvas* canvas, const TRect& mark) {
  // The mark is 12 by 12 pixels from the top left corner, whatever the size of the rectangle
  // passed in.
  const TRect r(mark.Left, mark.Top, mark.Left + 12, mark.Top + 12);
  TPen* pen = canvas->Pen();
  TBrush* brush = canvas->Brush();
  // The sunken ring: shadow above left, highlight below right, then the
  // inner ring in the darker pair, around the face.
  brush->SetColor((Pressed() || !Enabled()) ? clBtnFace : clWindow);
  pen->SetColor(clBtnShadow);
  canvas->Ellipse(r);
  pen->SetColor(clBtnHighlight);
  // Arcs run counterclockwise from the first point to the second. Bottom left to top right covers
  // the lower right half, and the swapped points further down give the upper left half.
  canvas->Arc(r.Left, r.Top, r.Right, r.Bottom, r.Left, r.Bottom, r.Right, r.Top);
  const TRect inner(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  pen->SetColor(cl3DDkShadow);
  canvas->Arc(inner.Left, inner.Top, inner.Right, inner.Bottom, inner.Right, inner.Top, inner.Left,
              inner.Bottom);
  pen->SetColor(cl3DLight);
  canvas->Arc(inner.Left, inner.Top, inner.Right, inner.Bottom, inner.Left, inner.Bottom, inner.Right,
              inner.Top);
  if (!checked_) return;
  const TColor dot = Enabled() ? clWindowText : clBtnShadow;
  pen->SetColor(dot);
  brush->SetColor(dot);
  // Four pixels wide from offset 4 to 8, which leaves 4 on each side of the 12.
  canvas->Ellipse(r.Left + 4, r.Top + 4, r.Left + 8, r.Top + 8);
}

// --- Input -------------------------------------------------------------------------------

void TRadioButton::Toggle() {
  TComponentRef<TControl> self(this);
  // Checks but does not uncheck, so toggling a checked button still raises Click. The state is set
  // first, so that a click handler sees the new choice.
  SetChecked(true);
  if (self) Click();
}

TRadioButton* TRadioButton::Neighbour(bool forward) const {
  TWinControl* parent = Parent();
  if (!parent) return nullptr;
  std::vector<TWinControl*> order;
  parent->GetTabOrderList(order);
  std::vector<TRadioButton*> group;
  // The list is in tab order and can hold controls nested deeper, hence the test of the parent.
  // This button stays in even if it can't take the focus, as the search starts from it.
  for (TWinControl* w : order)
    if (auto* r = dynamic_cast<TRadioButton*>(w); r && r->Parent() == parent && (r == this || r->CanFocus()))
      group.push_back(r);
  const auto n = static_cast<int>(group.size());
  for (int i = 0; i < n; ++i) {
    if (group[i] != this) continue;
    // Adding n - 1 is one step back without going negative: from index 0 of 3, (0 + 2) % 3 = 2. A
    // button alone in its group finds itself, which counts as none.
    TRadioButton* next = group[(i + (forward ? 1 : n - 1)) % n];
    return next == this ? nullptr : next;
  }
  return nullptr;
}

void TRadioButton::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TButtonControl::KeyDown(key, shift);
  if (!self || (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)) return;
  TRadioButton* next = Neighbour(key == VK_RIGHT || key == VK_DOWN);
  if (!next) return;
  // Moving the focus can run handlers that free the other button, so it needs a reference of its
  // own. Nothing of this button is used after that.
  TComponentRef<TControl> ref(next);
  next->SetFocus();
  if (ref) next->Toggle();
}

void TRadioButton::WMGetDlgCode(TMessage& message) {
  // Claims the arrow keys for KeyDown and tells the dialog code that this is a radio button.
  message.Result = DLGC_WANTARROWS | DLGC_RADIOBUTTON;
}

}  // namespace zuvovez
