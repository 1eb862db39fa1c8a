// TZyCalendar: a grid of numbered cells in the style of a month sheet: Rows
// x Columns cells captioned with consecutive numbers from FirstIndex, each
// lit (palette High) or dim (Low), framed by a grid line. The application
// lights cells, changes captions or draws cells itself (dsOwnerDraw); with
// TrackMouse the cell under the mouse lights up. There is no date
// arithmetic: numbering runs left to right, top to bottom.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

enum TZyGridStyle { gsRaised, gsLowered, gsSingle };
const TEnumInfo& ZyGridStyleInfo();
// Scoped: the framework's image lists have a dsNormal of their own.
enum class TZyDrawStyle { dsOwnerDraw, dsNormal };
const TEnumInfo& ZyDrawStyleInfo();
// Where a caption sits in its cell.
enum TZyGridAlignment { gaUpperLeft, gaUpperRight, gaBottomLeft, gaBottomRight, gaCenter };
const TEnumInfo& ZyGridAlignmentInfo();

// Draws cell index into rect on canvas (dsOwnerDraw).
using TOwnerDrawEvent = std::function<void(TObject* sender, TCanvas* canvas, TRect rect, int index)>;

// The grid-line settings of a calendar.
class TZyCalendarGrid : public TPersistent {
 public:
  TZyGridStyle Style() const { return style_; }
  void SetStyle(TZyGridStyle value);
  // The line colour of gsSingle.
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  // The light and dark edges of gsRaised and gsLowered.
  TColor Highlight3D() const { return highlight3D_; }
  void SetHighlight3D(TColor value);
  TColor Shadow3D() const { return shadow3D_; }
  void SetShadow3D(TColor value);
  // The frame width in pixels.
  int Width() const { return width_; }
  void SetWidth(int value);
  // Copies all five values from another grid and notifies once.
  void Assign(const TPersistent* source) override;

  // Set by the owning calendar.
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();

 private:
  template <typename T>
  void Store(T& field, T value);

  TZyGridStyle style_ = gsSingle;
  TColor color_ = clLime;
  TColor highlight3D_ = clBtnHighlight;
  TColor shadow3D_ = clBtnShadow;
  int width_ = 1;
};

class TZyCalendar;

// One cell. A change redraws the cell at once.
class TZyCalendarItem : public TObject {
 public:
  // Adds itself to the calendar's list and takes the number FirstIndex +
  // its index, with Digits digits, as its caption.
  explicit TZyCalendarItem(TZyCalendar* calendar);
  ~TZyCalendarItem() override;

  int Index() const { return index_; }
  TZyCalendar* Calendar() const { return calendar_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  bool Active() const { return active_; }
  void SetActive(bool value);
  // A hidden cell keeps its frame and shows no caption.
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // Draws the cell now, when the calendar has a surface.
  void Update();

 private:
  friend class TZyCalendar;
  int index_ = 0;
  TZyCalendar* calendar_ = nullptr;
  std::string caption_;
  bool active_ = false;
  bool visible_ = true;
};

class TZyCalendar : public TZyGraphicControl {
 public:
  // The most cells a calendar holds; larger grids are refused.
  static constexpr int kMaxCells = 65536;

  // --- Construction ---
  explicit TZyCalendar(TComponent* owner);
  ~TZyCalendar() override;

  // --- Setters ---
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // Rows, Columns, FirstIndex and Digits rebuild the cells: captions and
  // lit states set by the application are gone. Rows and Columns below 1,
  // or a grid of more than kMaxCells, are ignored.
  int Rows() const { return rows_; }
  void SetRows(int value);
  int Columns() const { return columns_; }
  void SetColumns(int value);
  TZyCalendarGrid* Grid() const { return grid_.get(); }
  void SetGrid(const TZyCalendarGrid* value);
  TZyDrawStyle DrawStyle() const { return drawStyle_; }
  void SetDrawStyle(TZyDrawStyle value);
  TZyGridAlignment Alignment() const { return alignment_; }
  void SetAlignment(TZyGridAlignment value);
  int FirstIndex() const { return firstIndex_; }
  void SetFirstIndex(int value);
  // Lights the cell under the mouse; a plain value.
  bool TrackMouse() const { return trackMouse_; }
  void SetTrackMouse(bool value) { trackMouse_ = value; }
  // The least number of digits of the captions; 0 and below pad nothing.
  int Digits() const { return digits_; }
  void SetDigits(int value);

  TOwnerDrawEvent OnDraw;

  int GetCount() const { return static_cast<int>(items_.size()); }
  // The cell at index (0 .. count - 1).
  TZyCalendarItem* GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  // Frees every cell, last first.
  virtual void Clear();

  // --- Geometry ---
  // The cell sizes of the last complete paint (0 before it).
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  TRect GetItemRect(int index) const;
  // The cell of a point, clamped into the grid; -1 while the cells have no
  // size (before the first paint, or on a control too small for them).
  int GetItemIndex(int x, int y) const;

 protected:
  void CreateObjects();

  // --- Paint ---
  void Paint() override;
  void DrawItem(TZyCalendarItem* item);

  // --- Input ---
  void MouseMove(TShiftState shift, int x, int y) override;
  void CMMouseLeave(TMessage& message) override;

 private:
  friend class TZyCalendarItem;
  void PaletteModified(TObject* sender);
  void GridModified(TObject* sender);
  std::string CaptionOf(int index) const;

  std::unique_ptr<TZyPalette> palette_;
  int rows_ = 5;
  int columns_ = 5;
  std::unique_ptr<TZyCalendarGrid> grid_;
  TZyDrawStyle drawStyle_ = TZyDrawStyle::dsNormal;
  TZyGridAlignment alignment_ = gaCenter;
  unsigned format_ = 5;
  int firstIndex_ = 1;
  bool trackMouse_ = false;
  int digits_ = 1;

  // Owned; each item removes itself when freed.
  std::vector<TZyCalendarItem*> items_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  // The cell lit by tracking and its own state before.
  int tracked_ = -1;
  bool trackedWasActive_ = false;
};

}  // namespace zuvovez
