// TChildIndex: where a windowed control's children lie, so that painting a
// damaged rectangle visits only the children that meet it instead of all
// of them. A panel of thousands of LEDs repaints one toggled LED in time
// that does not grow with the number of its siblings.
#pragma once

#include <cstdint>
#include <vector>

#include "zuvovez/host/core/Types.h"

namespace zuvovez {

class TControl;

class TChildIndex {
 public:
  // Below this many children a plain walk over the lists is as quick.
  static constexpr std::size_t kMinChildren = 48;

  // Marks the index stale: a child was added, removed, moved, resized or
  // changed its place in the z-order.
  void Invalidate() { valid_ = false; }

  // The children whose bounds may meet `rect` (in the parent's client
  // coordinates): windowless ones in z-order, then windowed ones in
  // z-order, as the two lists hold them. Returns false when the caller
  // should walk the lists itself (few children, or a rectangle so large
  // that the index would not save anything); `out` is then untouched.
  bool Query(const std::vector<TControl*>& windowless, const std::vector<TControl*>& windowed,
             const TRect& rect, std::vector<TControl*>& out);

 private:
  void Build(const std::vector<TControl*>& windowless, const std::vector<TControl*>& windowed);
  // The range of cells covering [lo, hi) on one axis, clamped to the grid.
  void CellRange(int lo, int hi, int origin, int cells, int& first, int& last) const;

  bool valid_ = false;
  int originX_ = 0, originY_ = 0;  // top left of the grid, client coordinates
  int cellShift_ = 6;              // cells are 1 << cellShift_ pixels square
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> cellStart_;  // per cell, its first entry in entries_; one more at the end
  std::vector<std::uint32_t> entries_;    // child keys (z-order positions) per cell
  std::vector<std::uint32_t> large_;      // children spanning too many cells, checked for every query
  std::vector<std::uint32_t> mark_;       // per child key, the query that last collected it
  std::uint32_t queryStamp_ = 0;
};

}  // namespace zuvovez
