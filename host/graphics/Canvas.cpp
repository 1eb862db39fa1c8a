/*
 * Draws lines, shapes, fills and bitmap copies on the surface bound to a canvas. A drawing call
 * typically gets a TTarget from raster::MakeTarget, moves its logical coordinates by the origin,
 * builds pen and brush descriptions, lets the raster routines paint within the clip and reports
 * the touched rectangle through Notify. Box shapes get their outline and interior from
 * MakeShapeBoxes, and arcs, pies and chords also share DrawArcShape. Bind sets the surface, origin
 * and clip that later calls work with, and the pen, brush and font belong to the canvas.
 */
#include "zuvovez/host/graphics/Canvas.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/raster/Paint.h"

namespace zuvovez {

using raster::i64;
using raster::TDevPoint;
using raster::TDirty;
using raster::TRoundBox;
using raster::TTarget;

namespace {

// r is in device coordinates, with the origin already added. Empty rectangles are not reported.
void Notify(TCanvas& canvas, const TRect& r) {
  if (canvas.OnDraw && !IsRectEmpty(r)) canvas.OnDraw(r);
}

TRect Intersect(const TRect& a, const TRect& b) {
  TRect r;
  IntersectRect(r, a, b);
  return r;
}

// Normalised box of two corners in device coordinates.
struct Box {
  // R and B are exclusive: a box from 2 to 5 covers the pixels 2, 3 and 4.
  i64 L, T, R, B;
};
// Accepts the corners in any order and widens them to 64 bits before adding the origin.
Box DeviceBox(const TTarget& t, int x1, int y1, int x2, int y2) {
  i64 l = std::min(x1, x2), r = std::max(x1, x2), tp = std::min(y1, y2), b = std::max(y1, y2);
  return {l + t.OX, tp + t.OY, r + t.OX, b + t.OY};
}

// MakeShapeBoxes recognises this value by equality, so it has to be passed on unaltered.
constexpr i64 kEllipse = INT64_MAX / 4;  // a corner size that makes a round box an ellipse

// The outline ring and interior of a box shape for the pen: a one-pixel pen
// outlines the box's own boundary pixels; a wider pen is centred on that
// boundary (psInsideFrame: kept inside the box); without a pen the interior
// is one pixel smaller at the right and bottom, as the classic interface
// draws it.
struct ShapeBoxes {
  TRoundBox Outer;
  TRoundBox InnerBox;
  bool HasInner = false;
  bool Ring = true;
};
// cw and ch are the corner sizes: 0 for square corners, kEllipse for an ellipse. Callers pass
// InnerBox on only when HasInner is set, and Ring is false just for a clear pen.
ShapeBoxes MakeShapeBoxes(const Box& b, i64 cw, i64 ch, const TPen& pen) {
  ShapeBoxes s;
  // A pen width of 0 counts as one pixel.
  const i64 p = std::max(pen.Width(), 1);
  if (pen.Style() == psClear) {
    s.Outer = {b.L, b.T, b.R - 1, b.B - 1, cw, ch};
    s.InnerBox = s.Outer;
    s.HasInner = true;
    s.Ring = false;
    return s;
  }
  if (p == 1) {
    s.Outer = {b.L, b.T, b.R, b.B, cw, ch};
    return s;
  }
  // The pen width is split around the boundary, with lo + hi = p - 1. For p = 4 and a box from 10
  // to 20, lo is 2 and hi is 1, so Outer runs from 8 to 21 and InnerBox from 12 to 17.
  i64 lo = p / 2, hi = (p - 1) / 2;
  // With no outward part, Outer equals the box and the whole width goes inwards: InnerBox is 14 to
  // 16 in the same example.
  if (pen.Style() == psInsideFrame) lo = hi = 0;
  s.Outer = {b.L - lo,
             b.T - lo,
             b.R + hi,
             b.B + hi,
             cw == kEllipse ? kEllipse : cw + lo + hi,
             ch == kEllipse ? kEllipse : ch + lo + hi};
  // The corners shrink with the box: a corner size of 10 with p = 4 is 13 outside and 5 inside. A
  // corner smaller than the pen would go negative, so it is held at 0 and becomes square.
  s.InnerBox = {s.Outer.L + p,
                s.Outer.T + p,
                s.Outer.R - p,
                s.Outer.B - p,
                cw == kEllipse ? kEllipse : std::max<i64>(cw + lo + hi - 2 * p, 0),
                ch == kEllipse ? kEllipse : std::max<i64>(ch + lo + hi - 2 * p, 0)};
  s.HasInner = true;
  return s;
}

// Angles of pies, chords and arcs are measured counter-clockwise on the
// screen (y grows downwards) around the centre of the bounding box.
struct ArcGeometry {
  // Start and Span are in radians, with Span from 0 up to but not including a full turn; Full
  // marks the case where both directions coincide.
  double CX, CY, Start, Span;
  bool Full;
  TDevPoint PStart, PEnd, Centre;
};
// dy is negated because y grows downwards: a point straight above the centre gives +pi/2.
double ScreenAngle(double dx, double dy) {
  return std::atan2(-dy, dx);
}
// fmod keeps the sign of its argument, so negative results get one more turn: -pi/2 becomes 3pi/2.
double Normalize(double a) {
  const double twoPi = 2 * std::numbers::pi;
  a = std::fmod(a, twoPi);
  return a < 0 ? a + twoPi : a;
}
// The points (x3, y3) and (x4, y4) need not lie on the ellipse. Only their direction from the
// centre counts, and onEllipse finds where that direction meets the outline.
ArcGeometry MakeArc(const Box& b, i64 x3, i64 y3, i64 x4, i64 y4) {
  ArcGeometry g;
  // The centre lies between the first and last covered pixels: a box from 0 to 10 covers 0 to 9
  // and has its centre at 4.5.
  g.CX = (b.L + b.R - 1) / 2.0;
  g.CY = (b.T + b.B - 1) / 2.0;
  g.Start = ScreenAngle(x3 - g.CX, y3 - g.CY);
  const double end = ScreenAngle(x4 - g.CX, y4 - g.CY);
  g.Span = Normalize(end - g.Start);
  // Two equal directions mean the whole ellipse, not an empty arc.
  g.Full = g.Span == 0;
  const double a = (b.R - b.L - 1) / 2.0, bb = (b.B - b.T - 1) / 2.0;
  auto onEllipse = [&](double angle) {
    const double dx = std::cos(angle), dy = -std::sin(angle);
    double k = 0;
    // k stretches the unit direction until it meets the ellipse: with a = 4.5 and angle 0 it is
    // 4.5, which from a centre of 4.5 lands on pixel 9. A box one pixel wide or high leaves k at
    // 0, which avoids dividing by zero and puts both ends on the centre.
    if (a > 0 && bb > 0) k = 1 / std::sqrt(dx * dx / (a * a) + dy * dy / (bb * bb));
    return TDevPoint{Round(g.CX + dx * k), Round(g.CY + dy * k)};
  };
  g.PStart = onEllipse(g.Start);
  g.PEnd = onEllipse(end);
  g.Centre = {Round(g.CX), Round(g.CY)};
  return g;
}
struct SectorFilter : raster::TPixelFilter {
  const ArcGeometry* G;
  // Keeps only the pointer, so the geometry must outlive the filter.
  explicit SectorFilter(const ArcGeometry* g) : G(g) {}
  bool operator()(i64 x, i64 y) const override {
    if (G->Full) return true;
    // Measuring from Start makes sectors across angle 0 work: with a start of 350 degrees and a
    // span of 20, a pixel at 5 degrees measures 15 and is inside. The small tolerance keeps pixels
    // on the end ray that rounding would push out.
    return Normalize(ScreenAngle(x - G->CX, y - G->CY) - G->Start) <= G->Span + 1e-12;
  }
};
// The side of the chord line that the arc lies on.
struct ChordFilter : raster::TPixelFilter {
  double AX, AY, BX, BY, Side;
  explicit ChordFilter(const ArcGeometry& g) {
    AX = static_cast<double>(g.PStart.X), AY = static_cast<double>(g.PStart.Y);
    BX = static_cast<double>(g.PEnd.X), BY = static_cast<double>(g.PEnd.Y);
    const double mid = g.Start + g.Span / 2;
    // Tests a point far out in the direction of the middle of the arc; the sign of its cross
    // product marks the side to keep.
    Side = Cross(g.CX + 1e6 * std::cos(mid), g.CY - 1e6 * std::sin(mid));
    // A full ellipse, or two ends rounded to the same pixel, gives no usable line. Side 0 then
    // accepts every pixel.
    if (g.Full || (AX == BX && AY == BY)) Side = 0;
  }
  double Cross(double x, double y) const { return (BX - AX) * (y - AY) - (BY - AY) * (x - AX); }
  bool operator()(i64 x, i64 y) const override {
    if (Side == 0) return true;
    const double c = Cross(static_cast<double>(x), static_cast<double>(y));
    // Pixels exactly on the chord line are accepted for either sign.
    return Side > 0 ? c >= 0 : c <= 0;
  }
};

}  // namespace

TCanvas::TCanvas()
    : pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()), font_(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

// Assigns into the canvas's own pen rather than adopting the pointer, so ownership of value stays
// with the caller.
void TCanvas::SetPen(const TPen* value) {
  pen_->Assign(value);
}
void TCanvas::SetBrush(const TBrush* value) {
  brush_->Assign(value);
}
void TCanvas::SetFont(const TFont* value) {
  font_->Assign(value);
}

TColor TCanvas::Pixel(int x, int y) const {
  const TTarget t = raster::MakeTarget(*this);
  const i64 dx = x + t.OX, dy = y + t.OY;
  // The test is against the clip, so a pixel that exists on the surface but lies outside the clip
  // also reads as -1.
  if (dx < t.ClipL || dx >= t.ClipR || dy < t.ClipT || dy >= t.ClipB) return -1;
  return PixelToColor(t.Row(dy)[dx] & raster::kRgbMask);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  const TTarget t = raster::MakeTarget(*this);
  const i64 dx = x + t.OX, dy = y + t.OY;
  if (dx < t.ClipL || dx >= t.ClipR || dy < t.ClipT || dy >= t.ClipB) return;
  // Stores the colour directly; the pen mode plays no part.
  t.Row(dy)[dx] = raster::DevicePixel(t, color);
  Notify(*this, Bounds(static_cast<int>(dx), static_cast<int>(dy), 1, 1));
}

void TCanvas::MoveTo(int x, int y) {
  penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  const TPoint from = penPos_;
  // The position moves before anything else, so it advances even when the line is clipped away or
  // the pen is clear.
  penPos_ = {x, y};
  const TPenStyle style = pen_->Style();
  // Dashed styles are recognised by the range psDash to psDashDotDot, so this depends on the order
  // of the enumeration. A line of zero length is left to Polyline.
  if (from.Y == y && from.X != x && pen_->Width() <= 1 && style != psClear &&
      (style < psDash || style > psDashDotDot)) {
    // A horizontal line of a solid one-pixel pen is one span: the same
    // pixels and the same touched rectangle as the general path below, but
    // without building the dash pattern.
    const TTarget t = raster::MakeTarget(*this);
    if (t.Empty()) return;
    const i64 x0 = i64(from.X) + t.OX, x1 = i64(x) + t.OX, dy = i64(y) + t.OY;
    // The start pixel is painted and the end pixel is not, in either direction: 2 to 6 covers 2 to
    // 5, and 6 to 2 covers 3 to 6. a and b are that range, half-open and cut to the clip.
    const i64 a = std::max(x0 < x1 ? x0 : x1 + 1, t.ClipL), b = std::min(x0 < x1 ? x1 : x0 + 1, t.ClipR);
    if (dy >= t.ClipT && dy < t.ClipB && a < b) {
      const TPixel p = raster::FastDevicePixel(t, pen_->Color());
      // Copy mode can overwrite the pixels; the other modes combine with what is there through an
      // AND and an XOR value.
      if (pen_->Mode() == pmCopy) {
        raster::FillPixels(t.Row(dy) + a, b - a, p);
      } else {
        raster::ApplySpan(t.Row(dy) + a, b - a, raster::MakeAndXor(pen_->Mode(), p));
      }
    }
    if (OnDraw) {
      TDirty dirty;
      // The reported span includes the unpainted end pixel: 2 to 6 reports 2 up to but not
      // including 7.
      dirty.Add(std::min(x0, x1), dy, std::max(x0, x1) + 1, dy + 1);
      Notify(*this, dirty.Clipped(t));
    }
    return;
  }
  const TPoint pts[2] = {from, {x, y}};
  Polyline(pts);
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  const TTarget t = raster::MakeTarget(*this);
  const TPenStyle style = pen_->Style();
  if (pen_->Width() <= 1 && style != psClear && (style < psDash || style > psDashDotDot)) {
    // A solid one-pixel pen: the frames and ticks of the components are
    // horizontal and vertical segments, drawn here as spans and columns
    // without realising the whole pen (dash pattern, gap colour). Slanted
    // segments take the general line. Pixels and touched rectangle are
    // those of ThinLine.
    if (t.Empty()) return;
    // The pen colour and mode are the same for all segments, so they are resolved once.
    const raster::TAndXor op = raster::MakeAndXor(pen_->Mode(), raster::FastDevicePixel(t, pen_->Color()));
    TDirty dirty;
    // The whole pen (dash pattern, gap colour) only for a slanted segment.
    std::optional<raster::TPenDraw> pen;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const i64 x0 = points[i].X + t.OX, y0 = points[i].Y + t.OY;
      const i64 x1 = points[i + 1].X + t.OX, y1 = points[i + 1].Y + t.OY;
      if (y0 == y1) {
        if (x0 == x1) continue;
        dirty.Add(std::min(x0, x1), y0, std::max(x0, x1) + 1, y0 + 1);
        // Leaving out the end of each segment means a joint is painted once, by the segment that
        // starts there. Painting it twice would show in modes that combine with the destination,
        // such as XOR.
        raster::ClippedSpan(t, op, y0, x0 < x1 ? x0 : x1 + 1, x0 < x1 ? x1 : x0 + 1);
      } else if (x0 == x1) {
        dirty.Add(x0, std::min(y0, y1), x0 + 1, std::max(y0, y1) + 1);
        // The rectangle is added before this test; Clipped trims it later, so a segment outside
        // the clip adds nothing to the report.
        if (x0 < t.ClipL || x0 >= t.ClipR) continue;
        const i64 a = std::max(y0 < y1 ? y0 : y1 + 1, t.ClipT), b = std::min(y0 < y1 ? y1 : y0 + 1, t.ClipB);
        // Starts at the first visible row and steps by the surface stride.
        if (b > a) raster::ApplyColumn(t.Row(a) + x0, b - a, t.Stride, op);
      } else {
        if (!pen) pen = raster::MakePenDraw(t, *this);
        i64 dash = 0;
        raster::ThinLine(t, *pen, x0, y0, x1, y1, dash, dirty);
      }
    }
    if (OnDraw) Notify(*this, dirty.Clipped(t));
    return;
  }
  const raster::TPenDraw pen = raster::MakePenDraw(t, *this);
  if (pen.None || t.Empty()) return;
  TDirty dirty;
  if (pen.Width == 1) {
    // One dash position is shared by all segments, so the pattern carries on round the vertices
    // instead of restarting.
    i64 dash = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      raster::ThinLine(t, pen, points[i].X + t.OX, points[i].Y + t.OY, points[i + 1].X + t.OX,
                       points[i + 1].Y + t.OY, dash, dirty);
    }
  } else {
    std::vector<TDevPoint> dev(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) dev[i] = {points[i].X + t.OX, points[i].Y + t.OY};
    // A wide pen needs the whole path in one call; false marks it as open, where Polygon passes
    // true.
    raster::WideLine(t, pen, dev, false, dirty);
  }
  Notify(*this, dirty.Clipped(t));
}

