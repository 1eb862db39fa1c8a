// The resolved drawing state of one canvas call: where the pixels are, the
// clip in device coordinates, and the pen and brush turned into the pixel
// values and raster operations the span loops need. Built once per call, so
// no loop below looks at a TPen or TBrush again.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Pen.h"
#include "zuvovez/host/graphics/raster/Raster.h"

namespace zuvovez {
class TBitmap;
}  // namespace zuvovez

namespace zuvovez::raster {

using i64 = std::int64_t;

struct TTarget {
  TPixel* Bits = nullptr;
  i64 Stride = 0;
  // Device clip, always inside the surface; empty when nothing can be drawn.
  i64 ClipL = 0, ClipT = 0, ClipR = 0, ClipB = 0;
  // Where canvas (0, 0) lies in device coordinates.
  i64 OX = 0, OY = 0;
  bool Mono = false;
  TPixel* Row(i64 y) const { return Bits + y * Stride; }
  bool Empty() const { return ClipL >= ClipR || ClipT >= ClipB; }
};

// Inline: every drawing call starts here, and most need only a few fields.
inline TTarget MakeTarget(const TCanvas& canvas) {
  TTarget t;
  if (!canvas.Bound()) return t;
  const TSurface& s = canvas.Surface();
  const TRect& c = canvas.DeviceClip();
  t.Bits = s.Pixels;
  t.Stride = s.Stride;
  t.ClipL = std::max(c.Left, 0);
  t.ClipT = std::max(c.Top, 0);
  t.ClipR = std::min(c.Right, s.Width);
  t.ClipB = std::min(c.Bottom, s.Height);
  if (t.ClipR < t.ClipL) t.ClipR = t.ClipL;
  if (t.ClipB < t.ClipT) t.ClipB = t.ClipT;
  t.OX = canvas.Origin().X;
  t.OY = canvas.Origin().Y;
  t.Mono = canvas.Monochrome();
  return t;
}
// The device pixel of a colour on this target (system colours resolved,
// black or white on monochrome surfaces).
TPixel DevicePixel(const TTarget& t, TColor c);
// The same, with plain RGB colours on colour surfaces converted inline.
inline TPixel FastDevicePixel(const TTarget& t, TColor c) {
  if (static_cast<std::uint32_t>(c) <= 0xFFFFFFu && !t.Mono) return ColorToPixel(c);
  return DevicePixel(t, c);
}

// The 8 x 8 cells of a pattern brush.
struct TBrushPattern {
  TAndXor Pat[8][8];
  bool On[8][8];
  // Pat with the pixels that are not drawn turned into no-ops (And all
  // ones, Xor 0), so that a pattern row is one (D & And) ^ Xor per pixel.
  TAndXor Fold[8][8];
  bool RowCopy[8];
  // Pattern pixels as plain colours (hatch gaps in the background colour),
  // for the ternary raster operations of blits.
  TPixel Colors[8][8];
};

// A brush realised for one raster operation: solid, an 8 x 8 pattern (hatch
// gaps are not drawn), or nothing. Most calls use a solid or clear brush, so
// the pattern cells (1.4 KB) are left unset unless Kind is kPattern: a
// brush made for a call costs a few words, not a block of zeros.
struct TBrushFill {
  enum Kind { kNone, kSolid, kPattern } Kind = kNone;
  TAndXor Solid;
  // The brush colour on the target: every pixel of a solid or clear brush
  // as the ternary raster operations of blits see it.
  TPixel Color = 0;
  union {
    TBrushPattern P;  // set only when Kind is kPattern
  };
  TBrushFill() {}
  // The brush's pixel at pattern cell (x, y), for blits.
  TPixel ColorAt(int y, int x) const { return Kind == kPattern ? P.Colors[y][x] : Color; }
};
// mode is the binary raster operation applied to the brush's pixels.
TBrushFill MakeBrushFill(const TTarget& t, const TCanvas& canvas, TPenMode mode);
// Paints [x0, x1) of row y with the brush; coordinates already clipped.
void BrushSpan(const TTarget& t, const TBrushFill& b, i64 y, i64 x0, i64 x1);
// Paints the rectangle [x0, x1) x [y0, y1) with the brush; already clipped.
// The pattern's phase is worked out once for all rows.
void BrushRect(const TTarget& t, const TBrushFill& b, i64 x0, i64 y0, i64 x1, i64 y1);

// A pen realised for drawing: its pixel operation and dash pattern.
struct TPenDraw {
  bool None = false;
  int Width = 1;
  TAndXor On;
  // Dash pattern of a styled one-pixel pen; Period 0 for a solid pen.
  bool Dash[24] = {};
  int Period = 0;
  // Gaps of a styled pen are painted in the background colour when the
  // brush is solid (opaque background), else left alone.
  bool GapsOpaque = false;
  TAndXor Gap;
};
TPenDraw MakePenDraw(const TTarget& t, const TCanvas& canvas);
// Clips [x0, x1) of row y and applies op. Inline: the frames of the
// components are many short segments.
inline void ClippedSpan(const TTarget& t, const TAndXor& op, i64 y, i64 x0, i64 x1) {
  if (y < t.ClipT || y >= t.ClipB) return;
  x0 = std::max(x0, t.ClipL);
  x1 = std::min(x1, t.ClipR);
  if (x1 > x0) ApplySpan(t.Row(y) + x0, x1 - x0, op);
}

// The touched area of a call, in device coordinates, grown as it draws.
struct TDirty {
  i64 L = INT64_MAX, T = INT64_MAX, R = INT64_MIN, B = INT64_MIN;
  void Add(i64 l, i64 t, i64 r, i64 b) {
    L = std::min(L, l), T = std::min(T, t), R = std::max(R, r), B = std::max(B, b);
  }
  // The dirty area clipped to the target.
  TRect Clipped(const TTarget& t) const {
    const i64 l = std::max(L, t.ClipL), tp = std::max(T, t.ClipT), r = std::min(R, t.ClipR),
              b = std::min(B, t.ClipB);
    if (l >= r || tp >= b) return TRect{};
    return TRect(static_cast<int>(l), static_cast<int>(tp), static_cast<int>(r), static_cast<int>(b));
  }
};

struct TDevPoint {
  i64 X = 0, Y = 0;
};

// A one-pixel line from (x0, y0) to (x1, y1) in device coordinates without
// its end point. dashPos is the position in the dash pattern at the start
// and is advanced by the line's length.
void ThinLine(const TTarget& t, const TPenDraw& pen, i64 x0, i64 y0, i64 x1, i64 y1, i64& dashPos,
              TDirty& dirty);
// A polyline of a wide pen (device coordinates): the union of the segments
// swept by a disc of the pen's width, round at ends and joins, each pixel
// painted once.
void WideLine(const TTarget& t, const TPenDraw& pen, std::span<const TDevPoint> pts, bool closed,
              TDirty& dirty);

// A row region: for each row the one span [A, B] (inclusive) it covers.
struct TRowSpan {
  i64 A = 0, B = -1;
  bool Empty() const { return B < A; }
};

}  // namespace zuvovez::raster

