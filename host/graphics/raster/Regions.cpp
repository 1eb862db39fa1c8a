// Area rasterisation: rounded boxes (rectangles, ellipses, rounded
// rectangles) by rows, and polygons by scan lines with exact integer edge
// crossings.
#include <cmath>
#include <vector>

#include "zuvovez/host/graphics/raster/Paint.h"

namespace zuvovez::raster {

namespace {

using i128 = __int128;

// Boxes up to this size have exact 64-bit arithmetic for their rows.
constexpr i64 kSmallEllipse = 32768;

// The half width X of row ey of a small ellipse (w, h <= kSmallEllipse)
// filling the box (0, 0, w, h): the largest X of the parity of w - 1 with
// X^2 h^2 <= w^2 (h^2 - Y^2), Y = 2 ey - (h - 1); negative when there is
// none. A square root gives the start and integer steps make it exact.
i64 SmallEllipseHalfWidth(i64 w, i64 h, i64 Y) {
  const i64 parity = (w - 1) & 1;  // X = 2x - (w - 1) has the parity of w - 1
  const i64 K = w * w * (h * h - Y * Y), h2 = h * h;
  i64 X = static_cast<i64>(std::sqrt(static_cast<double>(K) / static_cast<double>(h2)));
  if (((X - parity) & 1) != 0) --X;
  while ((X + 2) * (X + 2) * h2 <= K) X += 2;
  while (X >= 0 && X * X * h2 > K) X -= 2;
  return X;
}

// Row ey of the ellipse filling the box (0, 0, w, h): the pixels whose
// centres lie inside the ellipse through the box's edges,
// ((2x - (w - 1)) / w)^2 + ((2y - (h - 1)) / h)^2 <= 1.
TRowSpan EllipseRow(i64 w, i64 h, i64 ey) {
  const i64 Y = 2 * ey - (h - 1);
  if (Y < -h || Y > h) return {};
  const i64 parity = (w - 1) & 1;
  i64 X;
  if (w <= kSmallEllipse && h <= kSmallEllipse) {
    // Small boxes, the common case, fit 64-bit arithmetic.
    X = SmallEllipseHalfWidth(w, h, Y);
  } else if (w <= (i64(1) << 30) && h <= (i64(1) << 30)) {
    const i128 K = i128(w) * w * (i128(h) * h - i128(Y) * Y);
    const i128 h2 = i128(h) * h;
    X = static_cast<i64>(std::floor(static_cast<double>(w) * std::sqrt(double(h) * h - double(Y) * Y) / h));
    if (((X - parity) & 1) != 0) --X;
    while (i128(X + 2) * (X + 2) * h2 <= K) X += 2;
    while (X >= 0 && i128(X) * X * h2 > K) X -= 2;
  } else {
    long double f = static_cast<long double>(w) *
                    std::sqrt(static_cast<long double>(h) * h - static_cast<long double>(Y) * Y) / h;
    X = static_cast<i64>(std::floor(f));
    if (((X - parity) & 1) != 0) --X;
  }
  if (X < 0) return {};
  return {(w - 1 - X) / 2, (w - 1 + X) / 2};
}

// The rows of a round box walked downwards. Consecutive rows of a corner
// differ in Y by 2, and the half width X changes monotonically within each
// half of the ellipse, so the next row's X is found from the last one by a
// few steps of 2 instead of a square root: over a whole corner the steps
// add up to its width. Row(y) equals box.Row(y) for any y; rows that do not
// follow the last one asked for, and boxes too large for exact 64-bit
// steps, are computed directly.
class TRoundBoxRows {
 public:
  explicit TRoundBoxRows(const TRoundBox& box) : box_(box) {
    w_ = box.R - box.L, h_ = box.B - box.T;
    cw_ = std::min(box.CW, w_), ch_ = std::min(box.CH, h_);
    stepped_ = cw_ <= kSmallEllipse && ch_ <= kSmallEllipse;
    // Only the stepped path needs the square; for huge boxes it would overflow.
    h2_ = stepped_ ? ch_ * ch_ : 0;
  }

