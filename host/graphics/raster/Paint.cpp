#include "host/graphics/raster/Paint.h"

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"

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

TTarget MakeTarget(const TCanvas& canvas) {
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

TPixel DevicePixel(const TTarget& t, TColor c) {
  TPixel p = ColorToPixel(ColorToRGB(c));
  return t.Mono ? ToMonochrome(p) : p;
}

namespace {

// Marks the pattern rows that are plain copies (every pixel drawn, no
// destination read), which BrushSpan copies in blocks.
TBrushFill& MarkCopyRows(TBrushFill& f) {
  for (int y = 0; y < 8; ++y) {
    bool copy = f.Kind == TBrushFill::kPattern;
    for (int x = 0; x < 8 && copy; ++x) copy = f.On[y][x] && f.Pat[y][x].IsCopy();
    f.RowCopy[y] = copy;
  }
  return f;
}

}  // namespace

TBrushFill MakeBrushFill(const TTarget& t, const TCanvas& canvas, TPenMode mode) {
  TBrushFill f;
  const TBrush& brush = *canvas.Brush();
  const TPixel color = DevicePixel(t, brush.Color());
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
        f.Colors[y][x] = p;
        f.Pat[y][x] = MakeAndXor(mode, p);
        f.On[y][x] = true;
      }
    }
    return MarkCopyRows(f);
  }
  switch (brush.Style()) {
    case bsClear:
      f.Kind = TBrushFill::kNone;
      for (auto& row : f.Colors) std::fill(std::begin(row), std::end(row), color);
      break;
    case bsSolid:
      f.Kind = TBrushFill::kSolid;
      f.Solid = MakeAndXor(mode, color);
      for (auto& row : f.Colors) std::fill(std::begin(row), std::end(row), color);
      break;
    default: {
      f.Kind = TBrushFill::kPattern;
      const auto& bits = kHatches[brush.Style() - bsHorizontal];
      // Blits see the gaps in the background colour, which the framework
      // sets to the inverse of the brush colour for hatched brushes.
      const TPixel gap = ~color & kRgbMask;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          bool on = (bits[y] >> (7 - x)) & 1;
          f.On[y][x] = on;
          f.Colors[y][x] = on ? color : gap;
          f.Pat[y][x] = MakeAndXor(mode, color);
        }
      }
      break;
    }
  }
  return MarkCopyRows(f);
}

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
  const TAndXor* ops = b.Pat[py];
  const bool* on = b.On[py];
  int px = static_cast<int>((x0 - t.OX) & 7);
  if (b.RowCopy[py]) {
    // An opaque pattern row copied in blocks of eight pixels, starting at
    // the right phase.
    TPixel row[16];
    for (int i = 0; i < 16; ++i) row[i] = ops[(px + i) & 7].Xor;
    i64 x = x0;
    for (; x + 8 <= x1; x += 8) std::memcpy(d + x, row, sizeof(TPixel) * 8);
    for (int i = 0; x < x1; ++x, ++i) d[x] = row[i];
    return;
  }
  for (i64 x = x0; x < x1; ++x) {
    if (on[px]) d[x] = ops[px].Apply(d[x]);
    px = (px + 1) & 7;
  }
}

TPenDraw MakePenDraw(const TTarget& t, const TCanvas& canvas) {
  TPenDraw p;
  const TPen& pen = *canvas.Pen();
  p.None = pen.Style() == psClear;
  p.Width = std::max(pen.Width(), 1);
  p.On = MakeAndXor(pen.Mode(), DevicePixel(t, pen.Color()));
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

void ClippedSpan(const TTarget& t, const TAndXor& op, i64 y, i64 x0, i64 x1) {
  if (y < t.ClipT || y >= t.ClipB) return;
  x0 = std::max(x0, t.ClipL);
  x1 = std::min(x1, t.ClipR);
  if (x1 > x0) ApplySpan(t.Row(y) + x0, x1 - x0, op);
}

TRect TDirty::Clipped(const TTarget& t) const {
  i64 l = std::max(L, t.ClipL), tp = std::max(T, t.ClipT), r = std::min(R, t.ClipR), b = std::min(B, t.ClipB);
  if (l >= r || tp >= b) return TRect{};
  return TRect(static_cast<int>(l), static_cast<int>(tp), static_cast<int>(r), static_cast<int>(b));
}

}  // namespace zuvovez::raster