// Uses the brush and never the pen: the mode is pmCopy whatever the pen mode is.
void TCanvas::FillRect(const TRect& r) {
  const TTarget t = raster::MakeTarget(*this);
  const i64 x0 = std::max<i64>(r.Left + t.OX, t.ClipL), x1 = std::min<i64>(r.Right + t.OX, t.ClipR);
  const i64 y0 = std::max<i64>(r.Top + t.OY, t.ClipT), y1 = std::min<i64>(r.Bottom + t.OY, t.ClipB);
  // Also ends the call for empty or inverted rectangles.
  if (x0 >= x1 || y0 >= y1) return;
  if (brush_->Style() == bsSolid && !brush_->Bitmap()) {
    // The common case, kept free of the pattern machinery.
    raster::FillRows(t.Row(y0) + x0, t.Stride, x1 - x0, y1 - y0, raster::FastDevicePixel(t, brush_->Color()));
  } else {
    const raster::TBrushFill b = raster::MakeBrushFill(t, *this, pmCopy);
    if (b.Kind == raster::TBrushFill::kNone) return;
    raster::BrushRect(t, b, x0, y0, x1, y1);
  }
  // The corners are already cut to the clip, so they are reported as they stand.
  if (OnDraw) Notify(*this, TRect(int(x0), int(y0), int(x1), int(y1)));
}

