#include "zuvovez/inputs/ZySwitch.h"

#include <algorithm>
#include <cstdint>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  using T = TZySwitch;
  Publish<T>("TZySwitch", "TCustomControl")
      .Int("Positions", &T::Positions, &T::SetPositions, 4)
      .Int("Offset", &T::Offset, &T::SetOffset, 0)
      .Enum("Orientation", &T::Orientation, &T::SetOrientation, voVertical, ZyOrientationInfo())
      .Object("Glyph", &T::Glyph, &T::SetGlyph)
      .Object("Palette", &T::Palette, &T::SetPalette)
      .Object("Bevel", &T::Bevel, &T::SetBevel)
      .Event("OnChange", &T::OnChange)
      .Republish({"Anchors",     "Constraints", {"Color", clBlack}, {"ParentColor", 0}, "DragCursor",
                  "DragKind",    "DragMode",    "Enabled",          "ParentShowHint",   "PopupMenu",
                  "ShowHint",    "Taborder",    {"TabStop", 1},     "Visible",          "OnClick",
                  "OnKeyDown",   "OnKeyPress",  "OnKeyUp",          "OnDragDrop",       "OnDragOver",
                  "OnEndDock",   "OnEndDrag",   "OnEnter",          "OnExit",           "OnMouseDown",
                  "OnMouseMove", "OnMouseUp",   "OnStartDock",      "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZySwitch::TZySwitch(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  // Replaced by the forced size as soon as the window exists.
  SetBounds(Left(), Top(), 24, 60);
  SetTabStop(true);
  SetColor(clBlack);
  SetParentColor(false);
  glyph_ = std::make_unique<TBitmap>();
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  bevel_ = ZyMakePart<TZyBevel>([this](TObject* sender) { BevelChanged(sender); });
  thumb_ = new TZySwitchThumb(this);
  thumb_->SetParent(this);
  thumb_->CalcPaintParams(false);
}

TZySwitch::~TZySwitch() {
  // The thumb goes first, while the switch it reports to is still whole.
  delete thumb_;
  thumb_ = nullptr;
}

void TZySwitch::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TCustomControl::GetChildren(
      [&](TComponent* child) {
        if (child != thumb_) proc(child);
      },
      root);
}

// --- Setters -----------------------------------------------------------------------------

void TZySwitch::SetPositions(int value) {
  // No cells would divide the track by zero; more than the maximum would
  // not fit a window.
  value = std::clamp(value, 1, kMaxPositions);
  if (!ZyStore(positions_, value)) return;
  offset_ = std::min(offset_, positions_ - 1);
  RecreateWnd();
}

void TZySwitch::SetOffset(int value) {
  if (value == offset_) return;
  const int old = offset_;
  offset_ = std::clamp(value, 0, positions_ - 1);
  PlaceThumb();
  if (offset_ != old) Change();
}

TZyOrientation TZySwitch::GetOrientation() const {
  return thumb_->Orientation();
}

void TZySwitch::SetOrientation(TZyOrientation value) {
  if (value != voVertical && value != voHorizontal) return;
  TComponentRef<TControl> self(this);
  thumb_->SetOrientation(value);
  if (!self) return;
  // Also for an unchanged value: the size message then forces the size of
  // the orientation back. A stored size already fits.
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
}

void TZySwitch::SetGlyph(const TBitmap* value) {
  if (value)
    glyph_->Assign(value);
  else
    glyph_->SetSize(0, 0);
  Repaint();
}

void TZySwitch::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZySwitch::SetBevel(const TZyBevel* value) {
  bevel_->Assign(value);
}

void TZySwitch::PaletteModified(TObject*) {
  thumb_->LoadBitmaps();
  thumb_->Repaint();
}

void TZySwitch::BevelChanged(TObject*) {
  Repaint();
}

void TZySwitch::Change() {
  if (OnChange) {
    const TNotifyEvent handler = OnChange;  // the handler may free the switch
    handler(this);
  }
}

// --- Geometry ----------------------------------------------------------------------------

TRect TZySwitch::PaintRect() const {
  TRect r = ClientRect();
  InflateRect(r, -2, -2);
  return r;
}

int TZySwitch::CellSize() const {
  const int length = GetOrientation() == voHorizontal ? PaintWidth() : PaintHeight();
  // A switch smaller than its cells (before its window forced the size) has
  // no room: each pixel then stands for one cell.
  return std::max(1, length / positions_);
}

