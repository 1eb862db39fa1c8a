// Blits: the ternary raster operations, copy modes, transparency,
// BrushCopy, stretching, monochrome sources and brush patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>

#include "support/TestSupport.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/raster/Raster.h"

namespace zuvovez {
namespace {

using testing::Dump;

const std::map<TColor, char> kLegend = {{clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'},
                                        {clBlue, 'b'},  {clLime, 'g'},  {clYellow, 'y'}};

TBitmap* Filled(TBitmap& b, int w, int h, TColor c) {
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(c);
  b.Canvas()->FillRect(Rect(0, 0, w, h));
  return &b;
}

struct RopCase {
  TCopyMode Rop;
  TPixel (*Expected)(TPixel d, TPixel s, TPixel p);
};

TEST(CanvasBlitTest, RasterOperationsCombineSourcePatternAndDestination) {
  const RopCase cases[] = {
      {SRCCOPY, [](TPixel, TPixel s, TPixel) { return s; }},
      {SRCPAINT, [](TPixel d, TPixel s, TPixel) { return d | s; }},
      {SRCAND, [](TPixel d, TPixel s, TPixel) { return d & s; }},
      {SRCINVERT, [](TPixel d, TPixel s, TPixel) { return d ^ s; }},
      {SRCERASE, [](TPixel d, TPixel s, TPixel) { return s & ~d; }},
      {NOTSRCCOPY, [](TPixel, TPixel s, TPixel) { return ~s; }},
      {NOTSRCERASE, [](TPixel d, TPixel s, TPixel) { return ~(s | d); }},
      {MERGECOPY, [](TPixel, TPixel s, TPixel p) { return s & p; }},
      {MERGEPAINT, [](TPixel d, TPixel s, TPixel) { return ~s | d; }},
      {PATCOPY, [](TPixel, TPixel, TPixel p) { return p; }},
      {PATPAINT, [](TPixel d, TPixel s, TPixel p) { return p | ~s | d; }},
      {PATINVERT, [](TPixel d, TPixel, TPixel p) { return p ^ d; }},
      {DSTINVERT, [](TPixel d, TPixel, TPixel) { return ~d; }},
      {BLACKNESS, [](TPixel, TPixel, TPixel) { return TPixel(0); }},
      {WHITENESS, [](TPixel, TPixel, TPixel) { return ~TPixel(0); }},
      {0x00E20746, [](TPixel d, TPixel s, TPixel p) { return (s & p) | (d & ~s); }},  // DSPDxax, generic path
  };
  const TColor dst = RGB(0x5A, 0x0F, 0xC3), src = RGB(0x33, 0xF0, 0x96), pat = RGB(0x66, 0x3C, 0x81);
  for (const RopCase& rc : cases) {
    TBitmap d, s;
    Filled(d, 5, 3, dst);
    Filled(s, 5, 3, src);
    d.Canvas()->Brush()->SetColor(pat);
    ASSERT_TRUE(BitBlt(d.Canvas(), 1, 1, 3, 1, s.Canvas(), 0, 0, rc.Rop));
    const TColor want =
        PixelToColor(rc.Expected(ColorToPixel(dst), ColorToPixel(src), ColorToPixel(pat)) & 0xFFFFFF);
    EXPECT_EQ(d.Canvas()->Pixel(1, 1), want) << std::hex << rc.Rop;
    EXPECT_EQ(d.Canvas()->Pixel(3, 1), want) << std::hex << rc.Rop;
    EXPECT_EQ(d.Canvas()->Pixel(0, 1), dst) << std::hex << rc.Rop;
    EXPECT_EQ(d.Canvas()->Pixel(4, 1), dst) << std::hex << rc.Rop;
    EXPECT_EQ(d.Canvas()->Pixel(2, 0), dst) << std::hex << rc.Rop;
    // Draw and CopyRect honour the canvas's copy mode the same way.
    Filled(d, 5, 3, dst);
    d.Canvas()->Brush()->SetColor(pat);
    d.Canvas()->SetCopyMode(rc.Rop);
    TBitmap one;
    Filled(one, 1, 1, src);
    d.Canvas()->Draw(2, 2, &one);
    d.Canvas()->CopyRect(Rect(0, 0, 1, 1), s.Canvas(), Rect(4, 2, 5, 3));
    EXPECT_EQ(d.Canvas()->Pixel(2, 2), want) << std::hex << rc.Rop;
    EXPECT_EQ(d.Canvas()->Pixel(0, 0), want) << std::hex << rc.Rop;
  }
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(CanvasBlitTest, BlitsClipToDestinationAndSourceAndHandleOverlap) {
  TBitmap d;
  Filled(d, 6, 4, clWhite);
  TBitmap s(3, 2);
  s.Canvas()->SetPixel(0, 0, clRed);
  s.Canvas()->SetPixel(1, 0, clBlue);
  s.Canvas()->SetPixel(2, 0, clLime);
  s.Canvas()->SetPixel(0, 1, clBlack);
  s.Canvas()->SetPixel(1, 1, clYellow);
  s.Canvas()->SetPixel(2, 1, clRed);
  // Partly outside the source and partly beyond the right edge.
  BitBlt(d.Canvas(), 4, 1, 4, 4, s.Canvas(), 1, 0, SRCCOPY);
  d.Canvas()->Draw(-2, -1, &s);
  EXPECT_EQ(Dump(*d.Canvas(), Rect(0, 0, 6, 4), kLegend),
            "r.....\n"
            "....bg\n"
            "....yr\n"
            "......\n");
  // Overlapping copy within one bitmap reads the pixels as they were; the
  // column whose source lies beyond the bitmap is left alone.
  BitBlt(d.Canvas(), 3, 2, 3, 2, d.Canvas(), 4, 1, SRCCOPY);
  EXPECT_EQ(Dump(*d.Canvas(), Rect(0, 0, 6, 4), kLegend),
            "r.....\n"
            "....bg\n"
            "...bgr\n"
            "...yr.\n");
}

TEST(CanvasBlitTest, TransparentDrawSkipsTheTransparentColour) {
  TBitmap d;
  Filled(d, 4, 2, clBlue);
  TBitmap s(3, 2);
  s.Canvas()->SetPixel(1, 0, clRed);
  s.Canvas()->SetPixel(0, 1, clLime);  // bottom-left: the automatic transparent colour
  s.Canvas()->SetPixel(2, 1, clLime);
  s.SetTransparent(true);
  EXPECT_EQ(s.TransparentColor(), clLime);
  d.Canvas()->Draw(0, 0, &s);
  EXPECT_EQ(Dump(*d.Canvas(), Rect(0, 0, 4, 2), kLegend),
            ".r.b\n"
            "b.bb\n");
  s.SetTransparentColor(clWhite);
  EXPECT_EQ(s.TransparentMode(), tmFixed);
  Filled(d, 4, 2, clBlue);
  d.Canvas()->StretchDraw(Rect(0, 0, 3, 2), &s);
  EXPECT_EQ(Dump(*d.Canvas(), Rect(0, 0, 4, 2), kLegend),
            "brbb\n"
            "gbgb\n");
}

TEST(CanvasBlitTest, BrushCopyReplacesOneColourWithTheBrushOrLeavesItUnpainted) {
  TBitmap d;
  Filled(d, 6, 2, clBlue);
  TBitmap s(3, 1);
  s.Canvas()->SetPixel(0, 0, clBlack);
  s.Canvas()->SetPixel(2, 0, clBlack);
  d.Canvas()->Brush()->SetColor(clYellow);
  d.Canvas()->BrushCopy(Rect(0, 0, 3, 1), &s, Rect(0, 0, 3, 1), clBlack);
  d.Canvas()->Brush()->SetStyle(bsClear);
  d.Canvas()->BrushCopy(Rect(3, 0, 6, 1), &s, Rect(0, 0, 3, 1), clBlack);
  // Stretched when the sizes differ.
  d.Canvas()->BrushCopy(Rect(0, 1, 6, 2), &s, Rect(0, 0, 3, 1), clWhite);
  EXPECT_EQ(Dump(*d.Canvas(), Rect(0, 0, 6, 2), kLegend),
            "y.yb.b\n"
            "##bb##\n");
}

TEST(CanvasBlitTest, StretchingRepeatsAndMirrorsPixelsByNearestNeighbour) {
  TBitmap s(2, 2);
  s.Canvas()->SetPixel(0, 0, clRed);
  s.Canvas()->SetPixel(1, 1, clBlack);
  TBitmap d(6, 4);
  d.Canvas()->StretchDraw(Rect(0, 0, 4, 4), &s);
  d.Canvas()->CopyRect(Rect(6, 0, 4, 2), s.Canvas(), Rect(0, 0, 2, 2));  // mirrored horizontally
  EXPECT_EQ(Dump(*d.Canvas(), Rect(0, 0, 6, 4), kLegend),
            "rr...r\n"
            "rr..#.\n"
            "..##..\n"
            "..##..\n");
  // Shrinking samples pixel centres.
  TBitmap small(1, 1);
  small.Canvas()->StretchDraw(Rect(0, 0, 1, 1), &d);
  EXPECT_EQ(small.Canvas()->Pixel(0, 0), clBlack);  // the centre of 6 x 4 is pixel (3, 2)
}

// Doubling a row has its own loop: whole groups of eight destination
// pixels, a first pixel when the clip starts at an odd offset, and a rest.
// Every width and start gives the pixel (x - left) / 2 of the source.
// Fills and copies of whole rows take the string store or streaming stores
// once they are large enough; the limits are lowered here so that small
// bitmaps reach those paths. The block starts one row in (not aligned to a
// vector) and stops one row short: every pixel of it is written, with the
// top byte cleared, and the rows around it are left alone.
TEST(CanvasBlitTest, LargeFillsAndCopiesWriteExactlyTheirBlockOnEveryBulkPath) {
  struct Limits {
    const char* Name;
    raster::TBulkLimits Value;
  };
  const std::int64_t kNever = INT64_MAX;
  const Limits limits[] = {{"vector stores", {kNever, kNever}},
                           {"string store", {4096, kNever}},
                           {"streaming stores", {4096, 64 * 1024}}};
  const raster::TBulkLimits saved = raster::BulkLimits();
  constexpr int kW = 301, kH = 300;
  TBitmap src(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) src.ScanLine(y)[x] = 0x7F000000u | std::uint32_t(x * 977 + y * 131);
  for (const Limits& l : limits) {
    SCOPED_TRACE(l.Name);
    raster::SetBulkLimits(l.Value);
    TBitmap fill, copy;
    Filled(fill, kW, kH, clWhite);
    Filled(copy, kW, kH, clWhite);
    fill.Canvas()->Brush()->SetColor(clRed);
    fill.Canvas()->FillRect(Rect(0, 1, kW, kH - 1));
    BitBlt(copy.Canvas(), 0, 1, kW, kH - 2, src.Canvas(), 0, 1, SRCCOPY);
    int wrongFill = 0, wrongCopy = 0;
    for (int y = 0; y < kH; ++y) {
      const bool inside = y >= 1 && y < kH - 1;
      for (int x = 0; x < kW; ++x) {
        wrongFill += fill.ScanLine(y)[x] != (inside ? ColorToPixel(clRed) : ColorToPixel(clWhite));
        wrongCopy +=
            copy.ScanLine(y)[x] != (inside ? src.ScanLine(y)[x] & 0x00FFFFFFu : ColorToPixel(clWhite));
      }
    }
    EXPECT_EQ(wrongFill, 0);
    EXPECT_EQ(wrongCopy, 0);
  }
  raster::SetBulkLimits(saved);
}

TEST(CanvasBlitTest, DoublingGivesEachSourcePixelTwiceForEveryWidthAndClippedStart) {
  for (int w = 1; w <= 21; ++w) {
    TBitmap s(w, 1);
    for (int x = 0; x < w; ++x) s.ScanLine(0)[x] = ColorToPixel(RGB(x * 11, 255 - x, 7));
    for (int left = -3; left <= 2; ++left) {
      SCOPED_TRACE(::testing::Message() << w << " pixels doubled at " << left);
      TBitmap d(48, 2);
      d.Canvas()->StretchDraw(Rect(left, 0, left + 2 * w, 2), &s);
      int wrong = 0;
      for (int x = std::max(left, 0); x < left + 2 * w; ++x) {
        wrong += d.ScanLine(1)[x] != s.ScanLine(0)[(x - left) / 2];
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(CanvasBlitTest, MonochromeSourcesTakeTextAndBackgroundColours) {
  TBitmap m(2, 1);
  m.Canvas()->SetPixel(0, 0, clBlack);
  m.SetMonochrome(true);
  TBitmap d(3, 1);
  d.Canvas()->Font()->SetColor(clRed);
  d.Canvas()->Brush()->SetColor(clBlue);
  d.Canvas()->Draw(0, 0, &m);
  EXPECT_EQ(Dump(*d.Canvas(), Rect(0, 0, 3, 1), kLegend), "rb.\n");
  // A colour source on a monochrome target: its background colour becomes
  // white, everything else black.
  TBitmap c(3, 1);
  c.Canvas()->SetPixel(0, 0, clRed);
  c.Canvas()->SetPixel(1, 0, clYellow);
  c.Canvas()->Brush()->SetColor(clYellow);
  TBitmap mask(3, 1);
  mask.SetMonochrome(true);
  mask.Canvas()->Draw(0, 0, &c);
  EXPECT_EQ(Dump(*mask.Canvas(), Rect(0, 0, 3, 1), kLegend), "#.#\n");
  // Pens on a monochrome surface become black or white.
  mask.Canvas()->SetPixel(1, 0, clYellow);
  mask.Canvas()->SetPixel(2, 0, clNavy);
  EXPECT_EQ(Dump(*mask.Canvas(), Rect(0, 0, 3, 1), kLegend), "#.#\n");
}

TEST(CanvasBlitTest, PatternsAndHatchesAreAnchoredAtTheCanvasOrigin) {
  TBitmap pattern(8, 8);
  pattern.Canvas()->SetPixel(0, 0, clRed);
  pattern.Canvas()->SetPixel(1, 0, clBlack);
  std::vector<TPixel> pixels(20 * 10, 0x0000FF00);  // lime
  TCanvas c;
  c.Bind(TSurface{pixels.data(), 20, 10, 20}, Point(3, 2), Rect(0, 0, 20, 10));
  c.Brush()->SetBitmap(&pattern);
  c.FillRect(Rect(-3, -2, 17, 8));
  // Canvas (0, 0) and (8, 0), (0, 8) ... are red; the device offset is (3, 2).
  EXPECT_EQ(c.Pixel(0, 0), clRed);
  EXPECT_EQ(c.Pixel(1, 0), clBlack);
  EXPECT_EQ(c.Pixel(8, 0), clRed);
  EXPECT_EQ(c.Pixel(-8, 0), -1);
  EXPECT_EQ(c.Pixel(0, -2), clWhite);
  EXPECT_EQ(testing::CountColor(c, Rect(-3, -2, 17, 8), clRed), 3);
  // Hatches paint their lines in the brush colour and leave the gaps.
  c.Brush()->SetBitmap(nullptr);
  c.Brush()->SetColor(clBlue);
  c.Brush()->SetStyle(bsCross);
  c.FillRect(Rect(0, 0, 8, 8));
  EXPECT_EQ(Dump(c, Rect(0, 0, 8, 8), kLegend),
            "r#..b...\n"
            "....b...\n"
            "....b...\n"
            "bbbbbbbb\n"
            "....b...\n"
            "....b...\n"
            "....b...\n"
            "....b...\n");
  c.Brush()->SetStyle(bsFDiagonal);
  c.FillRect(Rect(0, 0, 8, 2));
  c.Brush()->SetStyle(bsBDiagonal);
  c.FillRect(Rect(0, 6, 8, 8));
  EXPECT_EQ(c.Pixel(1, 1), clBlue);
  EXPECT_EQ(c.Pixel(1, 6), clBlue);
  EXPECT_EQ(c.Pixel(0, 7), clBlue);
}

// Pixels written straight into a bitmap's rows may carry a top byte; every
// blit path writes it as 0 (the copies below take different kernels by
// width, by whole-surface size, by mode and by stretching) and keeps the
// colour.
TEST(CanvasBlitTest, EveryBlitPathClearsTheTopByteOfThePixelsItCopies) {
  constexpr int kW = 512, kH = 512;
  TBitmap src(kW, kH);
  for (int y = 0; y < kH; ++y) {
    TPixel* row = src.ScanLine(y);
    for (int x = 0; x < kW; ++x)
      row[x] = 0xA5000000u | (((x * 7) & 0xFF) << 16) | ((y & 0xFF) << 8) | (x & 1);
  }
  struct Case {
    const char* Name;
    std::function<void(TBitmap& dst)> Blit;
    TRect Copied;  // where the destination must hold the source's colours
  };
  const Case cases[] = {
      {"narrow", [&](TBitmap& d) { BitBlt(d.Canvas(), 5, 6, 3, 2, src.Canvas(), 5, 6, SRCCOPY); },
       Rect(5, 6, 8, 8)},
      {"glyph", [&](TBitmap& d) { BitBlt(d.Canvas(), 1, 2, 13, 20, src.Canvas(), 1, 2, SRCCOPY); },
       Rect(1, 2, 14, 22)},
      {"wide rows", [&](TBitmap& d) { BitBlt(d.Canvas(), 3, 0, 301, 9, src.Canvas(), 3, 0, SRCCOPY); },
       Rect(3, 0, 304, 9)},
      {"whole surface", [&](TBitmap& d) { d.Canvas()->Draw(0, 0, &src); }, Rect(0, 0, kW, kH)},
      {"transparent",
       [&](TBitmap& d) {
         src.SetTransparentColor(clBlack);
         src.SetTransparent(true);
         d.Canvas()->Draw(0, 0, &src);
         src.SetTransparent(false);
       },
       Rect(0, 0, 0, 0)},
      {"brush copy",
       [&](TBitmap& d) {
         d.Canvas()->Brush()->SetColor(clBlue);
         d.Canvas()->BrushCopy(Rect(0, 0, 40, 30), &src, Rect(0, 0, 40, 30), clBlack);
       },
       Rect(0, 0, 0, 0)},
      {"stretched", [&](TBitmap& d) { d.Canvas()->StretchDraw(Rect(0, 0, 64, 48), &src); }, Rect(0, 0, 0, 0)},
      {"doubled",
       [&](TBitmap& d) {
         TBitmap part(20, 10);
         BitBlt(part.Canvas(), 0, 0, 20, 10, src.Canvas(), 0, 0, SRCCOPY);
         for (int y = 0; y < 10; ++y) part.ScanLine(y)[3] |= 0x5A000000u;
         d.Canvas()->StretchDraw(Rect(1, 0, 41, 20), &part);
       },
       Rect(0, 0, 0, 0)},
      {"within one bitmap",
       [&](TBitmap& d) {
         d.Canvas()->Draw(0, 0, &src);
         for (int y = 0; y < kH; ++y) d.ScanLine(y)[0] |= 0xA5000000u;
         BitBlt(d.Canvas(), 0, 1, kW, kH - 1, d.Canvas(), 0, 0, SRCCOPY);
         BitBlt(d.Canvas(), 0, 0, 1, 1, src.Canvas(), 0, 0, SRCCOPY);
       },
       Rect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TBitmap dst;
    Filled(dst, kW, kH, clWhite);
    c.Blit(dst);
    int dirty = 0, wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const TPixel p = dst.ScanLine(y)[x];
        dirty += (p >> 24) != 0;
        if (PtInRect(c.Copied, TPoint(x, y))) wrong += p != (src.ScanLine(y)[x] & 0x00FFFFFFu);
      }
    }
    EXPECT_EQ(dirty, 0);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace zuvovez
