/*
 * Draws a grid of numbered cells and keeps one item object per cell, in row order. Setters that
 * affect the numbering or the count throw away all items and build new ones, since a caption is
 * computed only when its item is made; settings of looks alone just repaint. Paint fixes the cell
 * size, on which both drawing and mouse hit testing depend, so nothing is drawn or tracked before
 * the first paint. DrawItem serves both Paint, which goes through all cells, and a single item
 * that changes.
 */
#include "zuvovez/displays/ZyCalendar.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

// Built on first use, so kRegistered can call this while static objects are still being
// initialised. The names stand in the order of the enumerators.
const TEnumInfo& ZyGridStyleInfo() {
  static const TEnumInfo info("TZyGridStyle", {"gsRaised", "gsLowered", "gsSingle"});
  return info;
}

const TEnumInfo& ZyDrawStyleInfo() {
  static const TEnumInfo info("TZyDrawStyle", {"dsOwnerDraw", "dsNormal"});
  return info;
}

const TEnumInfo& ZyGridAlignmentInfo() {
  static const TEnumInfo info("TZyGridAlignment",
                              {"gaUpperLeft", "gaUpperRight", "gaBottomLeft", "gaBottomRight", "gaCenter"});
  return info;
}

namespace {

// The defaults repeat the member initialisers and the constructor's colour settings; keep both
// sides the same.
const bool kRegistered = [] {
  using G = TZyCalendarGrid;
  Publish<G>("TZyCalendarGrid", "TPersistent")
      .Enum("Style", &G::Style, &G::SetStyle, gsSingle, ZyGridStyleInfo())
      .Color("Color", &G::Color, &G::SetColor, clLime)
      .Color("Highlight3D", &G::Highlight3D, &G::SetHighlight3D, clBtnHighlight)
      .Color("Shadow3D", &G::Shadow3D, &G::SetShadow3D, clBtnShadow)
      .Int("Width", &G::Width, &G::SetWidth, 1);
  using C = TZyCalendar;
  Publish<C>("TZyCalendar", "TZyGraphicControl")
      .Object("Palette", &C::Palette, &C::SetPalette)
      .Int("Rows", &C::Rows, &C::SetRows, 5)
      .Int("Columns", &C::Columns, &C::SetColumns, 5)
      .Object("Grid", &C::Grid, &C::SetGrid)
      .Enum("DrawStyle", &C::DrawStyle, &C::SetDrawStyle, TZyDrawStyle::dsNormal, ZyDrawStyleInfo())
      .Enum("Alignment", &C::Alignment, &C::SetAlignment, gaCenter, ZyGridAlignmentInfo())
      .Int("FirstIndex", &C::FirstIndex, &C::SetFirstIndex, 1)
      .Bool("TrackMouse", &C::TrackMouse, &C::SetTrackMouse, false)
      .Int("Digits", &C::Digits, &C::SetDigits, 1)
      .Event("OnDraw", &C::OnDraw, "TOwnerDrawEvent")
      .Republish({"Anchors",    "Constraints",    {"Color", clBlack}, "Enabled",     "Font",
                  "Cursor",     "DragMode",       "DragKind",         "DragCursor",  {"ParentColor", false},
                  "ParentFont", "ParentShowHint", "ShowHint",         "Visible",     "OnClick",
                  "OnDblClick", "OnMouseMove",    "OnMouseDown",      "OnMouseUp",   "OnDragOver",
                  "OnEndDock",  "OnDragDrop",     "OnEndDrag",        "OnStartDock", "OnStartDrag"});
  return true;
}();

// DrawText's format bits of each caption placement.
constexpr unsigned kFormats[] = {0, 2, 8, 10, 5};

// Padding beyond this would only widen a caption far past any cell.
constexpr int kMaxDigits = 64;

}  // namespace

// --- Grid --------------------------------------------------------------------------------

template <typename T>
void TZyCalendarGrid::Store(T& field, T value) {
  if (field == value) return;
  field = value;
  Changed();
}

void TZyCalendarGrid::SetStyle(TZyGridStyle value) {
  // The switch in DrawItem has no default branch, so a value outside the enumeration must not get
  // in.
  if (value < gsRaised || value > gsSingle) return;
  Store(style_, value);
}

void TZyCalendarGrid::SetColor(TColor value) {
  Store(color_, value);
}

void TZyCalendarGrid::SetHighlight3D(TColor value) {
  Store(highlight3D_, value);
}

void TZyCalendarGrid::SetShadow3D(TColor value) {
  Store(shadow3D_, value);
}

void TZyCalendarGrid::SetWidth(int value) {
  Store(width_, value);
}

