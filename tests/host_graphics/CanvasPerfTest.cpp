// The fast paths of the raster core (fixed-store short rows, 32-byte
// pattern rows, vector raster operations, doubled stretches, the lean
// horizontal LineTo) checked pixel for pixel against plain per-pixel
// models, over every row width and start offset that selects a different
// path.
#include <gtest/gtest.h>

#include <vector>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {
namespace {

// Pixels that differ everywhere, so that a pixel written by the wrong rule
// or at the wrong place shows.
void Noise(TBitmap& b, int w, int h, std::uint32_t seed) {
  // The generator steps once per pixel from a seed passed by value, so equal sizes and seeds give
  // equal pictures; the LineTo test needs this for its two bitmaps.
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // Bits 8 to 31 of the state become the pixel, so its top byte is 0, as in the results it is
      // compared with.
      b.ScanLine(y)[x] = (seed >> 8) & 0xFFFFFF;
    }
  }
}

std::vector<TPixel> PixelsOf(TBitmap& b) {
  // One block copy is enough only while the rows follow each other from the top without padding;
  // the tests index the copy as y * width + x.
  return std::vector<TPixel>(b.Bits(), b.Bits() + std::size_t(b.Width()) * b.Height());
}

// Widths around every store-pattern boundary (4, 8, 16, 32, 64, 256).
const int kWidths[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,   12,  15,  16, 17,
                       23, 31, 32, 33, 47, 63, 64, 65, 255, 256, 257, 300};

