// Line rasterisation.
//
// One-pixel lines follow the classic integer line algorithm: the major axis
// advances one pixel per step and the minor coordinate is the one nearest to
// the ideal line. An exact tie (the ideal line passes half-way between two
// pixels) goes to the smaller minor coordinate: up for mostly horizontal
// lines, left for mostly vertical ones, whichever way the line is drawn, so
// a line and its reverse cover the same pixels apart from the end points.
// The end point itself is never drawn. Clipping computes the first and last
// visible step directly, so the pixels inside the clip are exactly those of
// the unclipped line.
#include <cmath>
#include <vector>

#include "zuvovez/host/graphics/raster/Paint.h"

namespace zuvovez::raster {

namespace {

using i128 = __int128;

i128 CeilDiv128(i128 n, i128 d) {  // d > 0
  i128 q = n / d;
  if (n % d != 0 && n > 0) ++q;
  return q;
}

struct CopyKernel {
  TPixel X;
  void operator()(TPixel* p, i64) const { *p = X; }
};
struct RopKernel {
  TAndXor Op;
  void operator()(TPixel* p, i64) const { *p = Op.Apply(*p); }
};
struct DashKernel {
  const TPenDraw* Pen;
  i64 Phase;
  void operator()(TPixel* p, i64 i) const {
    if (Pen->Dash[(Phase + i) % Pen->Period]) {
      *p = Pen->On.Apply(*p);
    } else if (Pen->GapsOpaque) {
      *p = Pen->Gap.Apply(*p);
    }
  }
};

template <typename K>
void RunLine(TPixel* p, i64 i, i64 end, i64 majorStep, i64 minorStep, i64 r, i64 twoMinor, i64 twoMajor,
             K kernel) {
  for (; i < end; ++i) {
    kernel(p, i);
    p += majorStep;
    r += twoMinor;
    if (r >= twoMajor) {
      r -= twoMajor;
      p += minorStep;
    }
  }
}

}  // namespace

void ThinLine(const TTarget& t, const TPenDraw& pen, i64 x0, i64 y0, i64 x1, i64 y1, i64& dashPos,
              TDirty& dirty) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const i64 n = std::max(adx, ady);
  if (n == 0) return;
  const i64 phase = dashPos;
  dashPos = pen.Period ? (dashPos + n) % pen.Period : 0;
  if (pen.None || t.Empty()) return;
  dirty.Add(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);

  // Straight lines of a solid pen go through the span loops.
  if (pen.Period == 0 && dy == 0) {
    i64 a = dx > 0 ? x0 : x1 + 1, b = dx > 0 ? x1 : x0 + 1;
    ClippedSpan(t, pen.On, y0, a, b);
    return;
  }
  if (pen.Period == 0 && dx == 0) {
    if (x0 < t.ClipL || x0 >= t.ClipR) return;
    i64 a = dy > 0 ? y0 : y1 + 1, b = dy > 0 ? y1 : y0 + 1;
    a = std::max(a, t.ClipT);
    b = std::min(b, t.ClipB);
    if (b > a) ApplyColumn(t.Row(a) + x0, b - a, t.Stride, pen.On);
    return;
  }

  const bool xMajor = adx >= ady;
  const i64 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const i64 sMaj = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const i64 sMin = (xMajor ? dy : dx) > 0 ? 1 : -1;
  const i64 nMin = xMajor ? ady : adx;
  const i64 cLo = xMajor ? t.ClipL : t.ClipT, cHi = xMajor ? t.ClipR : t.ClipB;
  const i64 mLoClip = xMajor ? t.ClipT : t.ClipL, mHiClip = xMajor ? t.ClipB : t.ClipR;
  // Ties go to the smaller minor coordinate.
  const i64 tie = sMin > 0 ? 1 : 0;

  // Steps visible along the major axis.
  i64 ia, ib;
  if (sMaj > 0) {
    ia = cLo - major0, ib = cHi - major0;
  } else {
    ia = major0 - cHi + 1, ib = major0 - cLo + 1;
  }
  ia = std::max<i64>(ia, 0);
  ib = std::min(ib, n);
  if (ia >= ib) return;
  // Steps whose minor offset m lies inside the clip; m(i) does not decrease.
  i64 mlo, mhi;
  if (sMin > 0) {
    mlo = mLoClip - minor0, mhi = mHiClip - 1 - minor0;
  } else {
    mlo = minor0 - mHiClip + 1, mhi = minor0 - mLoClip;
  }
  if (nMin == 0) {
    if (mlo > 0 || mhi < 0) return;
  } else {
    // m(i) = floor((2 i nMin + n - tie) / 2n); the first i with m(i) >= M.
    auto first = [&](i128 M) { return CeilDiv128(2 * i128(n) * M - n + tie, 2 * i128(nMin)); };
    i128 fa = first(mlo), fb = first(i128(mhi) + 1);
    if (fa > ia) ia = fa > ib ? ib : static_cast<i64>(fa);
    if (fb < ib) ib = fb < ia ? ia : static_cast<i64>(fb);
    if (ia >= ib) return;
  }
  const i128 num = 2 * i128(ia) * nMin + n - tie;
  const i64 m = static_cast<i64>(num / (2 * i128(n)));
  const i64 r = static_cast<i64>(num % (2 * i128(n)));
  const i64 px = xMajor ? x0 + sMaj * ia : x0 + sMin * m;
  const i64 py = xMajor ? y0 + sMin * m : y0 + sMaj * ia;
  TPixel* p = t.Row(py) + px;
  const i64 majorStep = xMajor ? sMaj : sMaj * t.Stride;
  const i64 minorStep = xMajor ? sMin * t.Stride : sMin;
  if (pen.Period) {
    RunLine(p, ia, ib, majorStep, minorStep, r, 2 * nMin, 2 * n, DashKernel{&pen, phase});
  } else if (pen.On.IsCopy()) {
    RunLine(p, ia, ib, majorStep, minorStep, r, 2 * nMin, 2 * n, CopyKernel{pen.On.Xor});
  } else {
    RunLine(p, ia, ib, majorStep, minorStep, r, 2 * nMin, 2 * n, RopKernel{pen.On});
  }
}