void TZyCalendarGrid::Assign(const TPersistent* source) {
  if (const auto* g = dynamic_cast<const TZyCalendarGrid*>(source)) {
    // The fields are written directly, because each setter would notify, and so repaint, on its
    // own.
    style_ = g->style_;
    color_ = g->color_;
    highlight3D_ = g->highlight3D_;
    shadow3D_ = g->shadow3D_;
    width_ = g->width_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TZyCalendarGrid::Changed() {
  if (OnChange) OnChange(this);
}

// --- Items -------------------------------------------------------------------------------

TZyCalendarItem::TZyCalendarItem(TZyCalendar* calendar) : calendar_(calendar) {
  if (!calendar_) return;
  // Joins the list before counting, so the index is count - 1: the first cell gets index 0 and,
  // with FirstIndex 1, the caption "1". The caption goes straight into the field, as SetCaption
  // would draw the cell.
  calendar_->items_.push_back(this);
  index_ = calendar_->GetCount() - 1;
  caption_ = calendar_->CaptionOf(index_);
}

TZyCalendarItem::~TZyCalendarItem() {
  if (!calendar_) return;
  auto& items = calendar_->items_;
  // Clear frees from the back, so this test spares it a search of the list for each cell.
  if (!items.empty() && items.back() == this) {
    items.pop_back();
    return;
  }
  auto it = std::find(items.begin(), items.end(), this);
  if (it != items.end()) items.erase(it);
}

void TZyCalendarItem::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  Update();
}

void TZyCalendarItem::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  Update();
}

void TZyCalendarItem::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  Update();
}

void TZyCalendarItem::Update() {
  if (calendar_) calendar_->DrawItem(this);
}

// --- Construction ------------------------------------------------------------------------

TZyCalendar::TZyCalendar(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  // A double click arrives as a second single click.
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetHeight(100);
  SetWidth(160);
  SetColor(clBlack);
  SetParentColor(false);
  Font()->SetName("Arial");
  Font()->SetSize(7);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  grid_ = ZyMakePart<TZyCalendarGrid>([this](TObject* sender) { GridModified(sender); });
  CreateObjects();
}

TZyCalendar::~TZyCalendar() {
  // Must happen in the body: each item's destructor takes itself off items_, which has to exist
  // still.
  Clear();
}

// --- Setters -----------------------------------------------------------------------------

void TZyCalendar::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyCalendar::SetRows(int value) {
  // The product is taken in 64 bits, as a large value would overflow int. With 5 columns, 13107
  // rows (65535 cells) pass and 13108 are refused.
  if (value < 1 || std::int64_t{value} * columns_ > kMaxCells) return;
  if (!ZyStore(rows_, value)) return;
  CreateObjects();
  Repaint();
}

void TZyCalendar::SetColumns(int value) {
  // Checked against the present row count, so the order of the two setters matters: from 5 x 5 to
  // 60000 rows of 1 column, the columns must shrink first, since 60000 x 5 is refused.
  if (value < 1 || std::int64_t{value} * rows_ > kMaxCells) return;
  if (!ZyStore(columns_, value)) return;
  CreateObjects();
  Repaint();
}

void TZyCalendar::SetGrid(const TZyCalendarGrid* value) {
  grid_->Assign(value);
}

void TZyCalendar::SetDrawStyle(TZyDrawStyle value) {
  if (value != TZyDrawStyle::dsOwnerDraw && value != TZyDrawStyle::dsNormal) return;
  ZySetProperty(*this, drawStyle_, value);
}

void TZyCalendar::SetAlignment(TZyGridAlignment value) {
  if (value < gaUpperLeft || value > gaCenter) return;
  if (!ZyStore(alignment_, value)) return;
  // The check above keeps the index inside the table. gaCenter, the last entry, gives 5, the value
  // format_ starts with.
  format_ = kFormats[value];
  Repaint();
}

void TZyCalendar::SetFirstIndex(int value) {
  if (!ZyStore(firstIndex_, value)) return;
  CreateObjects();
  Repaint();
}

void TZyCalendar::SetDigits(int value) {
  if (!ZyStore(digits_, value)) return;
  CreateObjects();
  Repaint();
}

void TZyCalendar::PaletteModified(TObject*) {
  Repaint();
}

void TZyCalendar::GridModified(TObject*) {
  Repaint();
}