// Draws a border one pixel wide with the brush. The horizontal edges own the corners, and the
// vertical ones run from tp + 1 to bt - 2.
void TCanvas::FrameRect(const TRect& r) {
  if (IsRectEmpty(r)) return;
  const TTarget t = raster::MakeTarget(*this);
  const raster::TBrushFill b = raster::MakeBrushFill(t, *this, pmCopy);
  if (b.Kind == raster::TBrushFill::kNone || t.Empty()) return;
  const i64 l = r.Left + t.OX, tp = r.Top + t.OY, rt = r.Right + t.OX, bt = r.Bottom + t.OY;
  const i64 x0 = std::max(l, t.ClipL), x1 = std::min(rt, t.ClipR);
  auto hline = [&](i64 y) {
    if (y >= t.ClipT && y < t.ClipB && x0 < x1) raster::BrushSpan(t, b, y, x0, x1);
  };
  auto vline = [&](i64 x) {
    if (x < t.ClipL || x >= t.ClipR) return;
    for (i64 y = std::max(tp + 1, t.ClipT); y < std::min(bt - 1, t.ClipB); ++y)
      raster::BrushSpan(t, b, y, x, x + 1);
  };
  hline(tp);
  // A rectangle one pixel high has the same top and bottom row, which is drawn once; the right
  // edge is treated likewise for one pixel of width.
  if (bt - 1 > tp) hline(bt - 1);
  vline(l);
  if (rt - 1 > l) vline(rt - 1);
  Notify(*this, Intersect(TRect(int(l), int(tp), int(rt), int(bt)), DeviceClip()));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const TTarget t = raster::MakeTarget(*this);
  if (t.Empty()) return;
  const Box b = DeviceBox(t, x1, y1, x2, y2);
  const raster::TPenDraw pen = raster::MakePenDraw(t, *this);
  // Unlike FillRect, the shapes fill with the pen's mode.
  const raster::TBrushFill brush = raster::MakeBrushFill(t, *this, pen_->Mode());
  TDirty dirty;
  if (pen.Period != 0 && !pen.None) {
    // A styled pen walks the outline as one closed polyline so that the
    // dashes run round the corners.
    const TRoundBox inner{b.L + 1, b.T + 1, b.R - 1, b.B - 1, 0, 0};
    // The ring is off in this call: it paints the interior one pixel in from the box, and the loop
    // below draws the outline.
    raster::PaintShape(t, pen, false, brush, inner, &inner, nullptr, nullptr, dirty);
    if (b.R > b.L && b.B > b.T) {
      // The first corner is repeated to close the path. The shared dash position runs through all
      // four sides.
      const TDevPoint c[5] = {{b.L, b.T}, {b.R - 1, b.T}, {b.R - 1, b.B - 1}, {b.L, b.B - 1}, {b.L, b.T}};
      i64 dash = 0;
      for (int i = 0; i < 4; ++i)
        raster::ThinLine(t, pen, c[i].X, c[i].Y, c[i + 1].X, c[i + 1].Y, dash, dirty);
    }
  } else {
    const ShapeBoxes s = MakeShapeBoxes(b, 0, 0, *pen_);
    raster::PaintShape(t, pen, s.Ring, brush, s.Outer, s.HasInner ? &s.InnerBox : nullptr, nullptr, nullptr,
                       dirty);
  }
  Notify(*this, dirty.Clipped(t));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  const TTarget t = raster::MakeTarget(*this);
  if (t.Empty()) return;
  const Box b = DeviceBox(t, x1, y1, x2, y2);
  const raster::TPenDraw pen = raster::MakePenDraw(t, *this);
  const raster::TBrushFill brush = raster::MakeBrushFill(t, *this, pen_->Mode());
  // The corner sizes lose their sign. They are widened first because the absolute value of the
  // lowest int does not fit in an int.
  const ShapeBoxes s = MakeShapeBoxes(b, std::abs(i64(x3)), std::abs(i64(y3)), *pen_);
  TDirty dirty;
  raster::PaintShape(t, pen, s.Ring, brush, s.Outer, s.HasInner ? &s.InnerBox : nullptr, nullptr, nullptr,
                     dirty);
  Notify(*this, dirty.Clipped(t));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const TTarget t = raster::MakeTarget(*this);
  if (t.Empty()) return;
  const Box b = DeviceBox(t, x1, y1, x2, y2);
  const raster::TPenDraw pen = raster::MakePenDraw(t, *this);
  const raster::TBrushFill brush = raster::MakeBrushFill(t, *this, pen_->Mode());
  // An ellipse is a round box whose corners take up everything, so it shares the path of
  // RoundRect.
  const ShapeBoxes s = MakeShapeBoxes(b, kEllipse, kEllipse, *pen_);
  TDirty dirty;
  raster::PaintShape(t, pen, s.Ring, brush, s.Outer, s.HasInner ? &s.InnerBox : nullptr, nullptr, nullptr,
                     dirty);
  Notify(*this, dirty.Clipped(t));
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  // Two points are enough: the closed outline then runs there and back.
  if (points.size() < 2) return;
  const TTarget t = raster::MakeTarget(*this);
  if (t.Empty()) return;
  std::vector<TDevPoint> dev(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) dev[i] = {points[i].X + t.OX, points[i].Y + t.OY};
  const raster::TPenDraw pen = raster::MakePenDraw(t, *this);
  const raster::TBrushFill brush = raster::MakeBrushFill(t, *this, pen_->Mode());
  TDirty dirty;
  // The interior goes first, so the outline is drawn over its edge.
  raster::FillPolygon(t, brush, dev, dirty);
  if (!pen.None) {
    if (pen.Width == 1) {
      i64 dash = 0;
      for (std::size_t i = 0; i < dev.size(); ++i) {
        const TDevPoint& a = dev[i];
        // The modulo joins the last point to the first.
        const TDevPoint& c = dev[(i + 1) % dev.size()];
        raster::ThinLine(t, pen, a.X, a.Y, c.X, c.Y, dash, dirty);
      }
    } else {
      raster::WideLine(t, pen, dev, true, dirty);
    }
  }
  Notify(*this, dirty.Clipped(t));
}

