#include "zuvovez/instruments/ZySpectrum.h"

#include <algorithm>
#include <cstdint>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  using S = TZySpectrum;
  Publish<S>("TZySpectrum", "TZyGraphicControl")
      .Object("Palette", &S::Palette, &S::SetPalette)
      .Int("Columns", &S::Columns, &S::SetColumns, 24)
      .Int("Max", &S::Max, &S::SetMax, 100)
      .Int("Min", &S::Min, &S::SetMin, 0)
      .Color("MarkerColor", &S::MarkerColor, &S::SetMarkerColor, clWhite)
      .Int("TickHeight", &S::TickHeight, &S::SetTickHeight, 1)
      .Int("Spacing", &S::Spacing, &S::SetSpacing, 1)
      .Republish({{"Color", clBlack}, "Align",       "Anchors",    "Constraints",          "Cursor",
                  "DragMode",         "DragKind",    "DragCursor", {"ParentColor", false}, "ParentShowHint",
                  "ShowHint",         "Visible",     "OnClick",    "OnDblClick",           "OnDragOver",
                  "OnDragDrop",       "OnEndDock",   "OnEndDrag",  "OnMouseMove",          "OnMouseDown",
                  "OnMouseUp",        "OnStartDock", "OnStartDrag"});
  return true;
}();

using I = std::int64_t;

}  // namespace

// --- Items -------------------------------------------------------------------------------

TZySpectrumItem::TZySpectrumItem(TZySpectrum* spectrum, int index) : spectrum_(spectrum), index_(index) {
  if (spectrum_) spectrum_->items_.push_back(this);
}

TZySpectrumItem::~TZySpectrumItem() {
  if (!spectrum_) return;
  auto& items = spectrum_->items_;
  // The spectrum frees its items from the last one, so look there first.
  if (!items.empty() && items.back() == this) {
    items.pop_back();
    return;
  }
  auto it = std::find(items.begin(), items.end(), this);
  if (it != items.end()) items.erase(it);
}

void TZySpectrumItem::SetPosition(int value) {
  if (value == position_) return;
  position_ = value;
  Update();
}

void TZySpectrumItem::Update() {
  if (spectrum_) spectrum_->DrawItem(index_, position_);
}

// --- Construction ------------------------------------------------------------------------

TZySpectrum::TZySpectrum(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetWidth(217);
  SetHeight(117);
  SetParentColor(false);
  SetColor(clBlack);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  CreateObjects();
}

TZySpectrum::~TZySpectrum() {
  Clear();
}

void TZySpectrum::Loaded() {
  TZyGraphicControl::Loaded();
  int unused = min_;
  stored_.Apply(min_, max_, unused, {TZyStoredRange::Together, TZyStoredRange::AsStored});
  // The columns, not stored, stand where the setters would have left them.
  for (TZySpectrumItem* item : items_) item->position_ = std::clamp(item->position_, min_, max_);
  Repaint();
}

// --- Setters -----------------------------------------------------------------------------

void TZySpectrum::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZySpectrum::SetColumns(int value) {
  if (value <= 0 || value > kMaxColumns) return;
  if (!ZyStore(columns_, value)) return;
  CreateObjects();
  CalcPaintParams(true);
}

void TZySpectrum::SetMax(int value) {
  stored_.RecordMax(*this, value);
  if (value == max_ || value <= min_) return;
  max_ = value;
  // Each trimmed column redraws itself with the layout of the last paint.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Position() > max_) items_[i]->SetPosition(max_);
}

void TZySpectrum::SetMin(int value) {
  stored_.RecordMin(*this, value);
  if (value == min_ || value >= max_) return;
  min_ = value;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Position() < min_) items_[i]->SetPosition(min_);
}

void TZySpectrum::SetMarkerColor(TColor value) {
  ZySetProperty(*this, markerColor_, value);
}

void TZySpectrum::SetTickHeight(int value) {
  if (value <= 0) return;
  ZySetProperty(*this, tickHeight_, value);
}

