#include "zuvovez/host/graphics/raster/Paint.h"

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez::raster {

namespace {

// The six hatches as 8 x 8 bit rows, bit 7 = left column; set bits are the
// hatch lines, drawn in the brush colour.
constexpr std::uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // bsHorizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // bsVertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // bsFDiagonal (top left to bottom right)
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // bsBDiagonal (bottom left to top right)
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // bsCross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // bsDiagCross
};

// Dash patterns of one-pixel pens as runs of on and off pixels.
struct DashRuns {
  int Count;
  int Runs[6];
};
constexpr DashRuns kDashes[] = {
    {2, {18, 6}},             // psDash
    {2, {3, 3}},              // psDot
    {4, {9, 6, 3, 6}},        // psDashDot
    {6, {9, 3, 3, 3, 3, 3}},  // psDashDotDot
};

}  // namespace

TPixel DevicePixel(const TTarget& t, TColor c) {
  TPixel p = ColorToPixel(ColorToRGB(c));
  return t.Mono ? ToMonochrome(p) : p;
}

namespace {

// Marks the pattern rows that are plain copies (every pixel drawn, no
// destination read), which BrushSpan copies in blocks.
void MarkCopyRows(TBrushFill& f) {
  TBrushPattern& p = f.P;
  for (int y = 0; y < 8; ++y) {
    bool copy = true;
    for (int x = 0; x < 8; ++x) {
      p.Fold[y][x] = p.On[y][x] ? p.Pat[y][x] : TAndXor{~TPixel(0), 0};
      copy = copy && p.On[y][x] && p.Pat[y][x].IsCopy();
    }
    p.RowCopy[y] = copy;
  }
}

}  // namespace

// Every path returns the one object f, so it is built in the caller's
// place: a brush fill holds 1.4 KB of pattern cells, and copying them out
// for a solid brush would cost more than the fill itself.
TBrushFill MakeBrushFill(const TTarget& t, const TCanvas& canvas, TPenMode mode) {
  TBrushFill f;
  const TBrush& brush = *canvas.Brush();
  const TPixel color = FastDevicePixel(t, brush.Color());
  f.Color = color;
  TBitmap* bitmap = brush.Bitmap();
  if (bitmap && !bitmap->Empty()) {
    // A pattern bitmap: its top-left 8 x 8 pixels (a smaller bitmap repeats
    // inside the cell). A monochrome pattern takes the text and background
    // colours.
    const TPixel text = DevicePixel(t, canvas.Font()->Color());
    f.Kind = TBrushFill::kPattern;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        TPixel p = bitmap->ScanLine(y % bitmap->Height())[x % bitmap->Width()] & kRgbMask;
        if (bitmap->Monochrome()) p = p == 0 ? text : color;
        if (t.Mono) p = ToMonochrome(p);
        f.P.Colors[y][x] = p;
        f.P.Pat[y][x] = MakeAndXor(mode, p);
        f.P.On[y][x] = true;
      }
    }
    MarkCopyRows(f);
    return f;
  }
  switch (brush.Style()) {
    case bsClear:
      f.Kind = TBrushFill::kNone;
      break;
    case bsSolid:
      f.Kind = TBrushFill::kSolid;
      f.Solid = MakeAndXor(mode, color);
      break;
    default: {
      f.Kind = TBrushFill::kPattern;
      const auto& bits = kHatches[brush.Style() - bsHorizontal];
      // Blits see the gaps in the background colour, which the framework
      // sets to the inverse of the brush colour for hatched brushes.
      const TPixel gap = ~color & kRgbMask;
      const TAndXor op = MakeAndXor(mode, color);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          bool on = (bits[y] >> (7 - x)) & 1;
          f.P.On[y][x] = on;
          f.P.Colors[y][x] = on ? color : gap;
          f.P.Pat[y][x] = op;
        }
      }
      MarkCopyRows(f);
      break;
    }
  }
  return f;
}

