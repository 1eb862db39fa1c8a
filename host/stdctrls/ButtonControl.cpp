/*
 * Implements the geometry, painting and input shared by controls that show a mark beside a
 * caption. Presses by mouse and by Space are tracked in separate flags, and pressed_ is the drawn
 * result of the two. A completed press or the accelerator ends in the virtual Toggle, which may
 * run handlers that free the control, so the reference is tested before members are used after it.
 * Paint fills the background first, then has the descendant draw the mark, then adds the caption
 * and the focus rectangle.
 */
#include "zuvovez/host/stdctrls/ButtonControl.h"

#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {
// Shared by Paint and FocusRect, so that the caption is measured with the same layout flags it is
// drawn with.
constexpr unsigned kCaptionFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
}  // namespace

// --- Construction ------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  // A press toggles on its release; the inherited click would come after.
  style.Exclude(csClickEvents);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetTabStop(true);
}

TButtonControl::~TButtonControl() = default;

// --- Setters -----------------------------------------------------------------------------

void TButtonControl::SetAlignment(TAlignment value) {
  // A caption can only stand left or right of the mark, so other values, such as taCenter, are
  // ignored and the old side is kept.
  if (value != taLeftJustify && value != taRightJustify) return;
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TButtonControl::SetPressed(bool value) {
  if (value == pressed_) return;
  pressed_ = value;
  Invalidate();
}

// --- Geometry ----------------------------------------------------------------------------

TRect TButtonControl::MarkRect() const {
  // At 97 x 17 the top is (17 - 13) / 2 = 2, so the mark covers rows 2 to 14. It starts at column
  // 0 for taRightJustify and at 97 - 13 = 84 otherwise; a control narrower than the mark keeps it
  // at column 0.
  const int top = (Height() - kMarkSize) / 2;
  const int left = alignment_ == taRightJustify ? 0 : std::max(0, Width() - kMarkSize);
  return TRect(left, top, left + kMarkSize, top + kMarkSize);
}

TRect TButtonControl::CaptionRect() const {
  if (alignment_ == taRightJustify) return TRect(kMarkSize + 4, 0, Width(), Height());
  return TRect(0, 0, std::max(0, Width() - kMarkSize - 4), Height());
}

// Sets the font before measuring, since the extent depends on it. At 97 x 17 with the caption on
// the right and a text of 40 x 13, the area starts at 17 and the result is (16, 1, 60, 16). Paint
// draws the text one pixel in, from 18 to 58, which is why the width gets 2 added. A long text is
// cut at the area's right edge.
TRect TButtonControl::FocusRect() {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  const TRect area = CaptionRect();
  const TRect text = CaptionExtent(canvas, Caption(), kCaptionFlags);
  const int top = area.Top + (area.Height() - text.Height()) / 2;
  const int right = std::min(area.Right, area.Left + text.Width() + 2);
  return TRect(area.Left - 1, top - 1, right + 1, top + text.Height() + 1);
}

// --- Paint -------------------------------------------------------------------------------

void TButtonControl::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  DrawMark(canvas, MarkRect());
  canvas->SetFont(Font());
  TRect caption = CaptionRect();
  caption.Left += 1;
  DrawCaption(canvas, Caption(), caption, kCaptionFlags, Enabled(), Font()->Color());
  if (Focused()) DrawFocusRect(canvas, FocusRect());
}

// --- Input -------------------------------------------------------------------------------

void TButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    if (!self) return;
    mouseHeld_ = true;
    SetPressed(true);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButtonControl::MouseMove(TShiftState shift, int x, int y) {
  if (mouseHeld_) SetPressed(PtInRect(ClientRect(), TPoint{x, y}));
  TCustomControl::MouseMove(shift, x, y);
}

void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  // Only a release that ends a press begun here can toggle, and only inside the control. Toggle
  // runs before the inherited call, so the click comes ahead of the inherited mouse-up handling.
  if (button == mbLeft && mouseHeld_) {
    mouseHeld_ = false;
    SetPressed(spaceHeld_);
    if (PtInRect(ClientRect(), TPoint{x, y})) Toggle();
    if (!self) return;
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TButtonControl::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyDown(key, shift);
  // An OnKeyDown handler may have freed the control.
  if (!self) return;
  if (key == VK_SPACE && !spaceHeld_) {
    spaceHeld_ = true;
    SetPressed(true);
  }
}

void TButtonControl::KeyUp(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyUp(key, shift);
  if (!self || key != VK_SPACE || !spaceHeld_) return;
  spaceHeld_ = false;
  SetPressed(mouseHeld_);
  Toggle();
}

void TButtonControl::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  Invalidate();
}

void TButtonControl::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  spaceHeld_ = false;
  SetPressed(mouseHeld_);
  Invalidate();
}

void TButtonControl::WMCancelMode(TMessage& message) {
  TCustomControl::WMCancelMode(message);
  // With both holds cleared, a later release of the button or of Space finds no press to complete
  // and does not toggle.
  mouseHeld_ = false;
  spaceHeld_ = false;
  SetPressed(false);
}

void TButtonControl::CMDialogChar(TMessage& message) {
  if (!Enabled() || !Showing() || !IsAccel(static_cast<TKey>(message.WParam), Caption())) return;
  message.Result = 1;
  TComponentRef<TControl> self(this);
  if (CanFocus()) SetFocus();
  if (self) Toggle();
}

void TButtonControl::CMTextChanged(TMessage& message) {
  TCustomControl::CMTextChanged(message);
  Invalidate();
}

void TButtonControl::CMEnabledChanged(TMessage& message) {
  // Losing the enabled state moves the focus away, and OnExit may free the
  // control.
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  if (self) Invalidate();
}

}  // namespace zuvovez
