/*
 * Paints a horizontal or vertical progress bar, as one smooth strip or as separate blocks, and
 * registers it and its bevel class for published properties. Setters store a value and ask for a
 * repaint; those that change what the fill looks like also set rebuild_, so that the next Paint
 * redraws the cached gradient_ bitmap. Paint draws the bevel, brings the gradient up to date for
 * the remaining rectangle and copies pieces of it up to the length that GetPercentDone yields.
 * Range values also go to stored_, which Loaded applies as a set.
 */
#include "zuvovez/instruments/ZyProgressBar.h"

#include <algorithm>
#include <cstdint>

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

// The progress bar's bevel: no inner ring, a lowered outer one.
class TZyProgressBarBevel : public TZyBevel {};

// The constant exists for its initialiser: running the lambda at static initialisation registers
// both classes without an explicit call.
const bool kRegistered = [] {
  Publish<TZyProgressBarBevel>("TZyProgressBarBevel", "TZyBevel")
      .Republish({{"InnerStyle", bsNone}, {"OuterStyle", bsLowered}});
  using B = TZyProgressBar;
  Publish<B>("TZyProgressBar", "TZyGraphicImageControl")
      .Object("Bevel", &B::Bevel, &B::SetBevel)
      .Int("Min", &B::Min, &B::SetMin, 0)
      .Int("Max", &B::Max, &B::SetMax, 100)
      .Int("Position", &B::Position, &B::SetPosition, 100)
      .Color("StartColor", &B::StartColor, &B::SetStartColor, clNavy)
      .Color("EndColor", &B::EndColor, &B::SetEndColor, clAqua)
      .Bool("PlainColors", &B::PlainColors, &B::SetPlainColors, false)
      .Bool("Smooth", &B::Smooth, &B::SetSmooth, false)
      .Enum("Orientation", &B::Orientation, &B::SetOrientation, voHorizontal, ZyOrientationInfo())
      .Int("Step", &B::Step, &B::SetStep, 10)
      .Republish({"Align",
                  "Anchors",
                  "Constraints",
                  {"Color", clBlack},
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Hint",
                  {"ParentColor", false},
                  "ParentShowHint",
                  "PopupMenu",
                  "ShowHint",
                  "Visible",
                  "OnClick",
                  "OnDblClick",
                  "OnDragDrop",
                  "OnDragOver",
                  "OnEndDock",
                  "OnEndDrag",
                  "OnMouseDown",
                  "OnMouseMove",
                  "OnMouseUp",
                  "OnStartDock",
                  "OnStartDrag"});
  return true;
}();

// Zero and negative extents both count as empty, so a bar two pixels thick, whose one-pixel
// margins leave nothing, copies no pixels.
bool IsEmpty(const TRect& r) {
  return r.Right <= r.Left || r.Bottom <= r.Top;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyProgressBar::TZyProgressBar(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetWidth(200);
  SetHeight(16);
  SetColor(clBlack);
  SetParentColor(false);
  bevel_ = ZyMakePart<TZyProgressBarBevel>([this](TObject* sender) { BevelModified(sender); });
  gradient_ = std::make_unique<TBitmap>();
}

TZyProgressBar::~TZyProgressBar() = default;

// With a range of 0 .. 100, a stored 200 .. 300 has its Min refused by SetMin because 200 is not
// below 100. Applying the recorded bounds together restores the pair, and Position is then clamped
// into it.
void TZyProgressBar::Loaded() {
  TZyGraphicImageControl::Loaded();
  stored_.Apply(min_, max_, position_, {TZyStoredRange::Together, TZyStoredRange::Clamped});
  Repaint();
}

// --- Setters -----------------------------------------------------------------------------

void TZyProgressBar::SetBevel(const TZyBevel* value) {
  bevel_->Assign(value);
}

void TZyProgressBar::SetMin(int value) {
  // Recorded ahead of the test below, so that a bound refused now is still known to Loaded.
  stored_.RecordMin(*this, value);
  if (value == min_ || value >= max_) return;
  min_ = value;
  // min_ already holds the new bound here, so SetPosition clamps against the new range.
  if (position_ < min_) SetPosition(min_);
  Repaint();
}

void TZyProgressBar::SetMax(int value) {
  stored_.RecordMax(*this, value);
  if (value == max_ || value <= min_) return;
  max_ = value;
  if (position_ > max_) SetPosition(max_);
  Repaint();
}

void TZyProgressBar::SetPosition(int value) {
  stored_.RecordPosition(*this, value);
  AdjustRange(value, min_, max_);
  ZySetProperty(*this, position_, value);
}

void TZyProgressBar::SetStartColor(TColor value) {
  if (!ZyStore(startColor_, value)) return;
  rebuild_ = true;
  Repaint();
}

void TZyProgressBar::SetEndColor(TColor value) {
  if (!ZyStore(endColor_, value)) return;
  rebuild_ = true;
  Repaint();
}

void TZyProgressBar::SetPlainColors(bool value) {
  if (!ZyStore(plainColors_, value)) return;
  rebuild_ = true;
  Repaint();
}

void TZyProgressBar::SetSmooth(bool value) {
  ZySetProperty(*this, smooth_, value);
}

void TZyProgressBar::SetOrientation(TZyOrientation value) {
  if (value != voVertical && value != voHorizontal) return;
  if (!ZyStore(orientation_, value)) return;
  // A square bar keeps its size when turned, so the size test in CreateGradient would not notice
  // that the colours must now run the other way.
  rebuild_ = true;
  // Turning the bar swaps its width and height about the same top-left corner. While loading, the
  // size is left as it is.
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
  Repaint();
}

void TZyProgressBar::StepIt() {
  StepBy(step_);
}

// A step past either end stops there: from 95 in 0 .. 100, a delta of 10 gives 100. A negative
// delta moves the bar back.
void TZyProgressBar::StepBy(int delta) {
  // The sum in 64 bits, clamped into the range before it becomes an int.
  const std::int64_t sum = std::clamp<std::int64_t>(std::int64_t{position_} + delta, min_, max_);
  SetPosition(static_cast<int>(sum));
}

int TZyProgressBar::GetPercentDone() const {
  const std::int64_t whole = std::int64_t{max_} - min_;
  if (whole == 0) return 0;
  // Multiplying before dividing keeps the fraction, which is then cut off: position 2 in 0 .. 3
  // gives 66. The 64-bit operands hold ranges wider than an int.
  return static_cast<int>((std::int64_t{position_} - min_) * 100 / whole);
}

// No rebuild_ is needed: if the new bevel changes the inner size, CreateGradient sees that for
// itself.
void TZyProgressBar::BevelModified(TObject*) {
  Repaint();
}

// --- Paint -------------------------------------------------------------------------------

void TZyProgressBar::Paint() {
  ClearBitmapCanvas();
  TRect r = ClientRect();
  PaintBevel(BitmapCanvas(), r, bevel_.get());
  CreateGradient(r);
  if (orientation_ == voVertical)
    DrawVert(r);
  else
    DrawHori(r);
  TZyGraphicImageControl::Paint();
}

void TZyProgressBar::CreateGradient(const TRect& r) {
  // The rectangle may be inverted in a very small control; its size then counts as 0.
  const int w = std::max(0, r.Right - r.Left), h = std::max(0, r.Bottom - r.Top);
  if (!rebuild_ && gradient_->Width() == w && gradient_->Height() == h) return;
  gradient_->SetWidth(w);
  gradient_->SetHeight(h);
  TCanvas* canvas = gradient_->Canvas();
  const TRect all(0, 0, w, h);
  if (plainColors_) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clHighlight);
    canvas->FillRect(all);
  } else if (orientation_ == voHorizontal) {
    DrawGradient(canvas, all, startColor_, endColor_, voHorizontal, 1);
  } else {
    // StartColor at the bottom, where a vertical bar begins.
    DrawGradient(canvas, all, endColor_, startColor_, voVertical, 1);
  }
  rebuild_ = false;
}

