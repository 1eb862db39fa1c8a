/*
 * Paints a container framed by an outer bevel, a border and an inner bevel, with a one-line
 * caption inside. The setters refuse or clamp values out of range and return early when nothing
 * changes; those that alter the frame end in FrameChanged, which realigns the children and
 * repaints. FrameWidth adds up the same parts that Paint draws one after the other, so aligned
 * children start where the frame ends. A new part of the frame has to go into both.
 */
#include "zuvovez/host/stdctrls/Panel.h"

#include <algorithm>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

const TEnumInfo& BevelCutInfo() {
  // Built on the first call, so the registration below can use it whatever the order of static
  // initialization. The names follow the order of TBevelCut.
  static const TEnumInfo info("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
  return info;
}

namespace {

constexpr int kMaxWidth = 100;

const bool kRegistered = [] {
  RegisterControlProperties();
  using P = TPanel;
  // The defaults given here equal the member initializers in the class; change both together.
  Publish<P>("TPanel", "TCustomControl")
      .Enum("Alignment", &P::Alignment, &P::SetAlignment, taCenter, AlignmentInfo())
      .Enum("BevelInner", &P::BevelInner, &P::SetBevelInner, bvNone, BevelCutInfo())
      .Enum("BevelOuter", &P::BevelOuter, &P::SetBevelOuter, bvRaised, BevelCutInfo())
      .Int("BevelWidth", &P::BevelWidth, &P::SetBevelWidth, 1)
      .Int("BorderWidth", &P::BorderWidth, &P::SetBorderWidth, 0)
      .Republish({"Align",       "Anchors",        "BiDiMode",         "Caption",     {"Color", clBtnFace},
                  "Constraints", "DragCursor",     "DragKind",         "DragMode",    "Enabled",
                  "Font",        "ParentBiDiMode", {"ParentColor", 0}, "ParentFont",  "ParentShowHint",
                  "PopupMenu",   "ShowHint",       "TabOrder",         "TabStop",     "Visible",
                  "OnClick",     "OnContextPopup", "OnDblClick",       "OnDragDrop",  "OnDragOver",
                  "OnEndDock",   "OnEndDrag",      "OnEnter",          "OnExit",      "OnMouseDown",
                  "OnMouseMove", "OnMouseUp",      "OnResize",         "OnStartDock", "OnStartDrag"});
  return true;
}();

// Draws one bevel of the given cut and width and shrinks rect by it.
void DrawBevel(TCanvas* canvas, TRect& rect, TBevelCut cut, int width) {
  switch (cut) {
    case bvNone:
      return;
    case bvLowered:
      Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width);
      return;
    case bvRaised:
      Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width);
      return;
    case bvSpace:
      // Both edges take the face colour, so the bevel uses up its width but shows no relief on a
      // panel of that colour.
      Frame3D(canvas, rect, clBtnFace, clBtnFace, width);
      return;
  }
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csOpaque);
  style.Include(csSetCaption);
  SetControlStyle(style);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

TPanel::~TPanel() = default;

// --- Setters -----------------------------------------------------------------------------

void TPanel::SetAlignment(TAlignment value) {
  // An enum variable can hold a number outside its names, so the range is tested before the value
  // is stored.
  if (value < taLeftJustify || value > taCenter || value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut value) {
  if (value < bvNone || value > bvSpace || value == bevelInner_) return;
  bevelInner_ = value;
  FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut value) {
  if (value < bvNone || value > bvSpace || value == bevelOuter_) return;
  bevelOuter_ = value;
  FrameChanged();
}

void TPanel::SetBevelWidth(int value) {
  // Clamping comes before the comparison, so setting 0 on a width of 1 counts as no change and
  // costs no realignment.
  value = std::clamp(value, 1, kMaxWidth);
  if (value == bevelWidth_) return;
  bevelWidth_ = value;
  FrameChanged();
}

void TPanel::SetBorderWidth(int value) {
  value = std::clamp(value, 0, kMaxWidth);
  if (value == borderWidth_) return;
  borderWidth_ = value;
  FrameChanged();
}

void TPanel::FrameChanged() {
  // The children move first, since AdjustClientRect now gives a different area; the repaint then
  // shows the new frame.
  Realign();
  Invalidate();
}

// --- Geometry ----------------------------------------------------------------------------

int TPanel::FrameWidth() const {
  // A bevel of bvNone takes no width. With a border of 3 and a bevel width of 2, the outer bevel
  // alone gives 5 and both give 7.
  int w = borderWidth_;
  if (bevelOuter_ != bvNone) w += bevelWidth_;
  if (bevelInner_ != bvNone) w += bevelWidth_;
  return w;
}

void TPanel::AdjustClientRect(TRect& rect) {
  TCustomControl::AdjustClientRect(rect);
  const int w = FrameWidth();
  // A panel smaller than its frame gets an empty area, not an inverted one: from 0 to 8 with a
  // frame of 5, the left edge is 5 and the right is max(5, 3) = 5.
  rect = TRect(rect.Left + w, rect.Top + w, std::max(rect.Left + w, rect.Right - w),
               std::max(rect.Top + w, rect.Bottom - w));
}

// --- Paint -------------------------------------------------------------------------------

void TPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
  DrawBevel(canvas, r, bevelOuter_, bevelWidth_);
  // DrawBevel has shrunk r by the outer bevel, so the border is measured from there. It is not
  // drawn and keeps the fill colour.
  r = TRect(r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_, r.Bottom - borderWidth_);
  DrawBevel(canvas, r, bevelInner_, bevelWidth_);
  // The border step does not clamp, so a narrow panel can get here with a negative width: 8 wide,
  // less a bevel of 1 and a border of 5 on each side, is -4. There is no room for a caption then.
  if (Caption().empty() || r.Width() <= 0 || r.Height() <= 0) return;
  // Left alignment needs no flag of its own, as DT_LEFT is zero.
  unsigned flags = DT_VCENTER | DT_SINGLELINE;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  canvas->SetFont(Font());
  DrawCaption(canvas, Caption(), r, flags, Enabled(), Font()->Color());
}

// --- Messages ----------------------------------------------------------------------------

void TPanel::CMTextChanged(TMessage& message) {
  TCustomControl::CMTextChanged(message);
  Invalidate();
}

void TPanel::CMEnabledChanged(TMessage& message) {
  // Losing the enabled state moves the focus away, and OnExit may free the
  // control.
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  // The caption is drawn according to the enabled state, so the change needs a repaint.
  if (self) Invalidate();
}

}  // namespace zuvovez
