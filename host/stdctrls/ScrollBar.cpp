/*
 * Paints a scroll bar and turns clicks, drags, the wheel and keys into positions within a range.
 * SetParams keeps the range, the page and the position consistent and reports a moved position
 * through Change. Layout computes the rectangles of the parts from that state, and Paint, PartAt,
 * PositionAt and the mouse handlers all work from it, so what is drawn is what is hit. The part
 * held down stays in pressed_ from MouseDown until MouseUp or a cancel, and it steers both the
 * dragging and the pressed look.
 */
#include "zuvovez/host/stdctrls/ScrollBar.h"

#include <algorithm>
#include <array>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

const TEnumInfo& ScrollBarKindInfo() {
  // Built on the first call, so the registration below can rely on it during static
  // initialization.
  static const TEnumInfo info("TScrollBarKind", {"sbHorizontal", "sbVertical"});
  return info;
}

namespace {

// The least length of the thumb in pixels, unless the track itself is shorter.
constexpr int kMinThumb = 8;

const bool kRegistered = [] {
  RegisterControlProperties();
  using S = TScrollBar;
  Publish<S>("TScrollBar", "TCustomControl")
      .Enum("Kind", &S::Kind, &S::SetKind, sbHorizontal, ScrollBarKindInfo())
      .Int("LargeChange", &S::LargeChange, &S::SetLargeChange, 1)
      // Min before Max: a stored pair is read back without Max ever lying
      // below Min on the way.
      .Int("Min", &S::Min, &S::SetMin, 0)
      .Int("Max", &S::Max, &S::SetMax, 100)
      .Int("PageSize", &S::PageSize, &S::SetPageSize, 0)
      .Int("Position", &S::Position, &S::SetPosition, 0)
      .Int("SmallChange", &S::SmallChange, &S::SetSmallChange, 1)
      .Event("OnChange", &S::OnChange)
      .Republish({"Align",     "Anchors",      "BiDiMode",       "Constraints",    "DragCursor", "DragKind",
                  "DragMode",  "Enabled",      "ParentBiDiMode", "ParentShowHint", "PopupMenu",  "ShowHint",
                  "TabOrder",  {"TabStop", 1}, "Visible",        "OnContextPopup", "OnDragDrop", "OnDragOver",
                  "OnEndDock", "OnEndDrag",    "OnEnter",        "OnExit",         "OnKeyDown",  "OnKeyPress",
                  "OnKeyUp",   "OnStartDock",  "OnStartDrag"});
  return true;
}();

// A filled triangle pointing in a direction, centred in r.
void DrawArrow(TCanvas* canvas, const TRect& r, int dx, int dy, TColor color) {
  const int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
  const int s = std::max(1, std::min(r.Width(), r.Height()) / 4);
  std::array<TPoint, 3> p;
  if (dx != 0) {
    // The tip lies s from the base, and the pair is set back by half of s to centre it. In a 16 by
    // 16 square at the origin s is 4, so an arrow to the right has its base at x = 6, its tip at
    // 10 and spans y from 4 to 12.
    p = {TPoint{cx - dx * s / 2 + dx * s, cy}, TPoint{cx - dx * s / 2, cy - s},
         TPoint{cx - dx * s / 2, cy + s}};
  } else {
    p = {TPoint{cx, cy - dy * s / 2 + dy * s}, TPoint{cx - s, cy - dy * s / 2},
         TPoint{cx + s, cy - dy * s / 2}};
  }
  canvas->Pen()->SetColor(color);
  canvas->Brush()->SetColor(color);
  canvas->Polygon(p);
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetBounds(0, 0, 121, 16);
  SetTabStop(true);
}

TScrollBar::~TScrollBar() = default;

// --- Setters -----------------------------------------------------------------------------

void TScrollBar::SetKind(TScrollBarKind value) {
  if (value != sbHorizontal && value != sbVertical) return;
  if (value == kind_) return;
  kind_ = value;
  // Turning the bar swaps its sides, 121 by 16 becoming 16 by 121. While loading, the sides are
  // left as they are, so that stored bounds are not swapped.
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TScrollBar::SetParams(int position, int min, int max) {
  // A Max below Min is raised to it, not exchanged with it: Min 10 and Max 5 give the range 10 to
  // 10.
  max = std::max(max, min);
  const bool rangeChanged = min != min_ || max != max_;
  min_ = min;
  max_ = max;
  // The page can be no longer than the range (the span counts both ends).
  const long long span = static_cast<long long>(max_) - min_ + 1;
  // The span is held in 64 bits because the full range of int has 2^32 values, more than an int
  // can count.
  if (pageSize_ > span) pageSize_ = static_cast<int>(std::min<long long>(span, INT32_MAX));
  // The page has to be cut first, since MaxPosition depends on it, as it does on the new range.
  const int clamped = std::clamp(position, min_, MaxPosition());
  const bool moved = clamped != position_;
  position_ = clamped;
  // A new range changes the thumb even if the position stays, so it repaints without firing
  // OnChange.
  if (moved || rangeChanged) Invalidate();
  if (moved) Change();
}

void TScrollBar::SetPageSize(int value) {
  const long long span = static_cast<long long>(max_) - min_ + 1;
  // Zero stands for no page; Layout then falls back to a thumb as long as the bar is thick.
  value = static_cast<int>(std::clamp<long long>(value, 0, std::min<long long>(span, INT32_MAX)));
  if (value == pageSize_) return;
  pageSize_ = value;
  // Passes the old position through the clamp again: in 0 to 100 at position 95, a page of 10
  // pulls it back to 91 and fires OnChange.
  SetParams(position_, min_, max_);
  Invalidate();
}

void TScrollBar::SetSmallChange(int value) {
  // At least 1, so that a step can't stand still or run backwards.
  smallChange_ = std::max(1, value);
}

void TScrollBar::SetLargeChange(int value) {
  largeChange_ = std::max(1, value);
}

int TScrollBar::MaxPosition() const {
  // Position is the first unit of the page, so the last one puts the page's end on max_: 0 to 100
  // with a page of 10 stops at 100 - 10 + 1 = 91. A page of 0 or 1 takes nothing off the range.
  if (pageSize_ <= 1) return max_;
  return static_cast<int>(std::max<long long>(min_, static_cast<long long>(max_) - pageSize_ + 1));
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::Step(long long delta) {
  // The sum is made in 64 bits, so a large step near the end of int can't overflow, and the clamp
  // brings it back to a value the cast can hold.
  const long long target = std::clamp<long long>(position_ + delta, min_, MaxPosition());
  SetPosition(static_cast<int>(target));
}

// --- Geometry ----------------------------------------------------------------------------

TScrollBar::TLayout TScrollBar::Layout() const {
  const bool horizontal = kind_ == sbHorizontal;
  const int length = horizontal ? Width() : Height();
  const int thickness = horizontal ? Height() : Width();
  // The arrow buttons are square, or share a bar too short for two.
  const int button = std::max(0, std::min(thickness, length / 2));
  // At 121 by 16 the buttons take 16 each and leave a track of 89. At 20 by 16 they share the
  // length with 10 each and leave none.
  const int track = std::max(0, length - 2 * button);
  const long long span = static_cast<long long>(max_) - min_ + 1;
  // The thumb is to the track as the page is to the span: 89 * 10 / 101 gives 8. The span is at
  // least 1, since max_ is not below min_, so the division holds.
  int thumb = pageSize_ > 0 ? static_cast<int>(static_cast<long long>(track) * pageSize_ / span) : thickness;
  // The lower bound is cut to the track as well, because clamp needs its bounds in order.
  thumb = std::clamp(thumb, std::min(kMinThumb, track), track);
  const long long range = static_cast<long long>(MaxPosition()) - min_;
  // Spreads the range over the pixels the thumb can travel: with a track of 89, a thumb of 16 and
  // position 50 of 0 to 100, 73 * 50 / 100 gives 36.
  const int offset =
      range > 0 ? static_cast<int>((track - thumb) * (static_cast<long long>(position_) - min_) / range) : 0;
  TLayout l;
  if (horizontal) {
    l.LineUp = TRect(0, 0, button, Height());
    l.LineDown = TRect(length - button, 0, length, Height());
    l.Track = TRect(button, 0, button + track, Height());
    l.Thumb = TRect(button + offset, 0, button + offset + thumb, Height());
  } else {
    l.LineUp = TRect(0, 0, Width(), button);
    l.LineDown = TRect(0, length - button, Width(), length);
    l.Track = TRect(0, button, Width(), button + track);
    l.Thumb = TRect(0, button + offset, Width(), button + offset + thumb);
  }
  // A range without room to move shows no thumb.
  if (range <= 0 || !Enabled()) l.Thumb = TRect(0, 0, 0, 0);
  return l;
}

TScrollBar::TPart TScrollBar::PartAt(TPoint p) const {
  const TLayout l = Layout();
  if (PtInRect(l.LineUp, p)) return spLineUp;
  if (PtInRect(l.LineDown, p)) return spLineDown;
  // The track's rectangle includes the thumb, so the thumb is tested first.
  if (PtInRect(l.Thumb, p)) return spThumb;
  // Without a thumb there is no before or after, so the track doesn't react.
  if (!PtInRect(l.Track, p) || IsRectEmpty(l.Thumb)) return spNone;
  const bool before = kind_ == sbHorizontal ? p.X < l.Thumb.Left : p.Y < l.Thumb.Top;
  return before ? spPageUp : spPageDown;
}

// Takes the distance of the thumb's start from the track's start and reverses the mapping in
// Layout.
int TScrollBar::PositionAt(int offset) const {
  const TLayout l = Layout();
  const bool horizontal = kind_ == sbHorizontal;
  const int free = horizontal ? l.Track.Width() - l.Thumb.Width() : l.Track.Height() - l.Thumb.Height();
  // A thumb that fills the track can't travel, so the position stays, and the division below is
  // kept from zero.
  if (free <= 0) return position_;
  const long long range = static_cast<long long>(MaxPosition()) - min_;
  const long long at = std::clamp(offset, 0, free);
  // Adding half of free rounds to the nearest position: with 73 free pixels and a range of 100,
  // offset 37 gives (3700 + 36) / 73 = 51. The clamped ends map to min_ and MaxPosition exactly.
  return static_cast<int>(min_ + (at * range + free / 2) / free);
}

// --- Paint -------------------------------------------------------------------------------

void TScrollBar::Paint() {
  TCanvas* canvas = Canvas();
  const TLayout l = Layout();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(cl3DLight);
  canvas->FillRect(l.Track);
  // The part held down is drawn dark (the track) or pushed in (a button).
  if (pressed_ == spPageUp || pressed_ == spPageDown) {
    // Darkens the track between the thumb and the pressed end: with a track from 16 to 105 and a
    // thumb from 52 to 68, a page up darkens 16 to 52.
    TRect dark = l.Track;
    if (kind_ == sbHorizontal) {
      (pressed_ == spPageUp ? dark.Right : dark.Left) = pressed_ == spPageUp ? l.Thumb.Left : l.Thumb.Right;
    } else {
      (pressed_ == spPageUp ? dark.Bottom : dark.Top) = pressed_ == spPageUp ? l.Thumb.Top : l.Thumb.Bottom;
    }
    canvas->Brush()->SetColor(cl3DDkShadow);
    canvas->FillRect(dark);
  }
  // The direction of the second arrow, (1, 0) or (0, 1); the first arrow gets it negated.
  const int dx = kind_ == sbHorizontal ? 1 : 0, dy = 1 - dx;
  const TColor glyph = (Enabled() && max_ > min_) ? clBtnText : clGrayText;
  const TRect buttons[] = {l.LineUp, l.LineDown};
  const TPart parts[] = {spLineUp, spLineDown};
  for (int i = 0; i < 2; ++i) {
    TRect r = buttons[i];
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    const bool down = pressed_ == parts[i];
    if (down)
      Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
    else
      DrawRaisedEdge(canvas, r);
    // Moves the arrow one pixel right and down, so that it seems to sink with the button.
    if (down) r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    DrawArrow(canvas, r, i == 0 ? -dx : dx, i == 0 ? -dy : dy, glyph);
  }
  if (!IsRectEmpty(l.Thumb)) {
    TRect r = l.Thumb;
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    DrawRaisedEdge(canvas, r);
    // The focus shows on the thumb alone, so a bar without a thumb shows none.
    if (Focused()) DrawFocusRect(canvas, TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
  }
}

// --- Input -------------------------------------------------------------------------------

void TScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Taking the focus and stepping can both run handlers that free the control, so the reference is
  // tested after each.
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    if (TabStop() && CanFocus() && !Focused()) SetFocus();
    if (!self) return;
    // Set before the step, so that the part is already marked as held when a handler runs.
    pressed_ = PartAt(TPoint{x, y});
    const TLayout l = Layout();
    // The distance from the thumb's start to the pointer, so that the grabbed spot stays under it:
    // a press at 60 on a thumb starting at 52 gives 8. MouseMove reads it only while the thumb is
    // held.
    dragOffset_ = kind_ == sbHorizontal ? x - l.Thumb.Left : y - l.Thumb.Top;
    Invalidate();
    switch (pressed_) {
      case spLineUp:
        Step(-static_cast<long long>(smallChange_));
        break;
      case spLineDown:
        Step(smallChange_);
        break;
      case spPageUp:
        Step(-static_cast<long long>(largeChange_));
        break;
      case spPageDown:
        Step(largeChange_);
        break;
      // A press on the thumb doesn't move anything yet; MouseMove does that.
      default:
        break;
    }
    if (!self) return;
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TScrollBar::MouseMove(TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  if (pressed_ == spThumb) {
    const TLayout l = Layout();
    // Takes off the grip and the track's start to get the thumb's travel: pointer 65, grip 8 and
    // track start 16 give 41.
    const int offset = kind_ == sbHorizontal ? x - dragOffset_ - l.Track.Left : y - dragOffset_ - l.Track.Top;
    SetPosition(PositionAt(offset));
    if (!self) return;
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Other buttons don't end a drag, and a release with nothing held needs no repaint.
  if (button == mbLeft && pressed_ != spNone) {
    pressed_ = spNone;
    Invalidate();
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

bool TScrollBar::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  TComponentRef<TControl> self(this);
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // True ends the handling of the wheel here, also when a handler has freed the control. The sign
  // of the delta alone counts, so a larger delta in one call is still one small change.
  if (!self || wheelDelta == 0) return true;
  // A notch away from the user scrolls up (towards Min).
  Step(wheelDelta > 0 ? -static_cast<long long>(smallChange_) : smallChange_);
  return true;
}

void TScrollBar::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyDown(key, shift);
  if (!self) return;
  // Left and Up both go towards Min and Right and Down towards Max, whatever the kind of the bar.
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      Step(-static_cast<long long>(smallChange_));
      break;
    case VK_RIGHT:
    case VK_DOWN:
      Step(smallChange_);
      break;
    case VK_PRIOR:
      Step(-static_cast<long long>(largeChange_));
      break;
    case VK_NEXT:
      Step(largeChange_);
      break;
    case VK_HOME:
      SetPosition(min_);
      break;
    case VK_END:
      // The end is where the last page starts, not max_, which lies further on when the page is
      // longer than 1.
      SetPosition(MaxPosition());
      break;
    default:
      break;
  }
}

void TScrollBar::WMGetDlgCode(TMessage& message) {
  // Keeps dialog navigation from taking the arrow keys before KeyDown sees them.
  message.Result = DLGC_WANTARROWS;
}

void TScrollBar::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  // Paint draws the focus rectangle by the current focus, so gaining or losing it needs a repaint.
  Invalidate();
}

void TScrollBar::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  Invalidate();
}

void TScrollBar::WMCancelMode(TMessage& message) {
  TCustomControl::WMCancelMode(message);
  // A cancel can come in place of the button's release; without this the thumb would go on
  // following the pointer.
  pressed_ = spNone;
  Invalidate();
}

void TScrollBar::CMEnabledChanged(TMessage& message) {
  // Disabling can move the focus and run handlers that free the control. The repaint is needed as
  // a disabled bar has no thumb and grey arrows.
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  if (self) Invalidate();
}

}  // namespace zuvovez