TEST(CanvasPerfTest, SolidAndPatternFillRectMatchThePerPixelRule) {
  TBitmap pattern;
  Noise(pattern, 8, 8, 7);
  for (int mode = 0; mode < 3; ++mode) {  // solid, opaque pattern, hatch with gaps
    for (int w : kWidths) {
      // The starts take the left edge through every position within a group of four pixels.
      for (int x = 0; x < 5; ++x) {
        TBitmap b;
        Noise(b, 320, 12, 99);
        const std::vector<TPixel> before = PixelsOf(b);
        TCanvas* c = b.Canvas();
        c->Brush()->SetColor(RGB(0x12, 0x34, 0x56));
        if (mode == 1) c->Brush()->SetBitmap(&pattern);
        if (mode == 2) c->Brush()->SetStyle(bsDiagCross);
        c->FillRect(Rect(x, 1, x + w, 11));
        const TPixel solid = ColorToPixel(RGB(0x12, 0x34, 0x56));
        for (int py = 0; py < 12; ++py) {
          for (int px = 0; px < 320; ++px) {
            const TPixel old = before[std::size_t(py) * 320 + px];
            TPixel want = old;
            if (px >= x && px < x + w && py >= 1 && py < 11) {
              if (mode == 0) want = solid;
              // The pattern is tied to the canvas origin and not to the rectangle: a fill that
              // starts at (3, 1) begins with column 3 of pattern row 1.
              if (mode == 1) want = pattern.ScanLine(py & 7)[px & 7];
              if (mode == 2) {
                const std::uint8_t bits[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
                // The highest bit is the leftmost pixel, hence 7 - (px & 7). A clear bit leaves
                // the old pixel as the expected one.
                if ((bits[py & 7] >> (7 - (px & 7))) & 1) want = solid;
              }
            }
            ASSERT_EQ(b.ScanLine(py)[px], want)
                << "mode " << mode << " w " << w << " x " << x << " at " << px << "," << py;
          }
        }
      }
    }
  }
}

TEST(CanvasPerfTest, VectorRasterOperationsMatchThePerPixelRule) {
  struct Case {
    TCopyMode Rop;
    TPixel (*F)(TPixel d, TPixel s, TPixel p);
  };
  // The last entry needs all three operands: it takes the pattern where a source bit is 1 and
  // keeps the destination where it is 0. With p = 0xF0, s = 0xCC and d = 0xAA that gives 0xC0 |
  // 0x22 = 0xE2.
  const Case cases[] = {
      {SRCCOPY, [](TPixel, TPixel s, TPixel) { return s; }},
      {SRCPAINT, [](TPixel d, TPixel s, TPixel) { return d | s; }},
      {SRCAND, [](TPixel d, TPixel s, TPixel) { return d & s; }},
      {SRCINVERT, [](TPixel d, TPixel s, TPixel) { return d ^ s; }},
      {SRCERASE, [](TPixel d, TPixel s, TPixel) { return s & ~d; }},
      {MERGECOPY, [](TPixel, TPixel s, TPixel p) { return s & p; }},
      {PATINVERT, [](TPixel d, TPixel, TPixel p) { return p ^ d; }},
      {0x00E20746, [](TPixel d, TPixel s, TPixel p) { return (s & p) | (d & ~s); }},
  };
  TBitmap pattern;
  Noise(pattern, 8, 8, 5);
  for (const Case& rc : cases) {
    for (int w : kWidths) {
      TBitmap d, s;
      Noise(d, 300, 3, 11);
      Noise(s, 300, 3, 23);
      d.Canvas()->Brush()->SetBitmap(&pattern);
      const std::vector<TPixel> before = PixelsOf(d);
      // Source and destination columns differ by one, so the two rows are not aligned alike. Width
      // 0 must still return true, and width 300 from x = 1 loses its last pixel at the right edge.
      ASSERT_TRUE(BitBlt(d.Canvas(), 1, 1, w, 1, s.Canvas(), 0, 2, rc.Rop));
      for (int x = 0; x < 300; ++x) {
        TPixel want = before[300 + x];
        if (x >= 1 && x < 1 + w) {
          want = rc.F(want, s.ScanLine(2)[x - 1], pattern.ScanLine(1)[x & 7]) & 0xFFFFFF;
        }
        ASSERT_EQ(d.ScanLine(1)[x], want) << std::hex << rc.Rop << std::dec << " w " << w << " x " << x;
      }
    }
  }
}

TEST(CanvasPerfTest, DoubledStretchRepeatsEachSourcePixelTwiceUnderAnyClip) {
  TBitmap src;
  Noise(src, 40, 5, 3);
  for (int clipLeft : {0, 1, 2, 3, 7}) {
    for (int dx : {-3, 0, 5}) {
      TBitmap d;
      Noise(d, 100, 12, 17);
      const std::vector<TPixel> before = PixelsOf(d);
      d.Canvas()->SetDeviceClip(Rect(clipLeft, 0, 97, 12));
      d.Canvas()->StretchDraw(Rect(dx, 1, dx + 80, 11), &src);
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 100; ++x) {
          TPixel want = before[std::size_t(y) * 100 + x];
          // With dx = -3 and the clip at 0, x = 0 is offset 3 and shows source pixel 1 for the
          // second time, so the edge splits a pair. Rows 1 and 2 both show source row 0.
          if (x >= clipLeft && x < 97 && x >= dx && x < dx + 80 && y >= 1 && y < 11)
            want = src.ScanLine((y - 1) / 2)[(x - dx) / 2];
          ASSERT_EQ(d.ScanLine(y)[x], want) << "clip " << clipLeft << " dx " << dx << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(CanvasPerfTest, HorizontalLineToMatchesTheGeneralLinePath) {
  struct Pen {
    TPenMode Mode;
    int Width;
    TPenStyle Style;
  };
  const Pen pens[] = {{pmCopy, 1, psSolid}, {pmXor, 1, psSolid},        {pmNot, 0, psSolid},
                      {pmCopy, 1, psDot},   {pmCopy, 1, psInsideFrame}, {pmCopy, 1, psClear}};
  // Both directions are needed because the end left out changes sides: 2 to 50 omits 50, 50 to 2
  // omits 2. The pair 5, 5 is a line without pixels.
  const int ends[][2] = {{2, 50}, {50, 2}, {-10, 9}, {9, -10}, {30, 31}, {31, 30}, {5, 5}, {0, 400}};
  for (const Pen& pen : pens) {
    for (const auto& e : ends) {
      for (int y : {-1, 0, 3, 7}) {
        TBitmap a, b;
        Noise(a, 64, 7, 41);
        Noise(b, 64, 7, 41);
        std::vector<TRect> drawnA, drawnB;
        for (auto [bmp, drawn] : {std::pair{&a, &drawnA}, std::pair{&b, &drawnB}}) {
          TCanvas* c = bmp->Canvas();
          c->SetDeviceClip(Rect(1, 0, 60, 6));
          c->Pen()->SetMode(pen.Mode);
          c->Pen()->SetWidth(pen.Width);
          c->Pen()->SetStyle(pen.Style);
          c->Pen()->SetColor(RGB(0x80, 0x40, 0x20));
          // The init-capture copies the pointer, as a structured binding cannot be captured by
          // name before C++20.
          c->OnDraw = [list = drawn](const TRect& r) { list->push_back(r); };
        }
        a.Canvas()->MoveTo(e[0], y);
        a.Canvas()->LineTo(e[1], y);
        // A polyline of two points takes the general line code.
        const TPoint pts[2] = {{e[0], y}, {e[1], y}};
        b.Canvas()->Polyline(pts);
        EXPECT_EQ(PixelsOf(a), PixelsOf(b)) << pen.Mode << " " << e[0] << "->" << e[1] << " y " << y;
        EXPECT_EQ(drawnA, drawnB) << pen.Mode << " " << e[0] << "->" << e[1] << " y " << y;
        // The pen moves to the end point even when the line is clipped: after 0 to 400 it stands
        // at 400 on a bitmap 64 wide.
        EXPECT_EQ(a.Canvas()->PenPos(), (TPoint{e[1], y}));
      }
    }
  }
}

}  // namespace
}  // namespace zuvovez