namespace zuvovez::raster {

// The pixels a blit reads from, with how its colours map onto a target.
struct TSource {
  const TPixel* Bits = nullptr;
  i64 Stride = 0;
  i64 Width = 0, Height = 0;
  bool Mono = false;
  // The source's background colour: on a monochrome target, source pixels
  // of this colour become white and all others black.
  TPixel Background = kWhitePixel;
};
TSource SourceOf(TBitmap& bitmap);
TSource SourceOf(const TCanvas& canvas);

// How each destination pixel is produced.
struct TBlitMode {
  enum Kind {
    kRop,          // ternary raster operation Rop (source, brush pattern, destination)
    kTransparent,  // source pixels equal to Key leave the destination alone
    kBrushCopy,    // source pixels equal to Key take the brush (or nothing when it is clear)
  } Kind = kRop;
  std::uint8_t Rop = 0xCC;
  TPixel Key = 0;
};

// Copies the source rectangle (sx, sy, sw, sh) onto the destination
// rectangle (dx, dy, dw, dh), both in device coordinates of their surfaces,
// stretching (nearest neighbour) when the sizes differ and mirroring when
// exactly one of the widths (or heights) is negative. Pixels whose source
// lies outside the source surface are left alone. text and background are
// the destination's colours for monochrome sources; brush is the pattern
// for raster operations and BrushCopy. Returns the touched device rectangle.
TRect Blit(const TTarget& t, i64 dx, i64 dy, i64 dw, i64 dh, const TSource* src, i64 sx, i64 sy, i64 sw,
           i64 sh, const TBlitMode& mode, const TBrushFill& brush, TPixel text, TPixel background);

// Whether a ternary raster operation reads the source / the pattern.
constexpr bool RopUsesSource(std::uint8_t rop) {
  return ((rop >> 2) & 0x33) != (rop & 0x33);
}
constexpr bool RopUsesPattern(std::uint8_t rop) {
  return ((rop >> 4) & 0x0F) != (rop & 0x0F);
}

}  // namespace zuvovez::raster

namespace zuvovez::raster {

// A box (L, T, R, B; right and bottom exclusive) with corners rounded by an
// ellipse of CW x CH pixels: CW >= width and CH >= height make an ellipse,
// 0 a plain rectangle. Each row of it is one span.
struct TRoundBox {
  i64 L = 0, T = 0, R = 0, B = 0, CW = 0, CH = 0;
  TRowSpan Row(i64 y) const;
};

// Whether a pixel belongs to a pie or chord; used to cut shapes.
struct TPixelFilter {
  virtual ~TPixelFilter() = default;
  virtual bool operator()(i64 x, i64 y) const = 0;
};

// Paints a shape: the interior with the brush and the outline ring with the
// pen. Without inner the ring is the one-pixel boundary of outer (pixels
// with a horizontal or vertical neighbour outside); with inner it is outer
// less inner, and the interior is inner. The filters, when given, keep only
// the pixels they accept.
void PaintShape(const TTarget& t, const TPenDraw& pen, bool drawRing, const TBrushFill& brush,
                const TRoundBox& outer, const TRoundBox* inner, const TPixelFilter* ringFilter,
                const TPixelFilter* fillFilter, TDirty& dirty);

// Fills a polygon with the brush by the alternate (even-odd) rule. A pixel
// is inside when its centre is; centres on a left or top edge are inside,
// on a right or bottom edge outside.
void FillPolygon(const TTarget& t, const TBrushFill& brush, std::span<const TDevPoint> pts, TDirty& dirty);

}  // namespace zuvovez::raster
