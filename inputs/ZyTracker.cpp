#include "zuvovez/inputs/ZyTracker.h"

#include <algorithm>
#include <climits>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  using T = TZyTracker;
  Publish<T>("TZyTracker", "TZyCustomControl")
      .Object("Palette", &T::Palette, &T::SetPalette)
      .Int("Position", &T::Position, &T::SetPosition, 0)
      .Int("Max", &T::Max, &T::SetMax, 100)
      .Int("Min", &T::Min, &T::SetMin, 0)
      .Enum("Orientation", &T::Orientation, &T::SetOrientation, voVertical, ZyOrientationInfo())
      .Bool("SolidFill", &T::SolidFill, &T::SetSolidFill, false)
      .Int("BarWidth", &T::BarWidth, &T::SetBarWidth, 20)
      .Int("TickHeight", &T::TickHeight, &T::SetTickHeight, 2)
      .Event("OnChange", &T::OnChange)
      .Republish({"Anchors",     "Constraints", "Enabled",    {"Color", clBlack}, "Cursor",
                  "DragMode",    "DragKind",    "DragCursor", {"ParentColor", 0}, "ParentShowHint",
                  "ShowHint",    "Visible",     "OnClick",    "OnDblClick",       "OnMouseMove",
                  "OnMouseDown", "OnMouseUp",   "OnKeyDown",  "OnKeyUp",          "OnKeyPress",
                  "OnDragOver",  "OnEndDock",   "OnDragDrop", "OnEndDrag",        "OnStartDock",
                  "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyTracker::TZyTracker(TComponent* owner) : TZyCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 30, 130);
  SetParentColor(false);
  SetColor(clBlack);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  thumb_ = new TZyTrackerThumb(this);
  thumb_->SetParent(this);
  thumb_->LoadBitMaps(orientation_);
  image_ = std::make_unique<TBitmap>();
  pattern_ = std::make_unique<TBitmap>();
  LoadBitmaps();
  // The size message of the tracker's window places the thumb; until the
  // window exists it stands where that message will put it.
  thumb_->CalcPaintParams(false);
}

TZyTracker::~TZyTracker() {
  // The thumb goes first, while the tracker it reports to is still whole.
  delete thumb_;
  thumb_ = nullptr;
}

void TZyTracker::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TZyCustomControl::GetChildren(
      [&](TComponent* child) {
        if (child != thumb_) proc(child);
      },
      root);
}

void TZyTracker::Loaded() {
  TZyCustomControl::Loaded();
  // Position comes before Max and Min in a form; the stored three are taken
  // together, by the setters' rules. Restoring them fires no OnChange.
  stored_.Apply(min_, max_, position_, {TZyStoredRange::EachInTurn, TZyStoredRange::Clamped});
  thumb_->RefreshPosition();
  Invalidate();
}

// --- Setters -----------------------------------------------------------------------------

void TZyTracker::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyTracker::SetPosition(int value) {
  SetPositionClamped(value);
}

void TZyTracker::SetPositionClamped(std::int64_t value) {
  const int asInt = static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
  if (stored_.RecordPosition(*this, asInt)) return;
  const int v = std::clamp(asInt, min_, max_);
  if (!ZyStore(position_, v)) return;
  // The thumb's move repaints the tracker; a change that lights another
  // number of cells without moving the thumb repaints it here.
  thumb_->RefreshPosition();
  if (CellLayout().Lit != paintedLit_) Repaint();
  Change();
}

void TZyTracker::SetMax(int value) {
  if (stored_.RecordMax(*this, value)) return;
  if (value == max_ || value <= min_) return;
  max_ = value;
  position_ = std::min(position_, max_);  // pulled in without OnChange
  thumb_->RefreshPosition();
  if (CellLayout().Lit != paintedLit_) Repaint();
}

void TZyTracker::SetMin(int value) {
  if (stored_.RecordMin(*this, value)) return;
  if (value == min_ || value >= max_) return;
  min_ = value;
  position_ = std::max(position_, min_);  // pulled in without OnChange
  thumb_->RefreshPosition();
  if (CellLayout().Lit != paintedLit_) Repaint();
}

void TZyTracker::SetOrientation(TZyOrientation value) {
  if (value != voVertical && value != voHorizontal) return;
  if (!ZyStore(orientation_, value)) return;
  // A stored size already fits the stored orientation.
  TComponentRef<TControl> self(this);
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
  if (!self) return;
  LoadBitmaps();
  thumb_->LoadBitMaps(orientation_);
  thumb_->CalcPaintParams(false);
  thumb_->RefreshPosition();
  Repaint();
}

void TZyTracker::SetSolidFill(bool value) {
  if (!ZyStore(solidFill_, value)) return;
  LoadBitmaps();
  Repaint();
}

void TZyTracker::SetBarWidth(int value) {
  if (value <= 0 || !ZyStore(barWidth_, value)) return;
  LoadBitmaps();
  Repaint();
}

void TZyTracker::SetTickHeight(int value) {
  if (value <= 0 || !ZyStore(tickHeight_, value)) return;
  LoadBitmaps();
  Repaint();
}

