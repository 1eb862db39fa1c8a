/*
 * Draws an etched frame with a caption set into its top line, and keeps aligned children inside
 * it. CaptionRect measures the caption, and the frame's position, the children's area and the
 * painting are all worked out from it, so they stay in step when the text or font differs. The
 * message handlers lay out again or repaint on changes, and let the caption's accelerator move the
 * focus into the box.
 */
#include "zuvovez/host/stdctrls/GroupBox.h"

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {

// Measuring and drawing share these flags, so the cell that CaptionRect gives fits the text that
// Paint puts in it. Without DT_NOPREFIX, an '&' marks the accelerator and takes no room of its
// own.
constexpr unsigned kCaptionFlags = DT_LEFT | DT_SINGLELINE;

// The constant exists so that the lambda runs during static initialization; its value carries no
// information.
const bool kRegistered = [] {
  RegisterControlProperties();
  Publish<TGroupBox>("TGroupBox", "TCustomControl")
      .Republish({"Align",       "Anchors",        "BiDiMode",    "Caption",    "Color",
                  "Constraints", "DragCursor",     "DragKind",    "DragMode",   "Enabled",
                  "Font",        "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint",
                  "PopupMenu",   "ShowHint",       "TabOrder",    "TabStop",    "Visible",
                  "OnClick",     "OnContextPopup", "OnDblClick",  "OnDragDrop", "OnDragOver",
                  "OnEndDock",   "OnEndDrag",      "OnEnter",     "OnExit",     "OnMouseDown",
                  "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  // Starts from the inherited style so that its flags are kept. csOpaque holds because Paint fills
  // the whole client area itself.
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csOpaque);
  SetControlStyle(style);
  SetBounds(0, 0, 185, 105);
}

TGroupBox::~TGroupBox() = default;

// --- Geometry ----------------------------------------------------------------------------

TRect TGroupBox::CaptionRect() {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  // Without a caption the cell has no width but still one line's height, so the frame and the
  // children stay where a one-line caption would put them.
  if (Caption().empty()) return TRect(8, 0, 8, canvas->TextHeight("0"));
  const TRect text = CaptionExtent(canvas, Caption(), kCaptionFlags);
  // The 4 extra pixels leave 2 on each side of the text. A text 50 wide in a box 185 wide gives
  // min(177, 62), a cell from 8 to 62; a long caption stops 8 pixels before the right edge.
  return TRect(8, 0, std::min(Width() - 8, 8 + text.Width() + 4), text.Height());
}

TRect TGroupBox::FrameRect() {
  // Half the caption's height makes the top line run through the middle of the text: a caption 13
  // high puts it at 6.
  const int top = CaptionRect().Height() / 2;
  return TRect(0, top, Width(), Height());
}

void TGroupBox::AdjustClientRect(TRect& rect) {
  TCustomControl::AdjustClientRect(rect);
  rect.Top += CaptionRect().Height();
  // Keeps children off the two-pixel etched line at the sides and bottom. With a caption 13 high,
  // a rectangle of (0, 0, 185, 105) becomes (2, 14, 183, 103).
  rect = TRect(rect.Left + 2, rect.Top + 1, rect.Right - 2, rect.Bottom - 2);
}

// --- Paint -------------------------------------------------------------------------------

void TGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  // The etched line: a shadow frame with a highlight frame one pixel below
  // right of it.
  const TRect frame = FrameRect();
  // For a frame of (0, 6, 185, 105) the highlight takes (1, 7, 185, 105) and the shadow (0, 6,
  // 184, 104). The shadow is drawn second, so it wins where the two cross.
  TRect outer(frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom);
  Frame3D(canvas, outer, clBtnHighlight, clBtnHighlight, 1);
  TRect inner(frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1);
  Frame3D(canvas, inner, clBtnShadow, clBtnShadow, 1);
  if (Caption().empty()) return;
  const TRect cell = CaptionRect();
  // Wipes the stretch of frame behind the caption, so this has to come after both frames and
  // before the text.
  canvas->FillRect(cell);
  DrawCaption(canvas, Caption(), TRect(cell.Left + 2, cell.Top, cell.Right, cell.Bottom), kCaptionFlags,
              Enabled(), Font()->Color());
}

// --- Messages ----------------------------------------------------------------------------

void TGroupBox::CMDialogChar(TMessage& message) {
  TCustomControl::CMDialogChar(message);
  // A result other than 0 means the character is already used, and the focus must not move a
  // second time.
  if (message.Result != 0) return;
  if (!Enabled() || !Showing() || !IsAccel(static_cast<TKey>(message.WParam), Caption())) return;
  // The first control in tab order with TabStop, as Tab would find it.
  if (TWinControl* first = FindNextControl(nullptr, true, true, false)) {
    first->SetFocus();
    message.Result = 1;
  }
}

void TGroupBox::CMTextChanged(TMessage& message) {
  TCustomControl::CMTextChanged(message);
  // AdjustClientRect depends on the caption's height, so aligned children are placed again.
  Realign();
  Invalidate();
}

void TGroupBox::CMEnabledChanged(TMessage& message) {
  // Losing the enabled state moves the focus away, and OnExit may free the
  // control.
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  if (self) Invalidate();
}

}  // namespace zuvovez
