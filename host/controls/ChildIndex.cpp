/*
 * Sorts the children of a control into a grid of square cells, so that a query for a rectangle
 * reads a few cells instead of every child. Query rebuilds the grid when it is stale or the number
 * of children has changed. A child is known by its key, its position in the windowless list
 * continued by the windowed list, so sorted keys are in z-order. While the index stays valid, the
 * caller must pass the same lists in the same order.
 */
#include "zuvovez/host/controls/ChildIndex.h"

#include <algorithm>
#include <limits>

#include "zuvovez/host/controls/Control.h"

namespace zuvovez {

namespace {

// A child spanning more cells than this is kept in a list of its own: a
// backdrop panel would otherwise fill every cell of the grid.
constexpr std::int64_t kMaxCellsPerChild = 16;

}  // namespace

// Since hi is exclusive, the last pixel is hi - 1: with origin 0 and 64-pixel cells, 60 to 130
// gives cells 0 to 2. The clamp moves ranges outside the grid to a border cell, so a query may
// return a child that does not meet it. cells must be at least 1.
void TChildIndex::CellRange(int lo, int hi, int origin, int cells, int& first, int& last) const {
  const std::int64_t a = (std::int64_t(lo) - origin) >> cellShift_;
  const std::int64_t b = (std::int64_t(hi) - 1 - origin) >> cellShift_;
  first = static_cast<int>(std::clamp<std::int64_t>(a, 0, cells - 1));
  last = static_cast<int>(std::clamp<std::int64_t>(b, 0, cells - 1));
}

void TChildIndex::Build(const std::vector<TControl*>& windowless, const std::vector<TControl*>& windowed) {
  const std::size_t n = windowless.size() + windowed.size();
  auto child = [&](std::size_t k) {
    return k < windowless.size() ? windowless[k] : windowed[k - windowless.size()];
  };
  std::int64_t minX = std::numeric_limits<int>::max(), minY = minX, maxX = std::numeric_limits<int>::min(),
               maxY = maxX;
  for (std::size_t k = 0; k < n; ++k) {
    const TRect r = child(k)->BoundsRect();
    if (IsRectEmpty(r)) continue;
    minX = std::min<std::int64_t>(minX, r.Left);
    minY = std::min<std::int64_t>(minY, r.Top);
    maxX = std::max<std::int64_t>(maxX, r.Right);
    maxY = std::max<std::int64_t>(maxY, r.Bottom);
  }
  large_.clear();
  entries_.clear();
  // The size of mark_ also records how many children the index was built for; Query compares it.
  mark_.assign(n, 0);
  queryStamp_ = 0;
  valid_ = true;
  if (minX >= maxX) {  // no child covers a pixel
    columns_ = rows_ = 0;
    cellStart_.assign(1, 0);
    return;
  }
  // Cells of 64 pixels, doubled until the grid holds a few cells a child.
  const std::int64_t maxCells = std::max<std::int64_t>(4096, 4 * static_cast<std::int64_t>(n));
  // For 1000 children over 10000 by 10000 pixels the limit is 4096 cells: 64-pixel cells would
  // make 157 * 157 and 128-pixel cells 79 * 79, so the loop stops at 256 pixels with 40 * 40.
  cellShift_ = 6;
  auto cellsFor = [&](int shift) {
    return (((maxX - minX - 1) >> shift) + 1) * (((maxY - minY - 1) >> shift) + 1);
  };
  while (cellShift_ < 31 && cellsFor(cellShift_) > maxCells) ++cellShift_;
  originX_ = static_cast<int>(minX);
  originY_ = static_cast<int>(minY);
  columns_ = static_cast<int>(((maxX - minX - 1) >> cellShift_) + 1);
  rows_ = static_cast<int>(((maxY - minY - 1) >> cellShift_) + 1);
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  // Two passes: count the entries of each cell, then place them.
  auto forCells = [&](std::size_t k, auto&& visit) {
    const TRect r = child(k)->BoundsRect();
    if (IsRectEmpty(r)) return;
    int x0, x1, y0, y1;
    CellRange(r.Left, r.Right, originX_, columns_, x0, x1);
    CellRange(r.Top, r.Bottom, originY_, rows_, y0, y1);
    if (std::int64_t(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerChild) {
      visit(-1);
      return;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) visit(y * columns_ + x);
  };
  for (std::size_t k = 0; k < n; ++k)
    forCells(k, [&](int cell) {
      // Counting one slot further on lets the running sum turn counts into starts: counts 2, 0, 3
      // become 0, 2, 2, 5.
      if (cell >= 0) ++cellStart_[static_cast<std::size_t>(cell) + 1];
    });
  for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  entries_.resize(cellStart_.back());
  // A copy of the starts serves as the write positions, so cellStart_ itself stays intact.
  std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t k = 0; k < n; ++k)
    forCells(k, [&](int cell) {
      if (cell < 0)
        large_.push_back(static_cast<std::uint32_t>(k));
      else
        entries_[fill[static_cast<std::size_t>(cell)]++] = static_cast<std::uint32_t>(k);
    });
}

bool TChildIndex::Query(const std::vector<TControl*>& windowless, const std::vector<TControl*>& windowed,
                        const TRect& rect, std::vector<TControl*>& out) {
  const std::size_t n = windowless.size() + windowed.size();
  if (n < kMinChildren) return false;
  // A reordering or a move keeps the count, so only Invalidate can report it.
  if (!valid_ || mark_.size() != n) Build(windowless, windowed);
  out.clear();
  if (IsRectEmpty(rect)) return true;
  std::vector<std::uint32_t> keys(large_);
  if (columns_ > 0) {
    int x0, x1, y0, y1;
    CellRange(rect.Left, rect.Right, originX_, columns_, x0, x1);
    CellRange(rect.Top, rect.Bottom, originY_, rows_, y0, y1);
    // A rectangle over most of the grid gains nothing from the index.
    if (std::int64_t(x1 - x0 + 1) * (y1 - y0 + 1) * 4 > std::int64_t(columns_) * rows_) return false;
    // When the stamp wraps to 0, marks left by old queries could match again, so they are cleared.
    if (++queryStamp_ == 0) {
      std::fill(mark_.begin(), mark_.end(), 0);
      queryStamp_ = 1;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const std::size_t cell = static_cast<std::size_t>(y) * columns_ + x;
        for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
          const std::uint32_t k = entries_[i];
          // A child lying in several cells is listed in each of them, but taken once.
          if (mark_[k] == queryStamp_) continue;
          mark_[k] = queryStamp_;
          keys.push_back(k);
        }
      }
  }
  // Merges the large children and those from the cells back into z-order.
  std::sort(keys.begin(), keys.end());
  out.reserve(keys.size());
  for (std::uint32_t k : keys)
    out.push_back(k < windowless.size() ? windowless[k] : windowed[k - windowless.size()]);
  return true;
}

}  // namespace zuvovez
