#include "zuvovez/leds/ZyRaster.h"

#include <algorithm>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

const TEnumInfo& ZyRasterStyleInfo() {
  static const TEnumInfo info("TZyRasterStyle", {"rsRaised", "rsLowered", "rsNone", "rsFlat"});
  return info;
}

namespace {

const bool kRegistered = [] {
  Publish<TCustomZyRaster>("TCustomZyRaster", "TZyGraphicControl");
  using T = TZyRaster;
  Publish<T>("TZyRaster", "TCustomZyRaster")
      .Int("Columns", &T::Columns, &T::SetColumns, 5)
      .Range(1, TCustomZyRaster::kMaxItems)
      .Int("Rows", &T::Rows, &T::SetRows, 5)
      .Range(1, TCustomZyRaster::kMaxItems)
      .Enum("Style", &T::Style, &T::SetStyle, rsLowered, ZyRasterStyleInfo())
      .Object("Palette", &T::Palette, &T::SetPalette)
      .Bool("PlainColors", &T::PlainColors, &T::SetPlainColors, true)
      .Bool("MultiSelect", &T::MultiSelect, &T::SetMultiSelect, true)
      .Int("Spacing", &T::Spacing, &T::SetSpacing, 2)
      .Range(0, 2147483647)
      .Republish({"Align",      "Anchors",    "Constraints", "Color",          "Cursor",     "DragMode",
                  "DragKind",   "DragCursor", "ParentColor", "ParentShowHint", "ShowHint",   "Visible",
                  "OnClick",    "OnDblClick", "OnMouseMove", "OnMouseDown",    "OnMouseUp",  "OnDragOver",
                  "OnDragDrop", "OnEndDock",  "OnEndDrag",   "OnStartDock",    "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TCustomZyRaster::TCustomZyRaster(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetWidth(145);
  SetHeight(70);
  SetParentColor(true);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  CreateObjects();
}

TCustomZyRaster::~TCustomZyRaster() {
  Clear();
}

void TCustomZyRaster::Loaded() {
  TZyGraphicControl::Loaded();
  // Each stored dimension was taken alone; a hand-written pair too large
  // together keeps its columns and as many rows as fit.
  if (std::int64_t{columns_} * rows_ > kMaxItems) rows_ = kMaxItems / columns_;
  CreateObjects();
  CalcPaintParams(true);
}

void TCustomZyRaster::AddItem(TZyRasterItem* item) {
  items_.push_back(item);
}

void TCustomZyRaster::RemoveItem(TZyRasterItem* item) {
  // Clear frees the LEDs from the last one, so look there first.
  if (!items_.empty() && items_.back() == item) {
    items_.pop_back();
    return;
  }
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it != items_.end()) items_.erase(it);
}

void TCustomZyRaster::CreateObjects() {
  Clear();
  const int count = columns_ * rows_;
  items_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) new TZyRasterItem(this, i);
}

void TCustomZyRaster::Clear() {
  while (!items_.empty()) delete items_.back();
}

TZyRasterItem* TCustomZyRaster::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

void TCustomZyRaster::SetActiveState(int exceptIndex, bool value) {
  for (TZyRasterItem* item : items_)
    if (item->Index() != exceptIndex) item->SetActive(value);
}

// --- Setters -----------------------------------------------------------------------------

void TCustomZyRaster::SetDimension(int& field, int value, int other) {
  if (value < 1 || value > kMaxItems || value == field) return;
  // While loading the other dimension may still be its default; Loaded
  // checks the pair and builds the LEDs once.
  if (IsLoading()) {
    field = value;
    return;
  }
  if (std::int64_t{value} * other > kMaxItems) return;
  field = value;
  CreateObjects();
  CalcPaintParams(true);
}

void TCustomZyRaster::SetColumns(int value) {
  SetDimension(columns_, value, rows_);
}

void TCustomZyRaster::SetRows(int value) {
  SetDimension(rows_, value, columns_);
}

void TCustomZyRaster::SetStyle(TZyRasterStyle value) {
  if (value < rsRaised || value > rsFlat) return;
  ZySetProperty(*this, style_, value);
}

void TCustomZyRaster::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TCustomZyRaster::SetPlainColors(bool value) {
  ZySetProperty(*this, plainColors_, value);
}

void TCustomZyRaster::SetMultiSelect(bool value) {
  if (!ZyStore(multiSelect_, value)) return;
  if (!multiSelect_) {
    SetActiveState(-1, false);
  } else {
    for (TZyRasterItem* item : items_) item->Update();
  }
}

void TCustomZyRaster::SetSpacing(int value) {
  if (value < 0 || !ZyStore(spacing_, value)) return;
  CalcPaintParams(true);
}

void TCustomZyRaster::PaletteModified(TObject*) {
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

void TCustomZyRaster::CalcPaintParams(bool doRepaint) {
  // Columns and Rows are never below 1. The pixels left over by the integer
  // division are split around the grid.
  cellWidth_ = std::max(ClientWidth(), 0) / columns_;
  cellHeight_ = std::max(ClientHeight(), 0) / rows_;
  offsetX_ = (ClientWidth() - cellWidth_ * columns_) / 2;
  offsetY_ = (ClientHeight() - cellHeight_ * rows_) / 2;
  if (doRepaint) Repaint();
}

TRect TCustomZyRaster::GetImageRect(int index) const {
  return Bounds((index % columns_) * cellWidth_ + offsetX_, (index / columns_) * cellHeight_ + offsetY_,
                cellWidth_, cellHeight_);
}

// --- Paint -------------------------------------------------------------------------------

void TCustomZyRaster::Paint() {
  CalcPaintParams(false);
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  // LEDs whose inset leaves no pixel show nothing; then the loop is skipped,
  // so a paint never walks more LEDs than there are pixels.
  if (cellWidth_ <= 2 * std::int64_t{spacing_} || cellHeight_ <= 2 * std::int64_t{spacing_}) return;
  for (int i = 0; i < GetCount(); ++i) DrawImage(i);
}

void TCustomZyRaster::DrawImage(int index) {
  TZyRasterItem* item = GetItem(index);
  if (!item || !Parent()) return;
  const bool lit = item->Active();
  const TColor color = lit ? palette_->High() : palette_->Low();
  // Single selection is kept here: the LED lit now puts out the others.
  if (lit && !multiSelect_) SetActiveState(index, false);
  TRect r = GetImageRect(index);
  InflateRect(r, -spacing_, -spacing_);
  if (IsRectEmpty(r)) return;
  TCanvas* canvas = Canvas();
  switch (style_) {
    case rsRaised:
      DrawFrame3D(canvas, r, clBlack, clBlack, 1);
      if (!plainColors_)
        DrawFrame3D(canvas, r, color, clBlack, 1);
      else if (!lit)
        DrawFrame3D(canvas, r, palette_->High(), palette_->Low(), 1);
      else
        DrawFrame3D(canvas, r, clBtnHighlight, palette_->High(), 1);
      break;
    case rsLowered:
      DrawFrame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
      DrawFrame3D(canvas, r, clBlack, clBlack, 1);
      break;
    case rsNone:
      break;
    case rsFlat:
      DrawFrame3D(canvas, r, clBlack, clBlack, 1);
      break;
  }
  if (IsRectEmpty(r)) return;
  if (plainColors_) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
  } else {
    DrawGradient(canvas, r, color, clBlack, voVertical, 1);
  }
}

}  // namespace zuvovez