namespace {

enum class ArcKind { Arc, Pie, Chord };

void DrawArcShape(TCanvas& canvas, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                  int y4) {
  const TTarget t = raster::MakeTarget(canvas);
  if (t.Empty()) return;
  const Box b = DeviceBox(t, x1, y1, x2, y2);
  const raster::TPenDraw pen = raster::MakePenDraw(t, canvas);
  // An arc has no interior, so its brush stays default-constructed.
  const raster::TBrushFill brush =
      kind != ArcKind::Arc ? raster::MakeBrushFill(t, canvas, canvas.Pen()->Mode()) : raster::TBrushFill{};
  // The direction points are moved by the origin as well, since the box is already in device
  // coordinates.
  const ArcGeometry g = MakeArc(b, x3 + t.OX, y3 + t.OY, x4 + t.OX, y4 + t.OY);
  const ShapeBoxes s = MakeShapeBoxes(b, kEllipse, kEllipse, *canvas.Pen());
  const SectorFilter sector(&g);
  const ChordFilter chord(g);
  // The cast gives both branches a common type. A chord is cut by its line; an arc or a pie is cut
  // by angle.
  const raster::TPixelFilter* fill =
      kind == ArcKind::Chord ? static_cast<const raster::TPixelFilter*>(&chord) : &sector;
  const raster::TPixelFilter* ring = kind == ArcKind::Chord ? fill : &sector;
  TDirty dirty;
  raster::PaintShape(t, pen, s.Ring, brush, s.Outer, s.HasInner ? &s.InnerBox : nullptr, ring, fill, dirty);
  // Adds the straight edges, which the ring does not contain. An arc has none, and a full ellipse
  // has no ends to join.
  if (!pen.None && !g.Full && kind != ArcKind::Arc) {
    std::vector<TDevPoint> path;
    if (kind == ArcKind::Pie) {
      // Start, centre, end: the two radii are one path, so a wide pen gets them joined in a single
      // call and dashes run on through the centre.
      path = {g.PStart, g.Centre, g.PEnd};
    } else {
      path = {g.PStart, g.PEnd};
    }
    if (pen.Width == 1) {
      i64 dash = 0;
      for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        raster::ThinLine(t, pen, path[i].X, path[i].Y, path[i + 1].X, path[i + 1].Y, dash, dirty);
      }
    } else {
      raster::WideLine(t, pen, path, false, dirty);
    }
  }
  Notify(canvas, dirty.Clipped(t));
}

}  // namespace

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DrawArcShape(*this, ArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DrawArcShape(*this, ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DrawArcShape(*this, ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

namespace {

// Copies (part of) a bitmap: transparent when the bitmap is, otherwise with
// the canvas's copy mode.
void DrawBitmap(TCanvas& canvas, i64 dx, i64 dy, i64 dw, i64 dh, TBitmap& bitmap) {
  const TTarget t = raster::MakeTarget(canvas);
  if (t.Empty() || bitmap.Empty()) return;
  const raster::TSource src = raster::SourceOf(bitmap);
  raster::TBlitMode mode;
  if (bitmap.Transparent()) {
    mode.Kind = raster::TBlitMode::kTransparent;
    mode.Key = ColorToPixel(ColorToRGB(bitmap.TransparentColor()));
  } else {
    // The raster operation code is in bits 16 to 23 of the copy mode: 0x00CC0020 gives 0xCC.
    mode.Rop = static_cast<std::uint8_t>(canvas.CopyMode() >> 16);
  }
  // A transparent copy ignores the copy mode, so the brush is needed just for operations that use
  // a pattern.
  const raster::TBrushFill brush = mode.Kind == raster::TBlitMode::kRop && raster::RopUsesPattern(mode.Rop)
                                       ? raster::MakeBrushFill(t, canvas, pmCopy)
                                       : raster::TBrushFill{};
  const TRect r = raster::Blit(t, dx, dy, dw, dh, &src, 0, 0, bitmap.Width(), bitmap.Height(), mode, brush,
                               raster::FastDevicePixel(t, canvas.Font()->Color()),
                               raster::FastDevicePixel(t, canvas.Brush()->Color()));
  Notify(canvas, r);
}

}  // namespace

void TCanvas::Draw(int x, int y, TBitmap* bitmap) {
  if (!bitmap) return;
  DrawBitmap(*this, i64(x) + origin_.X, i64(y) + origin_.Y, bitmap->Width(), bitmap->Height(), *bitmap);
}

void TCanvas::StretchDraw(const TRect& dest, TBitmap* bitmap) {
  if (!bitmap) return;
  // The edges are widened before subtracting, so a very wide rectangle does not overflow. An
  // inverted one gives negative sizes, which go on to Blit.
  DrawBitmap(*this, i64(dest.Left) + origin_.X, i64(dest.Top) + origin_.Y, i64(dest.Right) - dest.Left,
             i64(dest.Bottom) - dest.Top, *bitmap);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
  if (!source) return;
  const TTarget t = raster::MakeTarget(*this);
  if (t.Empty()) return;
  const raster::TSource s = raster::SourceOf(*source);
  raster::TBlitMode mode;
  mode.Rop = static_cast<std::uint8_t>(copyMode_ >> 16);
  const raster::TBrushFill brush =
      raster::RopUsesPattern(mode.Rop) ? raster::MakeBrushFill(t, *this, pmCopy) : raster::TBrushFill{};
  // src is in the logical coordinates of the source canvas, so that canvas's own origin is added,
  // not the one of this canvas.
  const TPoint so = source->Origin();
  const TRect r =
      raster::Blit(t, i64(dest.Left) + t.OX, i64(dest.Top) + t.OY, i64(dest.Right) - dest.Left,
                   i64(dest.Bottom) - dest.Top, &s, i64(src.Left) + so.X, i64(src.Top) + so.Y,
                   i64(src.Right) - src.Left, i64(src.Bottom) - src.Top, mode, brush,
                   raster::FastDevicePixel(t, font_->Color()), raster::FastDevicePixel(t, brush_->Color()));
  Notify(*this, r);
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor color) {
  if (!bitmap || bitmap->Empty()) return;
  const TTarget t = raster::MakeTarget(*this);
  if (t.Empty()) return;
  const raster::TSource s = raster::SourceOf(*bitmap);
  raster::TBlitMode mode;
  // The copy mode has no influence here. The brush is built every time, and src goes unshifted
  // because it refers to the bitmap's own pixels.
  mode.Kind = raster::TBlitMode::kBrushCopy;
  mode.Key = ColorToPixel(ColorToRGB(color));
  const raster::TBrushFill brush = raster::MakeBrushFill(t, *this, pmCopy);
  const TRect r =
      raster::Blit(t, i64(dest.Left) + t.OX, i64(dest.Top) + t.OY, i64(dest.Right) - dest.Left,
                   i64(dest.Bottom) - dest.Top, &s, src.Left, src.Top, i64(src.Right) - src.Left,
                   i64(src.Bottom) - src.Top, mode, brush, raster::FastDevicePixel(t, font_->Color()),
                   raster::FastDevicePixel(t, brush_->Color()));
  Notify(*this, r);
}

TRect TCanvas::ClipRect() const {
  TRect r = clip_;
  if (IsRectEmpty(r)) return TRect{};
  // Takes the origin off again to return logical coordinates. The negation saturates because the
  // lowest int has no positive counterpart.
  OffsetRect(r, SaturatedNegate(origin_.X), SaturatedNegate(origin_.Y));
  return r;
}

void TCanvas::Bind(const TSurface& surface, TPoint origin, const TRect& deviceClip) {
  surface_ = surface;
  origin_ = origin;
  // The clip is kept in device coordinates and cut to the surface, so it never reaches beyond the
  // pixels that exist.
  clip_ = Intersect(deviceClip, TRect(0, 0, surface.Width, surface.Height));
}

void TCanvas::Bind(const TSurface& surface) {
  Bind(surface, {0, 0}, TRect(0, 0, surface.Width, surface.Height));
}

void TCanvas::Unbind() {
  // An empty surface and clip leave nothing to draw on until the next Bind.
  surface_ = TSurface{};
  origin_ = {};
  clip_ = TRect{};
}

void TCanvas::SetDeviceClip(const TRect& deviceClip) {
  clip_ = Intersect(deviceClip, TRect(0, 0, surface_.Width, surface_.Height));
}

void TCanvas::SetOrigin(TPoint origin) {
  // The clip stays where it is on the surface, as it does not depend on the origin; the result of
  // ClipRect shifts instead.
  origin_ = origin;
}

void TCanvas::RestoreState(const TState& state) {
  origin_ = state.Origin;
  // The surface is not part of the state, so the saved clip is cut to the one bound now.
  SetDeviceClip(state.DeviceClip);
}

bool TCanvas::Monochrome() const {
  // A canvas without a bitmap counts as not monochrome.
  return bitmap_ && bitmap_->Monochrome();
}

bool BitBlt(TCanvas* dest, int x, int y, int width, int height, TCanvas* source, int sx, int sy,
            TCopyMode rop) {
  if (!dest) return false;
  const std::uint8_t code = static_cast<std::uint8_t>(rop >> 16);
  // A missing source is an error just for operations that read one; a pattern or constant
  // operation runs without it.
  if (raster::RopUsesSource(code) && !source) return false;
  const TTarget t = raster::MakeTarget(*dest);
  // Nothing visible to draw still counts as success, unlike a missing canvas.
  if (t.Empty()) return true;
  // Built in place: a copy of the returned source, loaded right after its
  // fields were stored one by one, would wait on those stores.
  const raster::TSource s = source ? raster::SourceOf(*source) : raster::TSource{};
  raster::TBlitMode mode;
  mode.Rop = code;
  // Brush fills are built in place (each holds 1.4 KB of pattern cells).
  const raster::TBrushFill brush =
      raster::RopUsesPattern(code) ? raster::MakeBrushFill(t, *dest, pmCopy) : raster::TBrushFill{};
  const TPoint so = source ? source->Origin() : TPoint{};
  // Source and destination get the same width and height, so nothing is stretched.
  const TRect r = raster::Blit(t, i64(x) + t.OX, i64(y) + t.OY, width, height, source ? &s : nullptr,
                               i64(sx) + so.X, i64(sy) + so.Y, width, height, mode, brush,
                               raster::FastDevicePixel(t, dest->Font()->Color()),
                               raster::FastDevicePixel(t, dest->Brush()->Color()));
  Notify(*dest, r);
  return true;
}

}  // namespace zuvovez
