/*
 * Hosts a TLineEditor as a windowed control: the control supplies frame, colours, focus and
 * published properties, while the editor keeps text position, selection and undo. Mouse and key
 * input runs through the inherited handlers and editor_, in an order chosen because an event
 * handler may free the control. Changes of the text, by the user or a program, come back through
 * CMTextChanged, which brings the editor up to date and then fires OnChange.
 */
#include "zuvovez/host/stdctrls/Edit.h"

#include <algorithm>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {

constexpr int kEdge = 2;     // the sunken edge
constexpr int kPadding = 1;  // between the edge and the text

// Runs during static initialization. The shared control properties are registered first because
// TEdit's entry builds on TCustomControl's.
const bool kRegistered = [] {
  RegisterControlProperties();
  using E = TEdit;
  // The values given for Color, Cursor, ParentColor and TabStop match what the constructor sets;
  // change both together.
  Publish<E>("TEdit", "TCustomControl")
      .Bool("AutoSelect", &E::AutoSelect, &E::SetAutoSelect, true)
      .Bool("HideSelection", &E::HideSelection, &E::SetHideSelection, true)
      .Int("MaxLength", &E::MaxLength, &E::SetMaxLength, 0)
      .Bool("ReadOnly", &E::ReadOnly, &E::SetReadOnly, false)
      .Event("OnChange", &E::OnChange)
      .Republish({"Align",
                  "Anchors",
                  "BiDiMode",
                  {"Color", clWindow},
                  "Constraints",
                  {"Cursor", crIBeam},
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Enabled",
                  "Font",
                  "ParentBiDiMode",
                  {"ParentColor", 0},
                  "ParentFont",
                  "ParentShowHint",
                  "PopupMenu",
                  "ShowHint",
                  "TabOrder",
                  {"TabStop", 1},
                  "Text",
                  "Visible",
                  "OnClick",
                  "OnContextPopup",
                  "OnDblClick",
                  "OnDragDrop",
                  "OnDragOver",
                  "OnEndDock",
                  "OnEndDrag",
                  "OnEnter",
                  "OnExit",
                  "OnKeyDown",
                  "OnKeyPress",
                  "OnKeyUp",
                  "OnMouseDown",
                  "OnMouseMove",
                  "OnMouseUp",
                  "OnStartDock",
                  "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  // Paint fills the whole client area, so nothing behind the control needs drawing first. Without
  // csSetCaption, giving the control a Name does not also put that name into its text.
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetParentColor(false);
  SetCursor(crIBeam);
  SetTabStop(true);
}

TEdit::~TEdit() = default;

// --- Setters -----------------------------------------------------------------------------

void TEdit::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  Invalidate();
}

void TEdit::SetReadOnly(bool value) {
  if (value == editor_.ReadOnly()) return;
  editor_.SetReadOnly(value);
  Invalidate();
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

// --- Geometry ----------------------------------------------------------------------------

TRect TEdit::TextArea() const {
  const int inset = kEdge + kPadding;
  // At 121 by 21 this gives 3, 3, 118, 18. In a control only 4 wide, the right side would be 1, so
  // max raises it to 3 and the area is empty rather than inverted.
  return TRect(inset, inset, std::max(inset, Width() - inset), std::max(inset, Height() - inset));
}

// --- Paint -------------------------------------------------------------------------------

void TEdit::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  DrawSunkenEdge(canvas, r);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  canvas->FillRect(r);
  // A disabled field shows no selection, even with HideSelection off. The caret needs the focus
  // and is left out at design time.
  editor_.Paint(canvas, Enabled() ? Font()->Color() : clGrayText, (Focused() || !hideSelection_) && Enabled(),
                Focused() && !IsDesigning());
}

// --- Input -------------------------------------------------------------------------------

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    // The focus first, so that entering the field does not select it all.
    editor_.MouseDown(x, shift.Contains(ssShift));
    // Moving the focus can run handlers that free this control, hence the check of self before the
    // inherited call.
    if (CanFocus() && !Focused()) SetFocus();
    if (!self) return;
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TEdit::MouseMove(TShiftState shift, int x, int y) {
  editor_.MouseMove(x);
  TCustomControl::MouseMove(shift, x, y);
}

void TEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Ends the drag before the inherited call, since an OnMouseUp handler may free the control.
  if (button == mbLeft) editor_.EndSelecting();
  TCustomControl::MouseUp(button, shift, x, y);
}

void TEdit::DblClick() {
  TComponentRef<TControl> self(this);
  TCustomControl::DblClick();
  if (self) SelectAll();
}

void TEdit::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyDown(key, shift);
  // The inherited call lets OnKeyDown go first; a handler that sets key to 0 keeps the key from
  // the editor.
  if (!self || key == 0) return;
  bool handled = false;
  editor_.KeyDown(key, shift, handled);
}

void TEdit::KeyPress(char32_t& key) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyPress(key);
  if (!self || key == 0) return;
  editor_.KeyPress(key);
}

void TEdit::WMGetDlgCode(TMessage& message) {
  // Claims arrows and characters for editing but not Tab, which is left to move the focus.
  message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
}

void TEdit::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  Invalidate();
}

void TEdit::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  // A drag cannot go on without the focus. The repaint removes the caret and, with HideSelection,
  // the selection.
  editor_.EndSelecting();
  Invalidate();
}

void TEdit::CMEnter(TMessage& message) {
  // Tab into the field selects it all; a click places the caret instead.
  if (autoSelect_ && !editor_.Selecting()) SelectAll();
  TCustomControl::CMEnter(message);
}

void TEdit::CMTextChanged(TMessage& message) {
  TComponentRef<TControl> self(this);
  TCustomControl::CMTextChanged(message);
  if (!self) return;
  editor_.TextChanged();
  // Set before Change so that an OnChange handler already sees Modified as true. Change comes last
  // because nothing here may touch the control after that handler.
  modified_ = true;
  Invalidate();
  Change();
}

void TEdit::CMEnabledChanged(TMessage& message) {
  // Losing the enabled state moves the focus away, and OnExit may free the
  // control.
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  if (self) Invalidate();
}

void TEdit::CMFontChanged(TMessage& message) {
  TCustomControl::CMFontChanged(message);
  // Text widths differ in the new font, so the old scroll position might leave the caret out of
  // view.
  editor_.ScrollToCaret();
}

}  // namespace zuvovez
