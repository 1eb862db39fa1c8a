#include "zuvovez/inputs/ZyTrackerThumb.h"

#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/inputs/ZyTracker.h"

namespace zuvovez {

// --- Construction ------------------------------------------------------------------------

TZyTrackerThumb::TZyTrackerThumb(TComponent* owner) : TZyCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
  bitmap_ = std::make_unique<TBitmap>();
  // The hand is registered once and stays; a screen made anew (a test's
  // fresh application) gets it again with the next thumb.
  if (!Screen()->HasCursor(crZyHand)) Screen()->LoadCursorFromResource(crZyHand, "HANDCUR");
  SetCursor(crZyHand);
}

TZyTrackerThumb::~TZyTrackerThumb() {
  // A thumb freed in the middle of a drag must not leave the pointer confined.
  if (dragging_) ClipCursor(nullptr);
}

void TZyTrackerThumb::LoadBitMaps(TZyOrientation orientation) {
  bitmap_->LoadFromResourceName(orientation == voHorizontal ? "ZYTHUMBH" : "ZYTHUMBV");
}

// --- Geometry ----------------------------------------------------------------------------

TZyTracker* TZyTrackerThumb::Tracker() const {
  return dynamic_cast<TZyTracker*>(Parent());
}

namespace {

// (a * b) div c, truncated toward zero, for products that leave 64 bits.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
  __extension__ using TWide = __int128;
  return static_cast<std::int64_t>(static_cast<TWide>(a) * b / c);
}

// Where the thumb stands along the travel of tracker t for its Position: the
// Top of a vertical thumb (it rises as Position grows), the Left of a
// horizontal one.
int TravelOffset(const TZyTracker& t, int thumbWidth, int thumbHeight) {
  const std::int64_t steps = static_cast<std::int64_t>(t.Position()) - t.Min();
  if (t.Orientation() == voHorizontal) {
    const std::int64_t room = static_cast<std::int64_t>(t.ClientWidth()) - thumbWidth;
    return static_cast<int>(MulDiv(room, steps, t.Range()));
  }
  const std::int64_t room = static_cast<std::int64_t>(t.ClientHeight()) - thumbHeight;
  return static_cast<int>(room - MulDiv(room, steps, t.Range()));
}

}  // namespace

void TZyTrackerThumb::CalcPaintParams(bool repaint) {
  const TZyTracker* t = Tracker();
  if (!t) return;
  const int tw = bitmap_->Width(), th = bitmap_->Height();
  // Centred across the travel; the place along it comes from Position. Both
  // in one bounds change, so that the tracker repaints once.
  TRect r;
  if (t->Orientation() == voHorizontal)
    r = Bounds(TravelOffset(*t, tw, th), (t->ClientHeight() - th) / 2, tw, th);
  else
    r = Bounds((t->ClientWidth() - tw) / 2, TravelOffset(*t, tw, th), tw, th);
  placing_ = true;
  TComponentRef<TControl> self(this);
  SetBoundsRect(r);
  if (!self) return;
  placing_ = false;
  if (repaint) Repaint();
}

void TZyTrackerThumb::RefreshPosition() {
  const TZyTracker* t = Tracker();
  if (!t) return;
  const int offset = TravelOffset(*t, Width(), Height());
  if (t->Orientation() == voHorizontal)
    SetLeft(offset);
  else
    SetTop(offset);
}

TPoint TZyTrackerThumb::ToTracker(int x, int y) const {
  const TZyTracker* t = Tracker();
  return t ? t->ScreenToClient(ClientToScreen(TPoint{x, y})) : TPoint{x, y};
}

// --- Paint -------------------------------------------------------------------------------

void TZyTrackerThumb::Paint() {
  Canvas()->Draw(0, 0, bitmap_.get());
}

// --- Input -------------------------------------------------------------------------------

void TZyTrackerThumb::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseDown(button, shift, x, y);
  if (!self) return;
  TZyTracker* t = Tracker();
  if (!t) return;
  // Any button drags, so the thumb keeps the mouse for every button (the
  // framework captures for the left one only); the press itself leaves
  // Position alone.
  dragging_ = true;
  SetMouseCapture(true);
  const TPoint origin = t->ClientOrigin();
  const TRect confine = Bounds(origin.X, origin.Y, t->ClientWidth(), t->ClientHeight());
  ClipCursor(&confine);
  const TPoint p = ToTracker(x, y);
  t->MouseDown(button, shift, p.X, p.Y);
}

void TZyTrackerThumb::MouseMove(TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseMove(shift, x, y);
  if (!self || !dragging_) return;
  TZyTracker* t = Tracker();
  if (!t) return;
  // The pointer itself (not the grip point on the cap) is mapped onto the
  // travel. A tracker too short (narrow) for its cap has no travel: the
  // position stays.
  const TPoint p = ToTracker(x, y);
  if (t->Orientation() == voHorizontal) {
    const std::int64_t travel = static_cast<std::int64_t>(t->ClientWidth()) - ClientWidth() / 2;
    if (travel > 0) t->SetPositionClamped(t->Min() + MulDiv(t->Range(), p.X, travel));
  } else {
    const std::int64_t travel = static_cast<std::int64_t>(t->ClientHeight()) - ClientHeight() - 2;
    if (travel > 0) t->SetPositionClamped(t->Max() - MulDiv(t->Range(), p.Y, travel));
  }
  // OnChange may have freed the tracker, and this thumb with it.
  if (!self) return;
  t->MouseMove(shift, p.X, p.Y);
}

void TZyTrackerThumb::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseUp(button, shift, x, y);
  if (!self) return;
  EndDrag();
  TZyTracker* t = Tracker();
  if (!t) return;
  const TPoint p = ToTracker(x, y);
  t->MouseUp(button, shift, p.X, p.Y);
}

void TZyTrackerThumb::EndDrag() {
  // Only a drag of this thumb confined the pointer; a release that ends no
  // drag leaves another control's confinement alone.
  if (!dragging_) return;
  dragging_ = false;
  ClipCursor(nullptr);
  SetMouseCapture(false);
}

void TZyTrackerThumb::WMCancelMode(TMessage& message) {
  EndDrag();
  TZyCustomControl::WMCancelMode(message);
}

void TZyTrackerThumb::WMSize(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMSize(message);
  if (self && !placing_) CalcPaintParams(false);
}

void TZyTrackerThumb::WMMove(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMMove(message);
  if (!self) return;
  if (TZyTracker* t = Tracker()) t->Repaint();
}

}  // namespace zuvovez