int TZySwitch::OffsetAt(int x, int y) const {
  const TRect pr = PaintRect();
  const std::int64_t along = GetOrientation() == voHorizontal ? static_cast<std::int64_t>(x) - pr.Left
                                                              : static_cast<std::int64_t>(y) - pr.Top;
  return static_cast<int>(std::clamp<std::int64_t>(along / CellSize(), 0, positions_ - 1));
}

TRect TZySwitch::ThumbRect(int offset) const {
  const TRect pr = PaintRect();
  const int fw = thumb_->FrameWidth(), fh = thumb_->FrameHeight();
  const int along = static_cast<int>(static_cast<std::int64_t>(CellSize()) * offset);
  if (GetOrientation() == voHorizontal)
    return Bounds(pr.Left + along, pr.Top + (pr.Height() - fh) / 2, fw, fh);
  return Bounds(pr.Left + (pr.Width() - fw) / 2, pr.Top + along, fw, fh);
}

void TZySwitch::PlaceThumb() {
  const TRect r = ThumbRect(offset_);
  thumb_->SetBounds(r.Left, r.Top, thumb_->Width(), thumb_->Height());
}

void TZySwitch::MoveThumb(int x, int y) {
  const int old = offset_;
  offset_ = OffsetAt(x, y);
  PlaceThumb();
  if (offset_ != old) Change();
}

// --- Paint -------------------------------------------------------------------------------

void TZySwitch::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  TRect r = ClientRect();
  PaintBevel(canvas, r, bevel_.get());
  if (!glyph_->Empty()) canvas->StretchDraw(r, glyph_.get());
}

// --- Input -------------------------------------------------------------------------------

void TZySwitch::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    if (PtInRect(PaintRect(), TPoint{x, y})) {
      MoveThumb(x, y);
      if (!self) return;
    }
    // Also for a press on the margin. SetFocus raises for a switch that
    // cannot take the focus; a press must not throw out of the handler.
    if (TabStop() && CanFocus() && !Focused()) SetFocus();
    if (!self) return;
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TZySwitch::KeyDown(TKey& key, TShiftState shift) {
  const bool vertical = GetOrientation() == voVertical;
  switch (key) {
    // The arrow keys never reach the inherited handling (OnKeyDown), also
    // when they do nothing in this orientation.
    case VK_UP:
      if (vertical) SetOffset(offset_ - 1);
      return;
    case VK_DOWN:
      if (vertical) SetOffset(offset_ + 1);
      return;
    case VK_LEFT:
      if (!vertical) SetOffset(offset_ - 1);
      return;
    case VK_RIGHT:
      if (!vertical) SetOffset(offset_ + 1);
      return;
    default:
      TCustomControl::KeyDown(key, shift);
  }
}

void TZySwitch::WMSize(TMessage& message) {
  TComponentRef<TControl> self(this);
  TCustomControl::WMSize(message);
  if (!self) return;
  // Exactly Positions knobs plus the 2-pixel margin; the switch has no
  // border, so its client size is its size.
  const std::int64_t fw = thumb_->FrameWidth(), fh = thumb_->FrameHeight(), p = positions_;
  const bool vertical = GetOrientation() == voVertical;
  const int w = static_cast<int>(vertical ? fw + 4 : fw * p + 4);
  const int h = static_cast<int>(vertical ? fh * p + 4 : fh + 4);
  SetBounds(Left(), Top(), w, h);
  if (!self) return;
  thumb_->CalcPaintParams(false);
}

void TZySwitch::WMGetDlgCode(TMessage& message) {
  message.Result = DLGC_WANTARROWS;
}

void TZySwitch::WMSetFocus(TMessage& message) {
  TComponentRef<TZySwitch> self(this);  // the focus change may run a handler that frees the switch
  TCustomControl::WMSetFocus(message);
  if (self) thumb_->Repaint();
}

void TZySwitch::WMKillFocus(TMessage& message) {
  TComponentRef<TZySwitch> self(this);  // the focus change may run a handler that frees the switch
  TCustomControl::WMKillFocus(message);
  if (self) thumb_->Repaint();
}

void TZySwitch::CMEnabledChanged(TMessage& message) {
  TComponentRef<TZySwitch> self(this);  // the focus change may run a handler that frees the switch
  TCustomControl::CMEnabledChanged(message);
  if (self) thumb_->Repaint();
}

}  // namespace zuvovez
