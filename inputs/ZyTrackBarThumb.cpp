/*
 * Draws a slider's knob from a built-in image and turns pointer movement into positions of the
 * track bar it lies on. The mouse handlers pass their points to MoveTo, which asks the bar for the
 * matching position and sets it; the bar then moves the knob back through WhereIsBar, which ends
 * in AdjustPos. The dragging flag goes with the confined pointer, so paths that end a drag clear
 * the one and release the other.
 */
#include "zuvovez/inputs/ZyTrackBarThumb.h"

#include <cstdint>

#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/inputs/ZyTrackBar.h"

namespace zuvovez {

const TEnumInfo& ZyTrackBarThumbStyleInfo() {
  static const TEnumInfo info("TZyTrackBarThumbStyle",
                              {"tsBar1", "tsBar2", "tsBar3", "tsBar4", "tsCircle1", "tsSquare1", "tsDiamond1",
                               "tsDiamond2", "tsDiamond3", "tsDiamond4"});
  return info;
}

namespace {

// The built-in image of each style, in the order of TZyTrackBarThumbStyle.
const char* const kThumbResources[] = {"Bar1",    "Bar2",     "Bar3",     "Bar4",     "Circle1",
                                       "Square1", "Diamond1", "Diamond2", "Diamond3", "Diamond4"};

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyTrackBarThumb::TZyTrackBarThumb(TComponent* owner) : TZyGraphicControl(owner) {
  // The corners of the round and diamond knobs show what lies beneath.
  TControlStyle style = ControlStyle();
  style.Exclude(csOpaque);
  SetControlStyle(style);
  bitmap_ = std::make_unique<TBitmap>();
  style_ = tsBar2;
  // Needs the bitmap object and the style set above. No parent is set yet, so only the size is
  // settled here.
  LoadBitmaps();
}

TZyTrackBarThumb::~TZyTrackBarThumb() {
  // A thumb freed in the middle of a drag must not leave the pointer confined.
  if (dragging_) ClipCursor(nullptr);
}

// --- Setters -----------------------------------------------------------------------------

void TZyTrackBarThumb::SetStyle(TZyTrackBarThumbStyle value) {
  if (!ZyStore(style_, value)) return;
  LoadBitmaps();
  Repaint();
}

void TZyTrackBarThumb::LoadBitmaps() {
  const int index = static_cast<int>(style_);
  const int count = static_cast<int>(sizeof(kThumbResources) / sizeof(kThumbResources[0]));
  // A style value outside the table falls back to tsBar2 instead of reading past its end.
  bitmap_->LoadFromResourceName(kThumbResources[index >= 0 && index < count ? index : tsBar2]);
  // Keeps the old corner; the track bar's own SetStyle centres the new size by calling WhereIsBar
  // afterwards.
  SetBounds(Left(), Top(), bitmap_->Width(), bitmap_->Height());
}

// --- Geometry ----------------------------------------------------------------------------

TZyTrackBar* TZyTrackBarThumb::TrackBar() const {
  return dynamic_cast<TZyTrackBar*>(Parent());
}

// Example for a horizontal bar 25 high, gutter 6 and thumb 11 high: the gutter starts at 12 - 3 =
// 9, (6 - 11) / 2 gives -2, so Top becomes 7.
void TZyTrackBarThumb::AdjustPos() {
  const TZyTrackBar* bar = TrackBar();
  if (!bar) return;
  // In 64 bits: gw less the thumb's size overflows for a gutter width near
  // the int limit, though the centred place always lies near the middle.
  const std::int64_t gw = bar->GutterWidth();
  if (bar->Orientation() == voHorizontal)
    SetTop(static_cast<int>((bar->Height() / 2 - gw / 2) + (gw - Height()) / 2));
  else
    SetLeft(static_cast<int>((bar->Width() / 2 - gw / 2) + (gw - Width()) / 2));
}

// --- Paint -------------------------------------------------------------------------------

void TZyTrackBarThumb::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(clBackground);
  canvas->Brush()->SetStyle(bsClear);
  canvas->BrushCopy(ClientRect(), bitmap_.get(), TRect(0, 0, bitmap_->Width(), bitmap_->Height()), clYellow);
}

// --- Input -------------------------------------------------------------------------------

void TZyTrackBarThumb::MoveTo(int x, int y) {
  TZyTrackBar* bar = TrackBar();
  if (!bar) return;
  // The point is relative to the thumb, which itself moves during the drag, so it is converted to
  // the bar's coordinates each time.
  const TPoint p = bar->ScreenToClient(ClientToScreen(TPoint{x, y}));
  // An OnChange handler may free the thumb here, so callers touch no member after MoveTo.
  bar->SetPosition(bar->NewPosition(p.X, p.Y));
}

void TZyTrackBarThumb::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyGraphicControl::MouseDown(button, shift, x, y);
  if (!self) return;
  TZyTrackBar* bar = TrackBar();
  if (!bar) return;
  dragging_ = true;
  const TPoint origin = bar->ClientOrigin();
  const TRect confine = Bounds(origin.X, origin.Y, bar->ClientWidth(), bar->ClientHeight());
  // ClipCursor expects screen coordinates, hence the rectangle built from ClientOrigin.
  ClipCursor(&confine);
  MoveTo(x, y);
}

void TZyTrackBarThumb::MouseMove(TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyGraphicControl::MouseMove(shift, x, y);
  if (!self || !dragging_) return;
  MoveTo(x, y);
}

void TZyTrackBarThumb::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyGraphicControl::MouseUp(button, shift, x, y);
  if (!self) return;
  // The drag ends before the last MoveTo, so the pointer is already free when OnChange runs.
  dragging_ = false;
  ClipCursor(nullptr);
  MoveTo(x, y);
}

void TZyTrackBarThumb::WMCancelMode(TMessage& message) {
  if (dragging_) {
    dragging_ = false;
    ClipCursor(nullptr);
  }
  TZyGraphicControl::WMCancelMode(message);
}

}  // namespace zuvovez