  TRowSpan Row(i64 y) {
    const TRoundBox& b = box_;
    if (y < b.T || y >= b.B || b.L >= b.R) return {};
    if (cw_ <= 1 || ch_ <= 1) return {b.L, b.R - 1};
    const i64 ry = y - b.T;
    i64 ey;
    if (ry < ch_ / 2) {
      ey = ry;
    } else if (h_ - 1 - ry < ch_ / 2) {
      ey = ch_ - (h_ - ry);
    } else {
      return {b.L, b.R - 1};
    }
    if (!stepped_) return b.Row(y);
    const i64 Y = 2 * ey - (ch_ - 1);
    if (ey == lastEy_ + 1) {
      const i64 K = cw_ * cw_ * (h2_ - Y * Y);
      i64 X = x_;
      while ((X + 2) * (X + 2) * h2_ <= K) X += 2;
      while (X >= 0 && X * X * h2_ > K) X -= 2;
      x_ = X;
    } else if (ey != lastEy_) {
      x_ = SmallEllipseHalfWidth(cw_, ch_, Y);
    }
    lastEy_ = ey;
    if (x_ < 0) return {};
    return {b.L + (cw_ - 1 - x_) / 2, b.R - cw_ + (cw_ - 1 + x_) / 2};
  }

 private:
  TRoundBox box_;
  i64 w_ = 0, h_ = 0, cw_ = 0, ch_ = 0, h2_ = 0;
  bool stepped_ = false;
  i64 lastEy_ = -2;  // the corner row x_ belongs to; none at first
  i64 x_ = 0;
};

void FilteredSpan(i64 y, i64 a, i64 b, const TPixelFilter* filter, auto&& emit) {
  if (!filter) {
    emit(a, b + 1);
    return;
  }
  i64 run = -1;
  for (i64 x = a; x <= b; ++x) {
    if ((*filter)(x, y)) {
      if (run < 0) run = x;
    } else if (run >= 0) {
      emit(run, x);
      run = -1;
    }
  }
  if (run >= 0) emit(run, b + 1);
}

}  // namespace

TRowSpan TRoundBox::Row(i64 y) const {
  if (y < T || y >= B || L >= R) return {};
  const i64 w = R - L, h = B - T;
  const i64 cw = std::min(CW, w), ch = std::min(CH, h);
  if (cw <= 1 || ch <= 1) return {L, R - 1};
  const i64 ry = y - T;
  i64 ey;
  if (ry < ch / 2) {
    ey = ry;
  } else if (h - 1 - ry < ch / 2) {
    ey = ch - (h - ry);
  } else {
    return {L, R - 1};
  }
  TRowSpan e = EllipseRow(cw, ch, ey);
  if (e.Empty()) return {};
  return {L + e.A, R - cw + e.B};
}

void PaintShape(const TTarget& t, const TPenDraw& pen, bool drawRing, const TBrushFill& brush,
                const TRoundBox& outer, const TRoundBox* inner, const TPixelFilter* ringFilter,
                const TPixelFilter* fillFilter, TDirty& dirty) {
  if (t.Empty() || outer.L >= outer.R || outer.T >= outer.B) return;
  dirty.Add(outer.L, outer.T, outer.R, outer.B);
  const bool fill = brush.Kind != TBrushFill::kNone;
  drawRing = drawRing && !pen.None;
  if (!fill && !drawRing) return;
  const i64 y0 = std::max(outer.T, t.ClipT), y1 = std::min(outer.B, t.ClipB);
  auto ring = [&](i64 y, i64 a, i64 b) {
    if (!drawRing) return;
    a = std::max(a, t.ClipL), b = std::min(b, t.ClipR - 1);
    if (a > b) return;
    FilteredSpan(y, a, b, ringFilter, [&](i64 x0, i64 x1) { ApplySpan(t.Row(y) + x0, x1 - x0, pen.On); });
  };
  // A solid brush that copies its colour, the common case, fills each
  // interior span in place.
  const bool plainFill = !fillFilter && brush.Kind == TBrushFill::kSolid && brush.Solid.IsCopy();
  auto interior = [&](i64 y, i64 a, i64 b) {
    if (!fill) return;
    a = std::max(a, t.ClipL), b = std::min(b, t.ClipR - 1);
    if (a > b) return;
    if (plainFill) {
      FillPixels(t.Row(y) + a, b - a + 1, brush.Solid.Xor);
      return;
    }
    FilteredSpan(y, a, b, fillFilter, [&](i64 x0, i64 x1) { BrushSpan(t, brush, y, x0, x1); });
  };
  TRoundBoxRows outerRows(outer);
  TRoundBoxRows innerRows(inner ? *inner : outer);
  TRowSpan prev = outerRows.Row(y0 - 1), cur = outerRows.Row(y0);
  for (i64 y = y0; y < y1; ++y) {
    TRowSpan next = outerRows.Row(y + 1);
    if (!cur.Empty()) {
      TRowSpan in;
      if (inner) {
        in = innerRows.Row(y);
        in.A = std::max(in.A, cur.A), in.B = std::min(in.B, cur.B);
      } else if (!prev.Empty() && !next.Empty()) {
        in = {std::max({cur.A + 1, prev.A, next.A}), std::min({cur.B - 1, prev.B, next.B})};
      }
      if (in.Empty()) {
        ring(y, cur.A, cur.B);
      } else {
        ring(y, cur.A, in.A - 1);
        interior(y, in.A, in.B);
        ring(y, in.B + 1, cur.B);
      }
    }
    prev = cur;
    cur = next;
  }
}

void FillPolygon(const TTarget& t, const TBrushFill& brush, std::span<const TDevPoint> pts, TDirty& dirty) {
  if (t.Empty() || pts.size() < 3 || brush.Kind == TBrushFill::kNone) return;
  struct Edge {
    i64 YA, YB;  // rows YA <= y < YB
    i64 XA, XB;  // x at YA and at YB
    i64 C, S;    // ceil of the crossing on the current row, and c * D - N
    i64 Q, Rm;   // x advance per row: floor division of XB - XA by D
  };
  std::vector<Edge> edges;
  i64 minY = INT64_MAX, maxY = INT64_MIN, minX = INT64_MAX, maxX = INT64_MIN;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const TDevPoint& a = pts[i];
    const TDevPoint& b = pts[(i + 1) % pts.size()];
    minX = std::min({minX, a.X}), maxX = std::max({maxX, a.X});
    if (a.Y == b.Y) continue;
    Edge e{};
    if (a.Y < b.Y) {
      e.YA = a.Y, e.YB = b.Y, e.XA = a.X, e.XB = b.X;
    } else {
      e.YA = b.Y, e.YB = a.Y, e.XA = b.X, e.XB = a.X;
    }
    const i64 D = e.YB - e.YA;
    e.Q = FloorDiv<i64>(e.XB - e.XA, D);
    e.Rm = (e.XB - e.XA) - e.Q * D;
    edges.push_back(e);
    minY = std::min(minY, e.YA), maxY = std::max(maxY, e.YB);
  }
  if (edges.empty()) return;
  dirty.Add(minX, minY, maxX, maxY);
  const i64 y0 = std::max(minY, t.ClipT), y1 = std::min(maxY, t.ClipB);
  if (y0 >= y1) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.YA < b.YA; });
  auto start = [](Edge& e, i64 y) {
    const i64 D = e.YB - e.YA;
    const i128 N = i128(e.XA) * D + i128(y - e.YA) * (e.XB - e.XA);
    i128 c = N / D;
    if (N % D != 0 && N > 0) ++c;
    e.S = static_cast<i64>(c * D - N);
    // Crossings far outside the surface are clamped; they only bound spans.
    const i128 lim = i128(1) << 62;
    e.C = static_cast<i64>(c > lim ? lim : (c < -lim ? -lim : c));
  };
  std::vector<Edge*> active;
  std::vector<i64> xs;
  std::size_t nextEdge = 0;
  for (i64 y = y0; y < y1; ++y) {
    while (nextEdge < edges.size() && edges[nextEdge].YA <= y) {
      Edge& e = edges[nextEdge++];
      if (e.YB > y) {
        start(e, y);
        active.push_back(&e);
      }
    }
    xs.clear();
    for (std::size_t k = 0; k < active.size();) {
      Edge* e = active[k];
      if (e->YB <= y) {
        active[k] = active.back();
        active.pop_back();
        continue;
      }
      xs.push_back(e->C);
      // Advance to the next row.
      e->C += e->Q;
      e->S -= e->Rm;
      if (e->S < 0) {
        e->S += e->YB - e->YA;
        ++e->C;
      }
      ++k;
    }
    if (xs.size() > 2) {
      std::sort(xs.begin(), xs.end());
    } else if (xs.size() == 2 && xs[0] > xs[1]) {
      std::swap(xs[0], xs[1]);
    }
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      const i64 a = std::max(xs[k], t.ClipL), b = std::min(xs[k + 1], t.ClipR);
      if (a < b) BrushSpan(t, brush, y, a, b);
    }
  }
}

}  // namespace zuvovez::raster