std::string TZyCalendar::CaptionOf(int index) const {
  // FirstIndex + index in 64 bits, zero-padded to Digits digits after any
  // minus sign.
  const std::int64_t n = std::int64_t{firstIndex_} + index;
  // The sign is put back at the end: n = -3 with Digits 2 becomes "3", "03" and then "-03".
  std::string digits = std::to_string(n < 0 ? -n : n);
  const int want = std::min(digits_, kMaxDigits);
  // The size is compared as an int; unsigned, a negative Digits would turn into a huge width.
  if (static_cast<int>(digits.size()) < want) digits.insert(0, want - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

// Each delete shortens items_ through the item's destructor, which is what ends the loop.
void TZyCalendar::Clear() {
  while (!items_.empty()) delete items_.back();
}

void TZyCalendar::CreateObjects() {
  Clear();
  const int n = rows_ * columns_;
  items_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) new TZyCalendarItem(this);
  // The tracked index belonged to a freed cell; keeping it would make the next mouse move write
  // the old state into a new cell.
  tracked_ = -1;
}

// --- Geometry ----------------------------------------------------------------------------

TRect TZyCalendar::GetItemRect(int index) const {
  // With 5 columns and cells of 32 x 20, index 7 is column 2 of row 1, at (64, 20).
  return Bounds((index % columns_) * cellWidth_, (index / columns_) * cellHeight_, cellWidth_, cellHeight_);
}

int TZyCalendar::GetItemIndex(int x, int y) const {
  if (cellWidth_ <= 0 || cellHeight_ <= 0) return -1;
  // In a 160 pixel wide grid of 5 columns, x = 200 becomes 159 and so column 4.
  x = std::clamp(x, 0, cellWidth_ * columns_ - 1);
  y = std::clamp(y, 0, cellHeight_ * rows_ - 1);
  return (y / cellHeight_) * columns_ + x / cellWidth_;
}

// --- Paint -------------------------------------------------------------------------------

void TZyCalendar::Paint() {
  const int w = ClientWidth() / columns_, h = ClientHeight() / rows_;
  cellWidth_ = w;
  cellHeight_ = h;
  if (columns_ * w != ClientWidth() || rows_ * h != ClientHeight()) {
    // The calendar snaps to whole equal cells and the resize paints again;
    // a stored form is not snapped while its rows and columns are still
    // being read.
    if (IsLoading()) return;
    // A 163 pixel wide client area with 5 columns has cells of 32 and shrinks to 160, after which
    // the widths match and the next paint can go on to draw.
    SetBounds(Left(), Top(), columns_ * w, rows_ * h);
    // A size the constraints refuse brings no second paint: the cells are
    // drawn now, and the pixels beyond them show Color.
    if (columns_ * w == ClientWidth() && rows_ * h == ClientHeight()) return;
  }
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->Update();
}

void TZyCalendar::DrawItem(TZyCalendarItem* item) {
  // Without a parent there is no surface, and before the first paint no
  // cell size: the next paint shows the state.
  if (!item || !Parent() || cellWidth_ <= 0 || cellHeight_ <= 0) return;
  const int index = item->Index();
  TRect r = GetItemRect(index);
  TCanvas* canvas = Canvas();
  if (drawStyle_ == TZyDrawStyle::dsOwnerDraw) {
    // The handler draws the whole cell, frame included; without one the cell stays as it was.
    if (OnDraw) OnDraw(this, canvas, r, index);
    return;
  }
  const int width = grid_->Width();
  switch (grid_->Style()) {
    case gsRaised:
      DrawFrame3D(canvas, r, grid_->Highlight3D(), grid_->Shadow3D(), width);
      break;
    case gsLowered:
      DrawFrame3D(canvas, r, grid_->Shadow3D(), grid_->Highlight3D(), width);
      break;
    case gsSingle:
      // Each inner line is shared with the neighbour.
      if (index % columns_ != columns_ - 1) ++r.Right;
      // In a 5 x 5 grid indexes 0 to 19 reach one pixel into the row below; the last row, 20 to
      // 24, does not.
      if (index < GetCount() - columns_) ++r.Bottom;
      DrawFrame3D(canvas, r, grid_->Color(), grid_->Color(), width);
      break;
  }
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  if (!item->Visible()) {
    // A hidden cell keeps its frame and shows no caption.
    canvas->FillRect(r);
    return;
  }
  canvas->SetFont(Font());
  // Set after SetFont so that the palette, not the calendar's own font, decides the caption's
  // colour.
  canvas->Font()->SetColor(palette_->GetColors(item->Active() ? 1 : 0));
  DrawText(canvas, item->Caption(), r, format_ | DT_SINGLELINE | DT_EXPANDTABS);
}

// --- Input -------------------------------------------------------------------------------

void TZyCalendar::MouseMove(TShiftState shift, int x, int y) {
  if (trackMouse_) {
    const int i = GetItemIndex(x, y);
    if (i >= 0 && i < GetCount()) {
      if (i != tracked_) {
        // The cell left behind gets back the state it had before tracking, so one the application
        // lit stays lit.
        if (tracked_ >= 0 && tracked_ < GetCount()) items_[tracked_]->SetActive(trackedWasActive_);
        tracked_ = i;
        trackedWasActive_ = items_[i]->Active();
      }
      items_[i]->SetActive(true);
    }
  }
  TZyGraphicControl::MouseMove(shift, x, y);
}

void TZyCalendar::CMMouseLeave(TMessage& message) {
  TZyGraphicControl::CMMouseLeave(message);
  if (trackMouse_ && Enabled() && tracked_ >= 0 && tracked_ < GetCount()) {
    items_[tracked_]->SetActive(trackedWasActive_);
    // Makes the next move treat whichever cell it meets as newly entered and read its state
    // afresh.
    tracked_ = -1;
  }
}

}  // namespace zuvovez
