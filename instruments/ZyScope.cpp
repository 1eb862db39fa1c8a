#include "zuvovez/instruments/ZyScope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

// The scope's trace pen: yellow.
class TZyScopePen : public TPen {};

const bool kRegistered = [] {
  Publish<TZyScopePen>("TZyScopePen", "TPen").Republish({{"Color", clYellow}});
  using S = TZyScope;
  Publish<S>("TZyScope", "TZyGraphicControl")
      .Int("Min", &S::Min, &S::SetMin, 0)
      .Int("Max", &S::Max, &S::SetMax, 100)
      .Object("Pen", &S::Pen, &S::SetPen)
      .Color("LineColor", &S::LineColor, &S::SetLineColor, clGreen)
      .Int("LineWidth", &S::LineWidth, &S::SetLineWidth, 1)
      .Int("Frequency", &S::Frequency, &S::SetFrequency, 1)
      .Int("BufferSize", &S::BufferSize, &S::SetBufferSize, 999)
      .Int("GridSize", &S::GridSize, &S::SetGridSize, 16)
      .Int("BaseOffset", &S::BaseOffset, &S::SetBaseOffset, 50)
      .Range(0, 100)
      .TypeName("TZyBaseOffsetInt")
      .Color("BaseColor", &S::BaseColor, &S::SetBaseColor, clLime)
      .Republish({"Align",          "Anchors",          "DragKind",    "DragCursor",
                  "DragMode",       {"Color", clBlack}, "Constraints", {"ParentColor", false},
                  "ParentShowHint", "PopUpMenu",        "ShowHint",    "Visible",
                  "OnClick",        "OnDragDrop",       "OnDragOver",  "OnEndDock",
                  "OnEndDrag",      "OnMouseDown",      "OnMouseMove", "OnMouseUp",
                  "OnStartDock",    "OnStartDrag"});
  return true;
}();

using I = std::int64_t;

