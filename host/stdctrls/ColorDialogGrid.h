// TColorDialogGrid: the colour dialog's grid of swatches (the basic and the
// custom colours). Each cell shows its colour in a sunken edge; the picked
// cell has a black frame and, while the grid has the focus, the keyboard's
// cell a dotted focus rectangle. A click, the arrow keys, Home and End move
// to a cell and pick it; Space picks the keyboard's cell again.
#pragma once

#include <functional>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TColorDialogGrid : public TCustomControl {
 public:
  // The user picked a cell; index is the picked cell.
  using TPickEvent = std::function<void(TObject* sender, int index)>;

  explicit TColorDialogGrid(TComponent* owner);
  ~TColorDialogGrid() override;

  // --- Setters ------------------------------------------------------------------
  // The colours row by row, columns cells a row; the last row may be short.
  // The keyboard's cell and the pick move into the new range.
  void SetColors(const std::vector<TColor>& colors, int columns);
  int Count() const { return static_cast<int>(colors_.size()); }
  int Columns() const { return columns_; }
  int Rows() const { return columns_ > 0 ? (Count() + columns_ - 1) / columns_ : 0; }
  // The colour of a cell; clNone outside the grid.
  TColor Cell(int index) const;
  // Changes one cell's colour; an index outside the grid is ignored.
  void SetCell(int index, TColor color);
  // The cell the arrow keys move from; clamped to the grid.
  int Current() const { return current_; }
  void SetCurrent(int index);
  // The picked cell, or -1.
  int Picked() const { return picked_; }
  void SetPicked(int index);
  // Picks the cell showing color (the keyboard's cell when it does, else
  // the first that does), or none; for a colour chosen elsewhere.
  void MarkColor(TColor color);

  TPickEvent OnPick;

  // --- Geometry -----------------------------------------------------------------
  // A cell's rectangle: the grid's client area split evenly.
  TRect CellRect(int index) const;
  // The cell under a client point, or -1.
  int CellAt(TPoint p) const;

 protected:
  // --- Paint --------------------------------------------------------------------
  void Paint() override;

  // --- Input --------------------------------------------------------------------
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  // Moves the keyboard's cell there, picks it and fires OnPick.
  void Pick(int index);

 private:
  std::vector<TColor> colors_;
  int columns_ = 1;
  int current_ = 0;
  int picked_ = -1;
};

}  // namespace zuvovez