void TZySpectrum::SetSpacing(int value) {
  ZySetProperty(*this, spacing_, value);
}

TZySpectrumItem* TZySpectrum::GetItem(int index) const {
  if (index < 0 || index >= GetCount())
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
  return items_[static_cast<std::size_t>(index)];
}

void TZySpectrum::SetGlobalPosition(int value) {
  const int v = value > max_ ? max_ : value < min_ ? min_ : value;
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->SetPosition(v);
}

int TZySpectrum::GetPercentDone(int value) const {
  const I whole = I{max_} - min_;
  if (whole == 0) return 0;
  // 64 bits: an unclamped position far outside the range gives a
  // percentage beyond the int range, which only says "all" or "none".
  return static_cast<int>(std::clamp<I>((I{value} - min_) * 100 / whole, -1000, 1000));
}

void TZySpectrum::Clear() {
  while (!items_.empty()) delete items_.back();
}

void TZySpectrum::CreateObjects() {
  Clear();
  items_.reserve(static_cast<std::size_t>(columns_));
  for (int i = 0; i < columns_; ++i) new TZySpectrumItem(this, i);
}

void TZySpectrum::PaletteModified(TObject*) {
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

void TZySpectrum::CalcPaintParams(bool redraw) {
  const I cols = columns_, width = ClientWidth(), height = ClientHeight();
  const I gaps = (cols - 1) * spacing_;
  columnWidth_ = (width - gaps) / cols;
  margin_ = (width - (gaps + cols * columnWidth_)) / 2;
  ticks_ = height / (I{tickHeight_} + 1);
  top_ = height - ticks_ * (I{tickHeight_} + 1);
  // What the columns showed was drawn for another layout.
  for (TZySpectrumItem* item : items_) item->drawnLit_ = -1;
  if (redraw) Repaint();
}

TRect TZySpectrum::GetItemRect(int index) const {
  const I left = margin_ + I{index} * columnWidth_ + I{index} * spacing_;
  const I right = left + columnWidth_;
  if (left < INT32_MIN || right > INT32_MAX) return TRect();
  return TRect(static_cast<int>(left), static_cast<int>(top_), static_cast<int>(right), ClientHeight());
}

// --- Paint -------------------------------------------------------------------------------

void TZySpectrum::Paint() {
  CalcPaintParams(false);
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->Update();
}

void TZySpectrum::DrawItem(int index, int position) {
  // Without a parent there is no surface; the next paint shows the level.
  if (!Parent() || index < 0 || index >= GetCount()) return;
  TZySpectrumItem* item = items_[static_cast<std::size_t>(index)];
  const TRect r = GetItemRect(index);
  // A column of no width, or wholly outside the control, draws nothing.
  if (r.Right <= r.Left || r.Right <= 0 || r.Left >= ClientWidth()) return;
  const I t = ticks_, step = I{tickHeight_} + 1;
  // Lit ticks from the bottom. A position beyond the range lights more
  // ticks than the column has, or none; the surplus would lie below the
  // client area, so the column shows all or none of them.
  const I lit = std::clamp<I>(I{GetPercentDone(position)} * t / 100, 0, t);
  const I unlit = t - lit;
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  auto tick = [&](I k, TColor c) {
    const I y = top_ + k * step;
    canvas->Brush()->SetColor(c);
    canvas->FillRect(TRect(r.Left, static_cast<int>(y), r.Right, static_cast<int>(y + tickHeight_)));
  };
  // From top to bottom: the unlit ticks, the marker, the lit ones. A column
  // whose drawing is known only needs the ticks between the old and the new
  // marker, and the two markers themselves.
  I from = 0, to = t;
  if (item->drawnLit_ >= 0) {
    const I was = t - item->drawnLit_;
    from = std::min(was, unlit);
    to = std::min(t, std::max(was, unlit) + 1);
  }
  for (I k = from; k < to; ++k)
    tick(k, k < unlit ? palette_->Low() : k == unlit ? markerColor_ : palette_->High());
  item->drawnLit_ = lit;
}

}  // namespace zuvovez