namespace {

// The open interval of x on row py whose points lie closer than r to the
// segment a-b; false when there is none.
bool CapsuleRow(double ax, double ay, double bx, double by, double r, double py, double& lo, double& hi) {
  lo = INFINITY;
  hi = -INFINITY;
  auto disc = [&](double cx, double cy) {
    double e = py - cy;
    if (e * e < r * r) {
      double h = std::sqrt(r * r - e * e);
      lo = std::min(lo, cx - h);
      hi = std::max(hi, cx + h);
    }
  };
  disc(ax, ay);
  disc(bx, by);
  double vx = bx - ax, vy = by - ay, len = std::hypot(vx, vy);
  if (len > 0) {
    double ux = vx / len, uy = vy / len, e = py - ay;
    double blo = -INFINITY, bhi = INFINITY;  // in X = x - ax
    if (uy != 0) {
      double c1 = (e * ux - r) / uy, c2 = (e * ux + r) / uy;
      blo = std::max(blo, std::min(c1, c2));
      bhi = std::min(bhi, std::max(c1, c2));
    } else if (!(std::fabs(e * ux) < r)) {
      bhi = -INFINITY;
    }
    if (ux != 0) {
      double p1 = -e * uy / ux, p2 = (len - e * uy) / ux;
      blo = std::max(blo, std::min(p1, p2));
      bhi = std::min(bhi, std::max(p1, p2));
    } else if (e * uy < 0 || e * uy > len) {
      bhi = -INFINITY;
    }
    if (blo < bhi) {
      lo = std::min(lo, ax + blo);
      hi = std::max(hi, ax + bhi);
    }
  }
  return lo < hi;
}

}  // namespace

void WideLine(const TTarget& t, const TPenDraw& pen, std::span<const TDevPoint> pts, bool closed,
              TDirty& dirty) {
  if (pen.None || pts.empty() || t.Empty()) return;
  const double r = pen.Width / 2.0;
  // An even width has no centre pixel; the path moves half a pixel up and
  // left so that the pen covers exactly Width rows of a horizontal line.
  const double shift = pen.Width % 2 == 0 ? -0.5 : 0.0;
  struct Seg {
    double ax, ay, bx, by;
  };
  std::vector<Seg> segs;
  const std::size_t count = pts.size();
  const std::size_t nseg = count == 1 ? 1 : (closed ? count : count - 1);
  i64 minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
  for (std::size_t i = 0; i < nseg; ++i) {
    const TDevPoint& a = pts[i];
    const TDevPoint& b = pts[count == 1 ? 0 : (i + 1) % count];
    segs.push_back({a.X + shift, a.Y + shift, b.X + shift, b.Y + shift});
  }
  for (const TDevPoint& p : pts) {
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
  const i64 reach = pen.Width / 2 + 1;
  dirty.Add(minX - reach, minY - reach, maxX + reach + 1, maxY + reach + 1);
  const i64 y0 = std::max(minY - reach, t.ClipT), y1 = std::min(maxY + reach + 1, t.ClipB);
  std::vector<std::pair<i64, i64>> spans;
  for (i64 y = y0; y < y1; ++y) {
    spans.clear();
    for (const Seg& s : segs) {
      double lo, hi;
      if (!CapsuleRow(s.ax, s.ay, s.bx, s.by, r, static_cast<double>(y), lo, hi)) continue;
      // Pixels whose centre lies strictly inside the interval.
      double first = std::floor(lo) + 1, last = std::ceil(hi) - 1;
      first = std::max(first, static_cast<double>(t.ClipL));
      last = std::min(last, static_cast<double>(t.ClipR - 1));
      if (first <= last) spans.emplace_back(static_cast<i64>(first), static_cast<i64>(last));
    }
    if (spans.empty()) continue;
    std::sort(spans.begin(), spans.end());
    i64 a = spans[0].first, b = spans[0].second;
    for (std::size_t k = 1; k < spans.size(); ++k) {
      if (spans[k].first <= b + 1) {
        b = std::max(b, spans[k].second);
      } else {
        ApplySpan(t.Row(y) + a, b - a + 1, pen.On);
        a = spans[k].first, b = spans[k].second;
      }
    }
    ApplySpan(t.Row(y) + a, b - a + 1, pen.On);
  }
}

}  // namespace zuvovez::raster
