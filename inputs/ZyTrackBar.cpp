#include "zuvovez/inputs/ZyTrackBar.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

const TEnumInfo& ZyTrackBarTickStyleInfo() {
  static const TEnumInfo info("TZyTrackBarTickStyle", {"tsNone", "tsBoth", "tsBottomRight", "tsTopLeft"});
  return info;
}

namespace {

// The track bar's bevel starts flat inside and lowered outside. Its table
// declares those starting values as the defaults, so that a ring set back
// to the plain bevel's default (OuterStyle bsRaised) is written and read
// back instead of being lost.
class TZyTrackBarBevel : public TZyBevel {};

const bool kRegistered = [] {
  Publish<TZyTrackBarBevel>("TZyTrackBarBevel", "TZyBevel")
      .Republish({{"InnerStyle", bsNone}, {"OuterStyle", bsLowered}});
  using B = TZyTrackBar;
  Publish<B>("TZyTrackBar", "TZyCustomControl")
      .Object("Bevel", &B::Bevel, &B::SetBevel)
      .Enum("Style", &B::Style, &B::SetStyle, tsBar2, ZyTrackBarThumbStyleInfo())
      .Int("GutterWidth", &B::GutterWidth, &B::SetGutterWidth, 6)
      .Color("GutterColor", &B::GutterColor, &B::SetGutterColor, clBlack)
      .Enum("Orientation", &B::Orientation, &B::SetOrientation, voHorizontal, ZyOrientationInfo())
      .Int("Min", &B::Min, &B::SetMin, 1)
      .Int("Max", &B::Max, &B::SetMax, 10)
      .Int("Position", &B::Position, &B::SetPosition, 1)
      .Color("FocusColor", &B::FocusColor, &B::SetFocusColor, clBlack)
      .Enum("TickStyle", &B::TickStyle, &B::SetTickStyle, tsBoth, ZyTrackBarTickStyleInfo())
      .Color("TickColor", &B::TickColor, &B::SetTickColor, clBlack)
      .Event("OnChange", &B::OnChange)
      .Republish({"Anchors",      "Constraints", "Enabled",     "Color",          "Cursor",     "DragMode",
                  "DragKind",     "DragCursor",  "ParentColor", "ParentShowHint", "ShowHint",   "TabOrder",
                  {"TabStop", 0}, "Visible",     "OnClick",     "OnEnter",        "OnExit",     "OnMouseMove",
                  "OnMouseDown",  "OnMouseUp",   "OnKeyDown",   "OnKeyUp",        "OnKeyPress", "OnDragOver",
                  "OnEndDock",    "OnDragDrop",  "OnEndDrag",   "OnStartDock",    "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyTrackBar::TZyTrackBar(TComponent* owner) : TZyCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 150, 25);
  SetTabStop(false);
  bevel_ = ZyMakePart<TZyTrackBarBevel>([this](TObject* sender) { BevelChanged(sender); });
  thumb_ = new TZyTrackBarThumb(this);
  thumb_->SetParent(this);
  WhereIsBar();
}

TZyTrackBar::~TZyTrackBar() {
  // The thumb goes first, while the track bar it reports to is still whole.
  delete thumb_;
  thumb_ = nullptr;
}

void TZyTrackBar::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TZyCustomControl::GetChildren(
      [&](TComponent* child) {
        if (child != thumb_) proc(child);
      },
      root);
}

void TZyTrackBar::Loaded() {
  TZyCustomControl::Loaded();
  // The setters' rules, applied to the stored values: Min is tried before
  // and after Max, so a range above or below the default one is accepted in
  // either order; a stored range with Min >= Max keeps what the rules allow.
  // Restoring the stored state is no change of the position: OnChange stays quiet.
  stored_.Apply(min_, max_, position_, {TZyStoredRange::EachInTurn, TZyStoredRange::OnlyInside});
  WhereIsBar();
  Invalidate();
}

// --- Setters -----------------------------------------------------------------------------

void TZyTrackBar::SetBevel(const TZyBevel* value) {
  bevel_->Assign(value);
}

TZyTrackBarThumbStyle TZyTrackBar::GetStyle() const {
  return thumb_->Style();
}

void TZyTrackBar::SetStyle(TZyTrackBarThumbStyle value) {
  thumb_->SetStyle(value);
  // A new thumb size changes where the thumb stands, also when nothing paints.
  WhereIsBar();
  Repaint();
}

void TZyTrackBar::SetGutterWidth(int value) {
  ZySetProperty(*this, gutterWidth_, value);
}

void TZyTrackBar::SetGutterColor(TColor value) {
  ZySetProperty(*this, gutterColor_, value);
}

void TZyTrackBar::SetOrientation(TZyOrientation value) {
  if (!ZyStore(orientation_, value)) return;
  // A stored size already fits the stored orientation.
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
  Repaint();
}

void TZyTrackBar::SetMin(int value) {
  if (stored_.RecordMin(*this, value)) return;
  if (value == min_ || value >= max_) return;
  min_ = value;
  if (position_ < min_) {
    TComponentRef<TControl> self(this);
    SetPosition(min_);
    if (!self) return;
  }
  Repaint();
}

void TZyTrackBar::SetMax(int value) {
  if (stored_.RecordMax(*this, value)) return;
  if (value == max_ || value <= min_) return;
  max_ = value;
  if (position_ > max_) {
    TComponentRef<TControl> self(this);
    SetPosition(max_);
    if (!self) return;
  }
  Repaint();
}

void TZyTrackBar::SetPosition(int value) {
  if (stored_.RecordPosition(*this, value)) return;
  if (value == position_ || value < min_ || value > max_) return;
  position_ = value;
  WhereIsBar();
  Change();
}

void TZyTrackBar::SetFocusColor(TColor value) {
  ZySetProperty(*this, focusColor_, value);
}

void TZyTrackBar::SetTickStyle(TZyTrackBarTickStyle value) {
  ZySetProperty(*this, tickStyle_, value);
}

void TZyTrackBar::SetTickColor(TColor value) {
  ZySetProperty(*this, tickColor_, value);
}

void TZyTrackBar::BevelChanged(TObject*) {
  Repaint();
}

void TZyTrackBar::Change() {
  if (OnChange) OnChange(this);
}

// --- Geometry ----------------------------------------------------------------------------

TRect TZyTrackBar::GutterRect() const {
  const int w = Width(), h = Height();
  if (orientation_ == voHorizontal) return Bounds(0, h / 2 - gutterWidth_ / 2, w, gutterWidth_);
  return Bounds(w / 2 - gutterWidth_ / 2, 0, gutterWidth_, h);
}

void TZyTrackBar::WhereIsBar() {
  if (!thumb_) return;
  const int tw = thumb_->Width(), th = thumb_->Height();
  // Min < Max always holds, so the span is at least 1; it is taken in 64 bits
  // because Max - Min of two ints may not fit in one.
  const double span = static_cast<double>(static_cast<std::int64_t>(max_) - min_);
  const double steps = static_cast<double>(static_cast<std::int64_t>(position_) - min_);
  if (orientation_ == voHorizontal) {
    const double k = (Width() - tw) / span;
    int left = Round(steps * k);
    left = std::min(left, Width() - tw);
    left = std::max(left, 0);
    thumb_->SetLeft(left);
  } else {
    const double k = (Height() - th) / span;
    const int v = Round(steps * k);
    int top = Height() - v - th;
    top = std::min(top, Height() - th);
    top = std::max(top, 0);
    thumb_->SetTop(top);
  }
  thumb_->AdjustPos();
}

int TZyTrackBar::NewPosition(int x, int y) const {
  const double span = static_cast<double>(static_cast<std::int64_t>(max_) - min_);
  double p;
  if (orientation_ == voHorizontal) {
    const int c = Width() - thumb_->Width() / 2;
    // A track bar no longer than half its thumb has no travel: every point stands for Min.
    if (c <= 0) return min_;
    p = x / static_cast<double>(c) * span + min_;
  } else {
    const int c = Height() - thumb_->Height() / 2;
    // A track bar no longer than half its thumb has no travel: every point stands for Min.
    if (c <= 0) return min_;
    p = (c - y) / static_cast<double>(c) * span + min_;
  }
  // Clamping before rounding gives the same result for integer bounds and
  // keeps far-away points from overflowing the conversion.
  return Round(std::clamp(p, static_cast<double>(min_), static_cast<double>(max_)));
}

// --- Paint -------------------------------------------------------------------------------

void TZyTrackBar::PaintTicks(TCanvas* canvas, const TRect& r) const {
  const int w = Width(), h = Height();
  const int tw = thumb_->Width(), th = thumb_->Height();
  const std::int64_t d = static_cast<std::int64_t>(max_) - min_;
  const double f = d > 0 ? ((orientation_ == voHorizontal ? w - tw : h - th) / static_cast<double>(d)) : 0.0;
  const bool before = tickStyle_ == tsBoth || tickStyle_ == tsTopLeft;
  const bool after = tickStyle_ == tsBoth || tickStyle_ == tsBottomRight;
  auto tick = [&](int at) {
    if (orientation_ == voHorizontal) {
      if (before) {
        canvas->MoveTo(at, r.Top - 6);
        canvas->LineTo(at, r.Top - 10);
      }
      if (after) {
        canvas->MoveTo(at, r.Bottom + 6);
        canvas->LineTo(at, r.Bottom + 10);
      }
    } else {
      if (before) {
        canvas->MoveTo(r.Left - 6, at);
        canvas->LineTo(r.Left - 10, at);
      }
      if (after) {
        canvas->MoveTo(r.Right + 6, at);
        canvas->LineTo(r.Right + 10, at);
      }
    }
  };
  // The offset of tick i (i - Min steps from the first) along the travel.
  auto place = [&](std::int64_t steps) {
    const int v = Round(steps * f);
    return orientation_ == voHorizontal ? v + tw / 2 - 1 : h - v - 1 - th / 2;
  };
  if (std::abs(f) >= 1.0) {
    for (std::int64_t i = 0; i < d; ++i) tick(place(i));
  } else {
    // Ticks closer than a pixel cover every column (row) from the first to
    // the last one; drawing each once gives the same picture in far fewer
    // lines when the range is much longer than the track bar.
    const int a = place(0), b = d > 0 ? place(d - 1) : a;
    for (int v = std::min(a, b); v <= std::max(a, b); ++v) tick(v);
  }
  tick(orientation_ == voHorizontal ? w - tw / 2 : r.Top + th / 2);
}

void TZyTrackBar::Paint() {
  const int w = Width(), h = Height();
  if (!image_) image_ = std::make_unique<TBitmap>();
  image_->SetSize(w, h);
  TCanvas* canvas = image_->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(TRect(0, 0, w, h));

  const TRect gutter = GutterRect();
  gutter_ = gutter;
  TRect inner = gutter;
  PaintBevel(canvas, inner, bevel_.get());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Focused() ? focusColor_ : gutterColor_);
  canvas->FillRect(inner);

  if (tickStyle_ != tsNone) {
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(tickColor_);
    PaintTicks(canvas, gutter);
  }
  Canvas()->Draw(0, 0, image_.get());
  WhereIsBar();
}

// --- Input -------------------------------------------------------------------------------

void TZyTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseDown(button, shift, x, y);
  if (!self) return;
  if (button != mbLeft || !PtInRect(gutter_, TPoint{x, y})) return;
  gutterPressed_ = true;
  // SetFocus raises for a track bar that cannot take the focus (hidden, or on
  // no form); a press must not throw out of the mouse handler.
  if (TabStop() && CanFocus()) SetFocus();
}

void TZyTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseUp(button, shift, x, y);
  if (!self || !gutterPressed_) return;
  // Cleared before the setter: an OnChange handler may free the track bar.
  gutterPressed_ = false;
  int value = position_;
  if (orientation_ == voHorizontal) {
    const int centre = thumb_->Left() + thumb_->Width() / 2;
    if (x < centre) value = position_ - 1;
    if (x > centre) value = position_ + 1;
  } else {
    const int centre = thumb_->Top() + thumb_->Height() / 2;
    if (y < centre) value = position_ + 1;
    if (y > centre) value = position_ - 1;
  }
  // Position lies in Min .. Max, so one step never overflows before the clamp.
  SetPosition(std::clamp(value, min_, max_));
}

void TZyTrackBar::KeyDown(TKey& key, TShiftState) {
  // The keys move the thumb in place of the inherited handling, which would fire OnKeyDown.
  const std::int64_t pos = position_;
  const std::int64_t step = std::max<std::int64_t>(1, (static_cast<std::int64_t>(max_) - min_) / 10);
  const bool horizontal = orientation_ == voHorizontal;
  switch (key) {
    case VK_PRIOR:
      SetPosition(pos - step <= min_ ? min_ : static_cast<int>(pos - step));
      break;
    case VK_NEXT:
      SetPosition(pos + step >= max_ ? max_ : static_cast<int>(pos + step));
      break;
    case VK_END:
      SetPosition(horizontal ? max_ : min_);
      break;
    case VK_HOME:
      SetPosition(horizontal ? min_ : max_);
      break;
    case VK_LEFT:
    case VK_DOWN:
      if (position_ > min_) SetPosition(position_ - 1);
      break;
    case VK_UP:
    case VK_RIGHT:
      if (position_ < max_) SetPosition(position_ + 1);
      break;
    default:
      break;
  }
}

void TZyTrackBar::WMSetFocus(TMessage& message) {
  TZyCustomControl::WMSetFocus(message);
  Repaint();
}

void TZyTrackBar::WMKillFocus(TMessage& message) {
  TZyCustomControl::WMKillFocus(message);
  Repaint();
}

void TZyTrackBar::WMGetDlgCode(TMessage& message) {
  TZyCustomControl::WMGetDlgCode(message);
  message.Result = DLGC_WANTARROWS;
}

}  // namespace zuvovez