void TZyTracker::PaletteModified(TObject*) {
  LoadBitmaps();
  Repaint();
}

void TZyTracker::Change() {
  if (OnChange) {
    const TNotifyEvent handler = OnChange;  // the handler may free the tracker
    handler(this);
  }
}

void TZyTracker::LoadBitmaps() {
  const TCells cells = CellLayout();
  // A cell wider (longer) than the picture shows only the picture's width;
  // the pattern is cut to that plus the checkerboard's period, so that its
  // size follows the control and not BarWidth or TickHeight.
  const int w = static_cast<int>(std::min<std::int64_t>(cells.Width, ClientWidth() + 3));
  const int h = static_cast<int>(std::min<std::int64_t>(cells.Height, ClientHeight() + 3));
  patternCellWidth_ = w;
  patternCellHeight_ = h;
  pattern_->SetSize(2 * w, h);
  TCanvas* canvas = pattern_->Canvas();
  const TRect unlit(0, 0, w, h);
  if (solidFill_ || tickHeight_ == 1) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(palette_->Low());
    canvas->FillRect(unlit);
  } else {
    std::unique_ptr<TBitmap> dither = CreateDitherPattern(palette_->Low(), clBlack);
    canvas->Brush()->SetBitmap(dither.get());
    canvas->FillRect(unlit);
    canvas->Brush()->SetBitmap(nullptr);
  }
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(palette_->High());
  canvas->FillRect(TRect(w, 0, 2 * w, h));
}

// --- Geometry ----------------------------------------------------------------------------

TZyTracker::TCells TZyTracker::CellLayout() const {
  TCells c;
  const std::int64_t cw = ClientWidth(), ch = ClientHeight();
  const bool vertical = orientation_ == voVertical;
  c.Width = vertical ? barWidth_ : tickHeight_;
  c.Height = vertical ? tickHeight_ : barWidth_;
  // n cells with a one-pixel gap after each; fewer than one whole cell
  // draws none.
  const std::int64_t n = vertical ? ch / (c.Height + 1) : cw / (c.Width + 1);
  if (n <= 0) return c;
  c.Count = static_cast<int>(n);
  c.Lit = static_cast<int>(n * (static_cast<std::int64_t>(position_) - min_) / Range());
  if (vertical) {
    c.First = {static_cast<int>((static_cast<std::int64_t>(Width()) - c.Width) / 2),
               static_cast<int>((ch - n * (ch / n)) / 2)};
    c.Step = {0, static_cast<int>(c.Height + 1)};
  } else {
    c.First = {0, static_cast<int>((static_cast<std::int64_t>(Height()) - c.Height) / 2)};
    c.Step = {static_cast<int>(c.Width + 1), 0};
  }
  return c;
}

// --- Paint -------------------------------------------------------------------------------

void TZyTracker::CopyCell(TCanvas* canvas, std::int64_t x, std::int64_t y, const TCells& cells,
                          bool lit) const {
  const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(x + cells.Width, image_->Width());
  const std::int64_t bottom = std::min<std::int64_t>(y + cells.Height, image_->Height());
  if (left >= right || top >= bottom) return;
  // Where the cut cell starts inside the whole one; past the pattern's cut
  // size only the checkerboard's phase matters.
  std::int64_t sx = left - x, sy = top - y;
  if (sx + (right - left) > patternCellWidth_) sx %= 2;
  if (sy + (bottom - top) > patternCellHeight_) sy %= 2;
  const int px = static_cast<int>(sx) + (lit ? patternCellWidth_ : 0);
  canvas->CopyRect(
      TRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)),
      pattern_->Canvas(),
      Bounds(px, static_cast<int>(sy), static_cast<int>(right - left), static_cast<int>(bottom - top)));
}

void TZyTracker::Paint() {
  ClearBitMapCanvas(ClientRect(), image_.get(), Color());
  const TCells cells = CellLayout();
  // A size change that painted before its size message: the pattern is cut
  // for the new size first.
  if (std::min<std::int64_t>(cells.Width, ClientWidth() + 3) != patternCellWidth_ ||
      std::min<std::int64_t>(cells.Height, ClientHeight() + 3) != patternCellHeight_)
    LoadBitmaps();
  TCanvas* canvas = image_->Canvas();
  const int unlit = cells.Count - cells.Lit;
  std::int64_t x = cells.First.X, y = cells.First.Y;
  if (orientation_ == voVertical) {
    // Unlit from the top, then the lit ones fill the bottom of the column.
    for (int i = 0; i < cells.Count; ++i, y += cells.Step.Y) CopyCell(canvas, x, y, cells, i >= unlit);
  } else {
    // Lit from the left, then the unlit ones.
    for (int i = 0; i < cells.Count; ++i, x += cells.Step.X) CopyCell(canvas, x, y, cells, i < cells.Lit);
  }
  paintedLit_ = cells.Lit;
  Canvas()->Draw(0, 0, image_.get());
}

// --- Input -------------------------------------------------------------------------------

void TZyTracker::WMSize(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMSize(message);
  if (!self) return;
  thumb_->CalcPaintParams(false);
  if (!self) return;
  LoadBitmaps();
}

}  // namespace zuvovez
