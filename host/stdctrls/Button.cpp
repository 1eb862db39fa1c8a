/*
 * Turns mouse, keyboard and dialog messages into clicks on a push button and paints it raised or
 * pushed in. The mouse and Space each have a hold flag of their own, and a release sets the drawn
 * state from the other flag, so the button stays down while one of them still holds it. A Space
 * release, Enter, Escape and the accelerator call Click, which gives the modal result to the form
 * before the inherited click runs. Handlers may free the button on the way, so several methods
 * keep a TComponentRef and test it before going on.
 */
#include "zuvovez/host/stdctrls/Button.h"

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  // The initialisation order of statics in different source files is unspecified, so this explicit
  // call registers the base properties before Publish builds on them.
  RegisterControlProperties();
  using B = TButton;
  // The defaults listed here repeat what a new button has: false, false and mrNone from the field
  // initialisers, and 1 for TabStop from the constructor. Keep both sides in step.
  Publish<B>("TButton", "TCustomControl")
      .Bool("Cancel", &B::Cancel, &B::SetCancel, false)
      .Bool("Default", &B::Default, &B::SetDefault, false)
      .Int("ModalResult", &B::ModalResult, &B::SetModalResult, mrNone)
      .TypeName("TModalResult")
      .Republish({"Align",          "Anchors",      "BiDiMode",       "Caption",    "Constraints",
                  "DragCursor",     "DragKind",     "DragMode",       "Enabled",    "Font",
                  "ParentBiDiMode", "ParentFont",   "ParentShowHint", "PopupMenu",  "ShowHint",
                  "TabOrder",       {"TabStop", 1}, "Visible",        "OnClick",    "OnContextPopup",
                  "OnDragDrop",     "OnDragOver",   "OnEndDock",      "OnEndDrag",  "OnEnter",
                  "OnExit",         "OnKeyDown",    "OnKeyPress",     "OnKeyUp",    "OnMouseDown",
                  "OnMouseMove",    "OnMouseUp",    "OnStartDock",    "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetBounds(0, 0, 75, 25);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetTabStop(true);
}

TButton::~TButton() = default;

// --- Setters -----------------------------------------------------------------------------

void TButton::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  Invalidate();
}

void TButton::SetDown(bool value) {
  if (value == down_) return;
  down_ = value;
  Invalidate();
}

void TButton::Click() {
  // The form takes the result first, so that an OnClick handler may still
  // change it or close the form another way.
  TComponentRef<TControl> self(this);
  // A button with mrNone leaves the form's result as it is, so it can sit on a modal form without
  // ending it.
  if (modalResult_ != mrNone)
    if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
  if (!self) return;
  TCustomControl::Click();
}

// --- Geometry ----------------------------------------------------------------------------

TRect TButton::FocusRect() const {
  return TRect(4, 4, Width() - 4, Height() - 4);
}

// Paint and CMDialogKey both ask this, so the frame marks the button that takes Enter. A focused
// control that reports neither push button flag leaves the Default button active; one that reports
// either, as WMGetDlgCode does here, makes it inactive.
bool TButton::Active() const {
  if (Focused()) return true;
  if (!default_) return false;
  TForm* form = ParentForm();
  TWinControl* focused = form ? form->FocusedControl() : nullptr;
  // Another button with the focus takes Enter and the frame itself.
  if (focused && focused != this &&
      (focused->Perform(WM_GETDLGCODE) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    return false;
  return true;
}

// --- Paint -------------------------------------------------------------------------------

void TButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(r);
  if (Active()) Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  if (down_) {
    Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
  } else {
    DrawRaisedEdge(canvas, r);
  }
  canvas->SetFont(Font());
  TRect text = FocusRect();
  // Only the caption moves when the button is pushed: at 75 x 25 its area goes from (4, 4, 71, 21)
  // to (5, 5, 72, 22), while the focus rectangle stays where it was.
  if (down_) text = TRect(text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1);
  DrawCaption(canvas, Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled(), Font()->Color());
  if (Focused()) DrawFocusRect(canvas, FocusRect());
}

// --- Input -------------------------------------------------------------------------------

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Taking the focus can run handlers that free the button, so the hold is recorded only after the
  // reference has been tested.
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    // SetFocus raises for a button that cannot take the focus; a press must
    // not throw out of the mouse handler.
    if (CanFocus() && !Focused()) SetFocus();
    if (!self) return;
    mouseHeld_ = true;
    SetDown(true);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
  // Dragging out raises the button and dragging back pushes it in again, because mouseHeld_ stays
  // set until the release.
  if (mouseHeld_) SetDown(PtInRect(ClientRect(), TPoint{x, y}));
  TCustomControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    mouseHeld_ = false;
    SetDown(spaceHeld_);
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TButton::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyDown(key, shift);
  // An OnKeyDown handler may have freed the control.
  if (!self) return;
  // The key is tested after the inherited call, so a handler that changes it can withhold Space.
  // The spaceHeld_ test makes the auto-repeat of a held key do nothing.
  if (key == VK_SPACE && !spaceHeld_) {
    spaceHeld_ = true;
    SetDown(true);
  }
}

void TButton::KeyUp(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyUp(key, shift);
  // A release counts only if this button also saw the press: Space pressed before the focus
  // arrived here does not click.
  if (!self || key != VK_SPACE || !spaceHeld_) return;
  spaceHeld_ = false;
  SetDown(mouseHeld_);
  Click();
}

void TButton::WMGetDlgCode(TMessage& message) {
  message.Result = DLGC_BUTTON | (default_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  // The Default button loses its frame while another button is focused,
  // and it may lie anywhere on the form.
  if (TForm* form = ParentForm()) form->Invalidate();
}

void TButton::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  // The release of Space will go to another control, so its hold ends here without a click.
  spaceHeld_ = false;
  SetDown(mouseHeld_);
  if (TForm* form = ParentForm()) form->Invalidate();
}

void TButton::WMCancelMode(TMessage& message) {
  TCustomControl::WMCancelMode(message);
  mouseHeld_ = false;
  spaceHeld_ = false;
  SetDown(false);
}

void TButton::CMDialogKey(TMessage& message) {
  if (!Enabled() || !Showing()) return;
  const bool enter = message.WParam == VK_RETURN && Active();
  const bool escape = message.WParam == VK_ESCAPE && cancel_;
  if (!enter && !escape) return;
  message.Result = 1;
  Click();
}

void TButton::CMDialogChar(TMessage& message) {
  if (!Enabled() || !Showing() || !IsAccel(static_cast<TKey>(message.WParam), Caption())) return;
  message.Result = 1;
  TComponentRef<TControl> self(this);
  if (CanFocus()) SetFocus();
  if (self) Click();
}

void TButton::CMTextChanged(TMessage& message) {
  TCustomControl::CMTextChanged(message);
  Invalidate();
}

void TButton::CMEnabledChanged(TMessage& message) {
  // Losing the enabled state moves the focus away, and OnExit may free the
  // control.
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  if (self) Invalidate();
}

}  // namespace zuvovez