namespace {

// Applies one pattern row to n pixels; a and x are the row's eight And and
// Xor values starting at the phase of d[0]. A copy row (every And zero) is
// stored without reading the destination.
inline void PatternRow(TPixel* d, i64 n, const TPixel* a, const TPixel* x, bool copy) {
  const TPixel4 x0 = Load4(x), x1 = Load4(x + 4);
  i64 i = 0;
  if (copy) {
    if (n >= 64) {
      PatternPixelsWide(d, n, x);
      return;
    }
    for (; i + 8 <= n; i += 8) Store4(d + i, x0), Store4(d + i + 4, x1);
    for (; i < n; ++i) d[i] = x[i & 7];
    return;
  }
  const TPixel4 a0 = Load4(a), a1 = Load4(a + 4);
  for (; i + 8 <= n; i += 8) {
    Store4(d + i, (Load4(d + i) & a0) ^ x0);
    Store4(d + i + 4, (Load4(d + i + 4) & a1) ^ x1);
  }
  for (; i < n; ++i) d[i] = (d[i] & a[i & 7]) ^ x[i & 7];
}

// Pattern row py rotated to start at phase px.
inline void RotatedRow(const TBrushFill& b, int py, int px, TPixel* a, TPixel* x) {
  for (int i = 0; i < 8; ++i) {
    const TAndXor& op = b.P.Fold[py][(px + i) & 7];
    a[i] = op.And, x[i] = op.Xor;
  }
}

}  // namespace

void BrushSpan(const TTarget& t, const TBrushFill& b, i64 y, i64 x0, i64 x1) {
  if (x1 <= x0) return;
  TPixel* d = t.Row(y);
  if (b.Kind == TBrushFill::kSolid) {
    ApplySpan(d + x0, x1 - x0, b.Solid);
    return;
  }
  if (b.Kind != TBrushFill::kPattern) return;
  // The pattern is anchored at the canvas origin.
  const int py = static_cast<int>((y - t.OY) & 7);
  const int px = static_cast<int>((x0 - t.OX) & 7);
  TPixel a[8], x[8];
  RotatedRow(b, py, px, a, x);
  PatternRow(d + x0, x1 - x0, a, x, b.P.RowCopy[py]);
}

void BrushRect(const TTarget& t, const TBrushFill& b, i64 x0, i64 y0, i64 x1, i64 y1) {
  if (x1 <= x0 || y1 <= y0) return;
  const i64 n = x1 - x0;
  if (b.Kind == TBrushFill::kSolid) {
    if (b.Solid.IsCopy()) {
      FillRows(t.Row(y0) + x0, t.Stride, n, y1 - y0, b.Solid.Xor);
    } else {
      for (i64 y = y0; y < y1; ++y) ApplySpan(t.Row(y) + x0, n, b.Solid);
    }
    return;
  }
  if (b.Kind != TBrushFill::kPattern) return;
  const int px = static_cast<int>((x0 - t.OX) & 7);
  TPixel a[8][8], x[8][8];
  for (int py = 0; py < 8; ++py) RotatedRow(b, py, px, a[py], x[py]);
  if (n >= 64 && std::all_of(std::begin(b.P.RowCopy), std::end(b.P.RowCopy), [](bool c) { return c; })) {
    // An opaque pattern: whole rows of stores, no destination reads.
    PatternRowsWide(t.Row(y0) + x0, t.Stride, n, y1 - y0, x, static_cast<int>((y0 - t.OY) & 7));
    return;
  }
  for (i64 y = y0; y < y1; ++y) {
    const int py = static_cast<int>((y - t.OY) & 7);
    PatternRow(t.Row(y) + x0, n, a[py], x[py], b.P.RowCopy[py]);
  }
}

TPenDraw MakePenDraw(const TTarget& t, const TCanvas& canvas) {
  TPenDraw p;
  const TPen& pen = *canvas.Pen();
  p.None = pen.Style() == psClear;
  p.Width = std::max(pen.Width(), 1);
  p.On = MakeAndXor(pen.Mode(), FastDevicePixel(t, pen.Color()));
  // Dash patterns belong to one-pixel pens; a wider pen draws solid.
  if (p.Width == 1 && pen.Style() >= psDash && pen.Style() <= psDashDotDot) {
    const DashRuns& runs = kDashes[pen.Style() - psDash];
    int pos = 0;
    for (int i = 0; i < runs.Count; ++i) {
      for (int k = 0; k < runs.Runs[i]; ++k) p.Dash[pos++] = (i % 2) == 0;
    }
    p.Period = pos;
    p.GapsOpaque = canvas.Brush()->Style() == bsSolid;
    p.Gap = MakeAndXor(pen.Mode(), DevicePixel(t, canvas.Brush()->Color()));
  }
  return p;
}

}  // namespace zuvovez::raster
