/*
 * Draws a grid of colour cells and turns clicks and keys into picks. Two indexes carry its state:
 * current_, where the keyboard is, and picked_, the framed cell or -1. Mouse and keyboard both go
 * through Pick, which moves the two together and fires OnPick; the public setters fire nothing, so
 * an owner can mark a colour from inside its OnPick handler without a loop. Painting and hit
 * testing share CellRect, so a click lands on the cell that is seen there.
 */
#include "zuvovez/host/stdctrls/ColorDialogGrid.h"

#include <algorithm>

#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

// --- Construction ------------------------------------------------------------------------

TColorDialogGrid::TColorDialogGrid(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  // Paint fills the whole client area, so nothing behind the grid needs drawing first. Without
  // double clicks, the second press of a quick pair counts as a plain press and picks too.
  style.Include(csOpaque);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetTabStop(true);
  SetBounds(0, 0, 208, 132);
}

TColorDialogGrid::~TColorDialogGrid() = default;

// --- Setters -----------------------------------------------------------------------------

void TColorDialogGrid::SetColors(const std::vector<TColor>& colors, int columns) {
  colors_ = colors;
  // CellRect and KeyDown divide by columns_, so it is kept at 1 or more.
  columns_ = std::max(1, columns);
  // An empty grid keeps current_ at 0; the inner max stops the upper bound from falling below the
  // lower one. A pick beyond the end is dropped, not moved to the last cell.
  current_ = std::clamp(current_, 0, std::max(0, Count() - 1));
  if (picked_ >= Count()) picked_ = -1;
  Invalidate();
}

TColor TColorDialogGrid::Cell(int index) const {
  return index >= 0 && index < Count() ? colors_[static_cast<std::size_t>(index)] : clNone;
}

void TColorDialogGrid::SetCell(int index, TColor color) {
  if (index < 0 || index >= Count() || colors_[static_cast<std::size_t>(index)] == color) return;
  colors_[static_cast<std::size_t>(index)] = color;
  Invalidate();
}

void TColorDialogGrid::SetCurrent(int index) {
  index = std::clamp(index, 0, std::max(0, Count() - 1));
  if (index == current_) return;
  current_ = index;
  Invalidate();
}

void TColorDialogGrid::SetPicked(int index) {
  // Unlike SetCurrent, an index outside the grid clears the pick instead of being clamped.
  if (index < -1 || index >= Count()) index = -1;
  if (index == picked_) return;
  picked_ = index;
  Invalidate();
}

void TColorDialogGrid::MarkColor(TColor color) {
  // Several cells may show the same colour, as the custom cells do while still white. Searching
  // from the start alone would move the frame from a clicked white cell 5 to cell 0.
  if (Cell(current_) == color) {
    SetPicked(current_);
    return;
  }
  const auto it = std::find(colors_.begin(), colors_.end(), color);
  SetPicked(it == colors_.end() ? -1 : static_cast<int>(it - colors_.begin()));
}

// --- Geometry ----------------------------------------------------------------------------

TRect TColorDialogGrid::CellRect(int index) const {
  const int rows = Rows();
  if (index < 0 || index >= Count() || rows == 0) return TRect();
  const int col = index % columns_;
  const int row = index / columns_;
  // Cells share the width and height evenly; the remainder goes to none.
  const int w = Width() / columns_;
  const int h = Height() / rows;
  // In a 208 x 132 grid of 48 cells and 8 columns, index 19 is column 3, row 2: (78, 44, 104, 66).
  return TRect(col * w, row * h, (col + 1) * w, (row + 1) * h);
}

int TColorDialogGrid::CellAt(TPoint p) const {
  for (int i = 0; i < Count(); ++i)
    if (PtInRect(CellRect(i), p)) return i;
  return -1;
}

// --- Paint -------------------------------------------------------------------------------

void TColorDialogGrid::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  for (int i = 0; i < Count(); ++i) {
    const TRect cell = CellRect(i);
    // The picked cell's black frame, two pixels wide, one inside the cell.
    if (i == picked_) {
      TRect frame(cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1);
      Frame3D(canvas, frame, clWindowText, clWindowText, 2);
    }
    // The inset of 3 leaves room for the frame: one free pixel and two of black.
    TRect swatch(cell.Left + 3, cell.Top + 3, cell.Right - 3, cell.Bottom - 3);
    // A cell 10 pixels or less in width or height gets no swatch, though its frame is still drawn.
    if (swatch.Width() <= 4 || swatch.Height() <= 4) continue;
    DrawSunkenEdge(canvas, swatch);
    canvas->Brush()->SetColor(colors_[static_cast<std::size_t>(i)]);
    canvas->FillRect(swatch);
  }
  if (Focused() && Count() > 0) DrawFocusRect(canvas, CellRect(current_));
}

// --- Input -------------------------------------------------------------------------------

void TColorDialogGrid::Pick(int index) {
  if (index < 0 || index >= Count()) return;
  SetCurrent(index);
  // Both indexes are set before the event, so the handler sees the new state. Picking the same
  // cell again still fires, which Space relies on.
  SetPicked(index);
  if (OnPick) {
    // The handler may replace OnPick or destroy the grid; the local copy keeps the running
    // function alive, and no member is used after the call.
    const TPickEvent handler = OnPick;
    handler(this, index);
  }
}

void TColorDialogGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Taking the focus and picking both run outside handlers that may destroy the grid, so self is
  // tested after each.
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    if (!self) return;
    const int cell = CellAt({x, y});
    if (cell >= 0) Pick(cell);
    if (!self) return;
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TColorDialogGrid::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  // The inherited call comes first, so a key it sets to 0 falls to the default case and moves
  // nothing.
  TCustomControl::KeyDown(key, shift);
  if (!self || Count() == 0) return;
  const int col = current_ % columns_;
  int target = -1;
  switch (key) {
    case VK_LEFT:
      if (col > 0) target = current_ - 1;
      break;
    case VK_RIGHT:
      // Arrows do not wrap to the next row, and the last row may be short. With 10 cells in 8
      // columns, Down goes from cell 1 to 9 but does nothing from cell 2.
      if (col + 1 < columns_ && current_ + 1 < Count()) target = current_ + 1;
      break;
    case VK_UP:
      if (current_ >= columns_) target = current_ - columns_;
      break;
    case VK_DOWN:
      if (current_ + columns_ < Count()) target = current_ + columns_;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = Count() - 1;
      break;
    case VK_SPACE:
      target = current_;
      break;
    default:
      return;
  }
  // Marks the key as used, even at an edge; keys not listed above have already returned unchanged.
  key = 0;
  // At an edge the arrow does nothing: the pick stays where it is.
  if (target >= 0) Pick(target);
}

void TColorDialogGrid::WMGetDlgCode(TMessage& message) {
  // Asks for the arrow keys, which would otherwise serve to move between the dialog's controls.
  message.Result = DLGC_WANTARROWS;
}

void TColorDialogGrid::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  // The focus rectangle depends on Focused(), so gaining or losing the focus needs a repaint.
  Invalidate();
}

void TColorDialogGrid::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  Invalidate();
}

}  // namespace zuvovez
