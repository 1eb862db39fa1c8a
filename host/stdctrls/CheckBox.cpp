/*
 * Adds the two or three states of a check box to the shared mark-and-caption control, and
 * publishes its properties. User input arrives through Toggle, which picks the next state, stores
 * it with SetState and then calls Click. SetState by itself only stores and repaints, so a state
 * set by the program causes no click.
 */
#include "zuvovez/host/stdctrls/CheckBox.h"

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

const TEnumInfo& CheckBoxStateInfo() {
  // The names stand in the order of the enum's values, 0 to 2. A local static is built at the
  // first call, so it is ready even when registration asks for it during static initialisation.
  static const TEnumInfo info("TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"});
  return info;
}

// The side a check box's or radio button's caption takes; the names are
// those of TAlignment, whose first two values they share.
const TEnumInfo& LeftRightInfo() {
  static const TEnumInfo info("TLeftRight", {"taLeftJustify", "taRightJustify"});
  return info;
}

namespace {

const bool kRegistered = [] {
  RegisterControlProperties();
  using C = TCheckBox;
  Publish<C>("TCheckBox", "TCustomControl")
      .Enum("Alignment", &C::Alignment, &C::SetAlignment, taRightJustify, LeftRightInfo())
      .Bool("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed, false)
      // Checked is implied by State, which alone is stored.
      .Bool("Checked", &C::Checked, &C::SetChecked, false)
      .Stored([](const C&) { return false; })
      .Enum("State", &C::State, &C::SetState, cbUnchecked, CheckBoxStateInfo())
      .Republish(
          {"Align",        "Anchors",     "BiDiMode",       "Caption",        "Color",       "Constraints",
           "DragCursor",   "DragKind",    "DragMode",       "Enabled",        "Font",        "ParentBiDiMode",
           "ParentColor",  "ParentFont",  "ParentShowHint", "PopupMenu",      "ShowHint",    "TabOrder",
           {"TabStop", 1}, "Visible",     "OnClick",        "OnContextPopup", "OnDragDrop",  "OnDragOver",
           "OnEndDock",    "OnEndDrag",   "OnEnter",        "OnExit",         "OnKeyDown",   "OnKeyPress",
           "OnKeyUp",      "OnMouseDown", "OnMouseMove",    "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
}

TCheckBox::~TCheckBox() = default;

// --- Setters -----------------------------------------------------------------------------

void TCheckBox::SetAllowGrayed(bool value) {
  allowGrayed_ = value;
}

void TCheckBox::SetState(TCheckBoxState value) {
  // An enum variable can carry a number outside its named values, for instance 3 from a cast; such
  // a value leaves the state unchanged.
  if (value < cbUnchecked || value > cbGrayed || value == state_) return;
  state_ = value;
  Invalidate();
}

// --- Paint -------------------------------------------------------------------------------

void TCheckBox::DrawMark(TCanvas* canvas, const TRect& mark) {
  TRect r = mark;
  DrawSunkenEdge(canvas, r);
  // The box takes the face colour while pressed, when disabled and when grayed, so a white field
  // means that it can be used and is not grayed.
  const bool face = Pressed() || !Enabled() || state_ == cbGrayed;
  canvas->Brush()->SetColor(face ? clBtnFace : clWindow);
  canvas->FillRect(r);
  if (state_ == cbUnchecked) return;
  // The classic tick: three rows of a short stroke down and a long one up.
  TPen* pen = canvas->Pen();
  pen->SetColor((Enabled() && state_ == cbChecked) ? clWindowText : clBtnShadow);
  // Each pass draws the same stroke one pixel lower, which makes the tick three pixels thick. The
  // first runs from (1, 3) over (3, 5) to (8, 0), the last from (1, 5) over (3, 7) to (8, 2),
  // counted from the corner of r.
  for (int dy = 0; dy < 3; ++dy) {
    canvas->MoveTo(r.Left + 1, r.Top + 3 + dy);
    canvas->LineTo(r.Left + 3, r.Top + 5 + dy);
    canvas->LineTo(r.Left + 8, r.Top + dy);
  }
}

// --- Input -------------------------------------------------------------------------------

void TCheckBox::Toggle() {
  TComponentRef<TControl> self(this);
  switch (state_) {
    case cbUnchecked:
      SetState(cbChecked);
      break;
    case cbChecked:
      SetState(allowGrayed_ ? cbGrayed : cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbUnchecked);
      break;
  }
  // Click comes after the state change, so an OnClick handler reads the new state.
  if (self) Click();
}

}  // namespace zuvovez