void TZyProgressBar::DrawHori(const TRect& r) {
  const int L = r.Left, T = r.Top, Ri = r.Right, Bo = r.Bottom;
  // The pitch of the blocks, two thirds of the inner height: 14 pixels give 14 / 3 * 2 = 8.
  // Trimming a pixel at each end leaves blocks 6 wide with gaps of 2.
  const int bw = ((Bo - T) / 3) * 2;
  // Without room for a block (less than three pixels across the bar) block
  // mode shows no fill: the blocks would have no width and not advance.
  if (!smooth_ && bw <= 0) return;
  const int s = smooth_ ? 1 : 0;
  TRect b(L + s, T + 1, L + s + bw, Bo - 1);
  if (!smooth_) {
    ++b.Left;
    --b.Right;
  }
  const int f = SolveForX(GetPercentDone(), RectWidth(r) - 1);
  if (smooth_) b.Right = L + f;
  TCanvas* canvas = BitmapCanvas();
  // A block is drawn whole once the fill passes its left edge. A smooth bar takes one pass, since
  // the advance below puts Left beyond the fill.
  while (L + f > b.Left) {
    // The last block is cut short to keep one pixel free at the right edge.
    if (b.Right >= Ri) b.Right = Ri - 1;
    const int w = b.Right - b.Left, h = b.Bottom - b.Top;
    // The source offset equals the block's offset in the bar, so a colour belongs to a place along
    // the bar and does not shift as Position changes.
    if (!IsEmpty(b)) canvas->CopyRect(b, gradient_->Canvas(), Bounds(b.Left - L, 0, w, h));
    b.Left += w + 2;
    b.Right += w + 2;
  }
}

void TZyProgressBar::DrawVert(const TRect& r) {
  const int L = r.Left, T = r.Top, Ri = r.Right, Bo = r.Bottom;
  const int bh = ((Ri - L) / 3) * 2;
  if (!smooth_ && bh <= 0) return;
  TRect b(L + 1, Bo - bh, Ri - 1, Bo);
  if (!smooth_) {
    ++b.Top;
    --b.Bottom;
  }
  const int f = SolveForX(GetPercentDone(), RectHeight(r) - 1);
  // A smooth bar rests on the inner bottom edge.
  if (smooth_) b.Top = Bo - f;
  TCanvas* canvas = BitmapCanvas();
  // Blocks run upwards from the bottom edge, each drawn whole once the fill rises past its lower
  // edge.
  while (Bo - f < b.Bottom) {
    // Row T + 1 is the highest one filled and maps to row 0 of the gradient in the copy below.
    if (b.Top <= T) b.Top = T + 1;
    const int h = b.Bottom - b.Top;
    // The gradient's full width, stretched to the block's.
    if (!IsEmpty(b))
      canvas->CopyRect(b, gradient_->Canvas(), Bounds(0, b.Top - T - 1, gradient_->Width(), h));
    // h is the height after any cut at the top, so both edges move by the block just drawn plus
    // the gap of 2.
    b.Top -= h + 2;
    b.Bottom -= h + 2;
  }
}

}  // namespace zuvovez