I FloorDiv(I a, I b) {
  const I q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int ClampInt(I v) {
  return static_cast<int>(std::clamp<I>(v, INT32_MIN, INT32_MAX));
}

// The grid phase one step on: it moves left by the step and wraps by the
// grid size, in 64 bits since both may lie near the int limit.
int NextPhase(int phase, int step, int grid) {
  I p = I{phase} - step;
  if (p < -I{grid}) p += grid;
  return static_cast<int>(p);
}

// Steps wider than this show the same single segment ever more nearly
// flat; capping them keeps every coordinate inside the int range.
constexpr int kMaxStep = 1 << 20;

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyScope::TZyScope(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetWidth(250);
  SetHeight(135);
  SetColor(clBlack);
  SetParentColor(false);
  frame_ = std::make_unique<TBitmap>();
  trace_ = std::make_unique<TBitmap>();
  back_ = std::make_unique<TBitmap>();
  // The background is ORed into the trace.
  trace_->Canvas()->SetCopyMode(cmSrcPaint);
  pen_ = ZyMakePart<TZyScopePen>([this](TObject* sender) { StyleChange(sender); });
  StyleChange(pen_.get());
}

TZyScope::~TZyScope() = default;

void TZyScope::Loaded() {
  TZyGraphicControl::Loaded();
  int unused = min_;
  stored_.Apply(min_, max_, unused, {TZyStoredRange::Together, TZyStoredRange::AsStored});
  Repaint();
}

// --- Setters -----------------------------------------------------------------------------

void TZyScope::SetMin(int value) {
  stored_.RecordMin(*this, value);
  if (value == min_) return;
  min_ = std::min(value, max_ - 1);
  ClearSamples();
  Repaint();
}

void TZyScope::SetMax(int value) {
  stored_.RecordMax(*this, value);
  if (value == max_) return;
  max_ = std::max(value, min_ + 1);
  ClearSamples();
  Repaint();
}

void TZyScope::SetPen(const TPen* value) {
  pen_->Assign(value);
}

void TZyScope::SetLineColor(TColor value) {
  ZySetProperty(*this, lineColor_, value);
}

void TZyScope::SetLineWidth(int value) {
  ZySetProperty(*this, lineWidth_, value);
}

void TZyScope::SetFrequency(int value) {
  ZySetProperty(*this, frequency_, value);
}

void TZyScope::SetBufferSize(int value) {
  if (!ZyStore(bufferSize_, value)) return;
  ClearSamples();
  Invalidate();
}

void TZyScope::SetGridSize(int value) {
  ZySetProperty(*this, gridSize_, value);
}

void TZyScope::SetBaseOffset(TZyBaseOffsetInt value) {
  if (value > 100) return;
  ZySetProperty(*this, baseOffset_, value);
}

void TZyScope::SetBaseColor(TColor value) {
  ZySetProperty(*this, baseColor_, value);
}

void TZyScope::StyleChange(TObject*) {
  // The frames keep drawing with the pen as it was until the next one.
  frameValid_ = false;
}

void TZyScope::ClearSamples() {
  samples_.Clear();
  head_ = 0;
  frameValid_ = false;
}

void TZyScope::AddValue(int value) {
  AdjustRange(value, min_, max_);
  samples_.Add(value);
  bool trimmed = false;
  if (I{SampleCount()} - 1 > bufferSize_) {
    ++head_;
    trimmed = true;
    // Dropped samples go in bulk, so that each costs a constant share.
    if (head_ >= 1024 && head_ >= SampleCount()) {
      TZyIntList kept;
      kept.SetCapacity(SampleCount());
      for (int i = 0; i < SampleCount(); ++i) kept.Add(Sample(i));
      samples_.Clear();
      samples_.SetCapacity(kept.Count());
      for (int i = 0; i < kept.Count(); ++i) samples_.Add(kept.GetItem(i));
      head_ = 0;
    }
  }
  // Before the first paint there is no background to draw on; the first
  // paint shows what was buffered.
  if (!bg_.Built) return;
  if (bg_.Grid >= 1) phase_ = NextPhase(phase_, bg_.Step, bg_.Grid);
  if (!Parent()) {
    frameValid_ = false;
    return;
  }
  DrawFrame(true, trimmed);
}

// --- Geometry ----------------------------------------------------------------------------

I TZyScope::SampleX(I i, I n) const {
  return I{ClientWidth()} - (n - 2 - i) * bg_.Step;
}

int TZyScope::SampleY(int value) const {
  // In 64 bits: the product overflows 32 bits for wide ranges.
  return static_cast<int>(I{ClientHeight()} * (I{value} - min_) / (I{max_} - min_));
}

// --- Paint -------------------------------------------------------------------------------

void TZyScope::Paint() {
  const int height = Height();
  const int g = gridSize_;
  bg_.Built = true;
  bg_.Height = std::max(0, height);
  bg_.Grid = g;
  // Whole grid cells covering the width, and two more.
  bg_.Width = g >= 1 ? I{g} * (I{Width()} / g + 2) : I{Width()};
  bg_.Base = bg_.Height - static_cast<int>(std::nearbyint(bg_.Height / 100.0 * baseOffset_));
  bg_.LineWidth = std::max(1, lineWidth_);
  bg_.Color = Color();
  bg_.LineColor = lineColor_;
  bg_.BaseColor = baseColor_;
  // The step is one pixel at least, and at most the grid size.
  int step = std::max(1, frequency_);
  if (g >= 1 && step >= g) step = g;
  bg_.Step = std::min(step, kMaxStep);
  phase_ = g >= 1 ? NextPhase(-g, bg_.Step, g) : 0;
  DrawFrame(false, false);
}

// --- Frames ------------------------------------------------------------------------------

bool TZyScope::CanScroll() const {
  // A solid pen that copies its colour draws a trace whose pixels are the
  // union of its segments, whatever order they come in; dashes (restarted
  // with each segment, gaps painted) and raster operations do not.
  const TPenStyle style = pen_->Style();
  if (pen_->Mode() != pmCopy || (style != psSolid && style != psInsideFrame && style != psClear))
    return false;
  // A grid line wider than the grid would reach from a line that has just
  // wrapped round to the other end into the scrolled columns.
  if (bg_.Grid >= 1 && bg_.LineWidth > bg_.Grid) return false;
  return true;
}

void TZyScope::DrawFrame(bool scrolled, bool trimmed) {
  const int cw = ClientWidth(), h = bg_.Height;
  if (cw <= 0 || h <= 0) return;
  if (frame_->Width() != cw || frame_->Height() != h) {
    frame_->SetSize(cw, h);
    frameValid_ = false;
  }
  if (trace_->Width() < cw || trace_->Height() != h) {
    trace_->SetSize(cw, h);
    back_->SetSize(cw, h);
  }
  const int s = bg_.Step;
  const int margin = std::min(pen_->Width(), cw + h) + 1;
  if (scrolled && frameValid_ && incremental_ && s < cw && CanScroll()) {
    // Every pixel moves s columns left; the ring turns instead.
    offset_ = (offset_ + s) % cw;
    RenderColumns(cw - s - margin, cw);
    if (trimmed) {
      // The oldest sample stays at x0 while the one before it is gone: the
      // lead-in and the stroke up to it are drawn again there.
      const I n = SampleCount();
      const I x0 = SampleX(0, n);
      const I from = x0 - 2 * I{s} - margin, to = x0 + margin + 1;
      if (to > 0 && from < cw) RenderColumns(ClampInt(from), ClampInt(to));
    }
  } else {
    offset_ = 0;
    RenderColumns(0, cw);
    frameValid_ = true;
  }
  Present();
}

void TZyScope::RenderColumns(int a, int b) {
  const int cw = frame_->Width();
  a = std::max(a, 0);
  b = std::min(b, cw);
  if (a >= b) return;
  // Frame column x lies at ring column (x + offset_) mod cw: one or two
  // pieces.
  const int start = (a + offset_) % cw;
  const int firstLength = std::min(b - a, cw - start);
  RenderPiece(a, a + firstLength, start);
  if (firstLength < b - a) RenderPiece(a + firstLength, b, 0);
}

void TZyScope::RenderPiece(int a, int b, int target) {
  const int w = b - a, h = bg_.Height;
  TCanvas* trace = trace_->Canvas();
  TCanvas* back = back_->Canvas();
  const TRect piece(0, 0, w, h);
  // The trace on black, the fixed colour of the trace bitmap.
  trace->Brush()->SetStyle(bsSolid);
  trace->Brush()->SetColor(clBlack);
  trace->FillRect(piece);
  DrawTrace(trace, a, b);
  DrawBackground(back, a, b);
  // Grid, base line and background ORed in (the trace's copy mode).
  trace->CopyRect(piece, back, piece);
  frame_->Canvas()->CopyRect(Bounds(target, 0, w, h), trace, piece);
}

void TZyScope::DrawTrace(TCanvas* canvas, int a, int b) {
  const I n = SampleCount();
  if (n <= 0) return;
  const I s = bg_.Step;
  TPen* pen = canvas->Pen();
  pen->Assign(pen_.get());
  // A pen wider than the whole picture covers it all at any width beyond.
  const int cap = 2 * (frame_->Width() + bg_.Height) + 2;
  if (pen->Width() > cap) pen->SetWidth(cap);
  const I margin = pen->Width() + 1;
  // Sample i (0 .. n - 2) stands at SampleX(i); the segment into it starts
  // one step to the left. Only the segments that reach a - margin .. b +
  // margin are drawn; the others do not touch these columns.
  const I cw = ClientWidth();
  I first = n - 2 - FloorDiv(cw - (I{a} - margin), s);
  first = std::max<I>(first, 0);
  const I x0 = SampleX(0, n);
  auto x = [&](I v) { return static_cast<int>(v - a); };
  if (first == 0) {
    if (x0 - s >= I{b} + margin) return;
    // The lead-in along the base line, then the stroke up to the oldest
    // sample.
    canvas->MoveTo(x(x0 - s), bg_.Base);
    canvas->LineTo(x(x0), bg_.Base);
    if (n < 2) return;
    canvas->LineTo(x(x0), SampleY(Sample(0)));
    first = 1;
  } else {
    canvas->MoveTo(x(SampleX(first - 1, n)), SampleY(Sample(static_cast<int>(first - 1))));
  }
  for (I i = first; i <= n - 2; ++i) {
    if (SampleX(i - 1, n) >= I{b} + margin) break;
    canvas->LineTo(x(SampleX(i, n)), SampleY(Sample(static_cast<int>(i))));
  }
}

void TZyScope::DrawBackground(TCanvas* canvas, int a, int b) {
  const int w = b - a, h = bg_.Height;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(bg_.Color);
  canvas->FillRect(TRect(0, 0, w, h));
  TPen* pen = canvas->Pen();
  pen->SetStyle(psSolid);
  pen->SetMode(pmCopy);
  const int lw = std::min(bg_.LineWidth, 2 * (frame_->Width() + h) + 2);
  pen->SetWidth(lw);
  // The background lies at the grid phase: its column bx shows at frame
  // column bx + phase. Lines are drawn only where they reach these columns;
  // horizontal ones run past both ends, as the background's lines do.
  const I reach = lw + 2;
  const I left = std::max<I>(phase_, I{a} - reach) - a;
  const I right = std::min<I>(I{phase_} + bg_.Width, I{b} + reach) - a;
  auto hline = [&](I y) {
    if (y < -reach || y > h + reach) return;
    canvas->MoveTo(static_cast<int>(left), static_cast<int>(y));
    canvas->LineTo(static_cast<int>(right), static_cast<int>(y));
  };
  const I g = bg_.Grid;
  if (g >= 1) {
    pen->SetColor(bg_.LineColor);
    const I cells = bg_.Width / g;
    const I kFirst = std::max<I>(0, FloorDiv(I{a} - reach - phase_, g));
    const I kLast = std::min<I>(cells, FloorDiv(I{b} + reach - phase_, g));
    for (I k = kFirst; k <= kLast; ++k) {
      const int x = static_cast<int>(k * g + phase_ - a);
      canvas->MoveTo(x, 0);
      canvas->LineTo(x, h);
    }
    // Above the base line down to the first line beyond the top edge, below
    // it to the first beyond the bottom edge; only the rows near the picture
    // are drawn.
    const I base = bg_.Base;
    for (I y = base - g;; y -= g) {
      hline(y);
      if (y < 0) break;
    }
    for (I y = base; y <= h;) {
      y += g;
      hline(y);
    }
  }
  pen->SetColor(bg_.BaseColor);
  hline(bg_.Base);
}

void TZyScope::Present() {
  TCanvas* canvas = Canvas();
  const int cw = frame_->Width(), h = frame_->Height();
  const int tail = cw - offset_;
  canvas->CopyRect(TRect(0, 0, tail, h), frame_->Canvas(), TRect(offset_, 0, cw, h));
  if (offset_ > 0) canvas->CopyRect(TRect(tail, 0, cw, h), frame_->Canvas(), TRect(0, 0, offset_, h));
}

}  // namespace zuvovez
