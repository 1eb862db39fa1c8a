// The paint utilities, pinned by their pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {
namespace {

// A bitmap of the given size filled with one colour.
std::unique_ptr<TBitmap> Filled(int w, int h, TColor color) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetSize(w, h);
  bmp->Canvas()->Brush()->SetColor(color);
  bmp->Canvas()->FillRect(TRect(0, 0, w, h));
  return bmp;
}

// The bitmap as rows of characters, one per pixel, from a colour legend.
std::vector<std::string> Picture(TBitmap& bmp, const std::vector<std::pair<TColor, char>>& legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < bmp.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bmp.Width(); ++x) {
      const TColor c = bmp.Canvas()->Pixel(x, y);
      char ch = '?';
      for (auto& [color, mark] : legend)
        if (color == c) ch = mark;
      row += ch;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ZyPaint, Color2RGBResolvesSystemColoursOnly) {
  EXPECT_EQ(Color2RGB(clRed), clRed);
  EXPECT_EQ(Color2RGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Color2RGB(clBtnFace), 0xC0C0C0);
  EXPECT_EQ(Color2RGB(clNone), clNone);  // not a system colour: unchanged
}

TEST(ZyPaint, HorizontalGradientPaintsOneBandPerGreyLevel) {
  // 257 columns: the last band, at x = 255, lies just outside the rectangle.
  auto bmp = Filled(257, 10, clRed);
  DrawGradient(bmp->Canvas(), TRect(0, 0, 255, 10), clBlack, clWhite, voHorizontal, 1);
  for (int x = 0; x <= 255; ++x) {
    ASSERT_EQ(bmp->Canvas()->Pixel(x, 0), RGB(x, x, x)) << x;
    ASSERT_EQ(bmp->Canvas()->Pixel(x, 9), RGB(x, x, x)) << x;
  }
  EXPECT_EQ(bmp->Canvas()->Pixel(256, 0), clRed);
  EXPECT_EQ(bmp->Canvas()->Brush()->Color(), clWhite);  // left as the last band set it

  // Bands beyond the bitmap are not painted, but the brush still ends in the
  // last band's colour.
  auto narrow = Filled(100, 2, clRed);
  DrawGradient(narrow->Canvas(), TRect(-50, 0, 205, 2), clBlack, clWhite, voHorizontal, 1);
  EXPECT_EQ(narrow->Canvas()->Pixel(0, 0), RGB(50, 50, 50));
  EXPECT_EQ(narrow->Canvas()->Pixel(99, 1), RGB(149, 149, 149));
  EXPECT_EQ(narrow->Canvas()->Brush()->Color(), clWhite);
}

TEST(ZyPaint, VerticalGradientWithWideSteps) {
  auto bmp = Filled(10, 130, clBlue);
  DrawGradient(bmp->Canvas(), TRect(0, 0, 10, 100), RGB(0, 0, 0), RGB(100, 200, 0), voVertical, 30);
  // Bands at y = 0, 30, 60, 90; the last reaches y = 120. The channel step is
  // (100 / 100) * 30 and (200 / 100) * 30.
  const struct {
    int y0, y1;
    TColor color;
  } bands[] = {
      {0, 30, RGB(0, 0, 0)}, {30, 60, RGB(30, 60, 0)}, {60, 90, RGB(60, 120, 0)}, {90, 120, RGB(90, 180, 0)}};
  for (auto& b : bands)
    for (int y = b.y0; y < b.y1; ++y) ASSERT_EQ(bmp->Canvas()->Pixel(5, y), b.color) << y;
  EXPECT_EQ(bmp->Canvas()->Pixel(5, 120), clBlue);
}

TEST(ZyPaint, GradientBandColoursRoundHalvesToEven) {
  // Red rises by (5 / 2) * 1 = 2.5 a band: 0, 2.5, 5 round to 0, 2, 5; green
  // falls from 7 by 3.5 a band: 7, 3.5, 0 round to 7, 4, 0.
  auto bmp = Filled(4, 1, clBlue);
  DrawGradient(bmp->Canvas(), TRect(0, 0, 2, 1), RGB(0, 7, 0), RGB(5, 0, 0), voHorizontal, 1);
  EXPECT_EQ(bmp->Canvas()->Pixel(0, 0), RGB(0, 7, 0));
  EXPECT_EQ(bmp->Canvas()->Pixel(1, 0), RGB(2, 4, 0));
  EXPECT_EQ(bmp->Canvas()->Pixel(2, 0), RGB(5, 0, 0));
  EXPECT_EQ(bmp->Canvas()->Pixel(3, 0), clBlue);
}

TEST(ZyPaint, GradientDegenerateInputsPaintAtMostOneBand) {
  auto bmp = Filled(20, 20, clBlue);
  // Length 0: the first band in the start colour, then stop.
  DrawGradient(bmp->Canvas(), TRect(3, 0, 3, 20), clRed, clLime, voHorizontal, 2);
  EXPECT_EQ(bmp->Canvas()->Pixel(3, 5), clRed);
  EXPECT_EQ(bmp->Canvas()->Pixel(4, 5), clRed);
  EXPECT_EQ(bmp->Canvas()->Pixel(5, 5), clBlue);
  // Step 0 and negative steps: the first band is empty; the call returns.
  DrawGradient(bmp->Canvas(), TRect(0, 0, 20, 20), clLime, clRed, voVertical, 0);
  DrawGradient(bmp->Canvas(), TRect(0, 0, 20, 20), clLime, clRed, voHorizontal, -3);
  // Negative length: nothing.
  DrawGradient(bmp->Canvas(), TRect(10, 10, 0, 0), clLime, clRed, voHorizontal, 1);
  // Unknown orientation: nothing.
  DrawGradient(bmp->Canvas(), TRect(0, 0, 20, 20), clLime, clRed, static_cast<TZyOrientation>(7), 1);
  EXPECT_EQ(bmp->Canvas()->Pixel(10, 10), clBlue);
  EXPECT_EQ(bmp->Canvas()->Pixel(0, 0), clBlue);
}

TEST(ZyPaint, ClippedGradientMatchesTheUnclippedOne) {
  // Bands left of the clip are skipped, not painted; the visible ones must
  // keep the colours of the band-by-band accumulation.
  for (int step : {1, 3, 7}) {
    auto full = Filled(400, 1, clBlack);
    DrawGradient(full->Canvas(), TRect(0, 0, 333, 1), RGB(10, 250, 3), RGB(240, 7, 199), voHorizontal, step);
    auto window = Filled(100, 1, clBlack);
    DrawGradient(window->Canvas(), TRect(-180, 0, 153, 1), RGB(10, 250, 3), RGB(240, 7, 199), voHorizontal,
                 step);
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(window->Canvas()->Pixel(x, 0), full->Canvas()->Pixel(x + 180, 0))
          << "step " << step << " x " << x;
    EXPECT_EQ(window->Canvas()->Brush()->Color(), full->Canvas()->Brush()->Color()) << step;
  }
  // A gradient that lies wholly before the clip paints nothing there but
  // still leaves the brush in its last band's colour, in both directions.
  for (TZyOrientation o : {voHorizontal, voVertical}) {
    auto bmp = Filled(10, 10, clBlack);
    bmp->Canvas()->Brush()->SetColor(clBlue);
    DrawGradient(bmp->Canvas(), TRect(-300, -300, -50, -50), clRed, clLime, o, 1);
    EXPECT_EQ(bmp->Canvas()->Brush()->Color(), clLime) << o;
    EXPECT_EQ(bmp->Canvas()->Pixel(0, 0), clBlack) << o;
  }
}

TEST(ZyPaint, GradientOverHugeRectanglesStaysClippedAndFinishes) {
  auto bmp = Filled(16, 4, clBlue);
  DrawGradient(bmp->Canvas(), TRect(INT32_MIN, 0, INT32_MAX, 4), clBlack, clWhite, voHorizontal, 1);
  // The visible columns lie at the middle of the range: grey about 128.
  const int grey = GetRValue(bmp->Canvas()->Pixel(0, 0));
  EXPECT_NEAR(grey, 128, 1);
  EXPECT_EQ(bmp->Canvas()->Pixel(15, 3), RGB(grey, grey, grey));
}

TEST(ZyPaint, ClearBitMapCanvasLeavesLastRowAndColumn) {
  TBitmap bmp;
  ClearBitMapCanvas(TRect(0, 0, 3, 2), &bmp, clLime);
  EXPECT_EQ(bmp.Width(), 4);
  EXPECT_EQ(bmp.Height(), 3);
  EXPECT_EQ(bmp.Canvas()->Pixel(2, 1), clLime);
  EXPECT_NE(bmp.Canvas()->Pixel(3, 0), clLime);
  EXPECT_NE(bmp.Canvas()->Pixel(0, 2), clLime);
  EXPECT_EQ(bmp.Canvas()->Brush()->Color(), clLime);
  EXPECT_EQ(bmp.Canvas()->Brush()->Style(), bsSolid);
  // An inverted rectangle gives an empty bitmap rather than an error.
  ClearBitMapCanvas(TRect(5, 5, 0, 0), &bmp, clLime);
  EXPECT_TRUE(bmp.Empty());
}

TEST(ZyPaint, DitherPatternIsACheckerboard) {
  auto bmp = CreateDitherPattern(clWhite, clBlack);
  ASSERT_EQ(bmp->Width(), 8);
  ASSERT_EQ(bmp->Height(), 8);
  const auto rows = Picture(*bmp, {{clWhite, '#'}, {clBlack, '.'}});
  for (int y = 0; y < 8; ++y) EXPECT_EQ(rows[y], y % 2 ? ".#.#.#.#" : "#.#.#.#.") << y;
  // System colours are resolved.
  auto sys = CreateDitherPattern(clBtnFace, clBtnShadow);
  EXPECT_EQ(sys->Canvas()->Pixel(0, 0), 0xC0C0C0);
  EXPECT_EQ(sys->Canvas()->Pixel(1, 0), 0x808080);
}

TEST(ZyPaint, PaletteToBMPReplacesKeysInOrder) {
  TZyPalette palette;
  palette.SetLow(clNavy);
  palette.SetHigh(clYellow);
  TBitmap bmp;
  bmp.SetSize(5, 2);
  const TColor row[] = {clMaroon, clRed, clBlack, clWhite, clRed};
  for (int x = 0; x < 5; ++x) {
    bmp.Canvas()->SetPixel(x, 0, row[x]);
    bmp.Canvas()->SetPixel(x, 1, row[4 - x]);
  }
  PaletteToBMP(&bmp, clMaroon, clRed, &palette);
  EXPECT_EQ(Picture(bmp, {{clNavy, 'L'}, {clYellow, 'H'}, {clBlack, 'k'}, {clWhite, 'w'}}),
            (std::vector<std::string>{"LHkwH", "HwkHL"}));

  // A High equal to the low key: the replaced pixel is caught by the second
  // test and ends as Low.
  palette.SetHigh(clMaroon);
  palette.SetLow(clGreen);
  TBitmap led;
  led.SetSize(3, 1);
  led.Canvas()->SetPixel(0, 0, clRed);
  led.Canvas()->SetPixel(1, 0, clMaroon);
  led.Canvas()->SetPixel(2, 0, clSilver);
  PaletteToBMP(&led, clMaroon, clRed, &palette);
  EXPECT_EQ(Picture(led, {{clGreen, 'L'}, {clSilver, 's'}}), (std::vector<std::string>{"LLs"}));

  // A system-colour key matches no pixel; system-colour palette entries are
  // resolved.
  palette.SetHigh(clBtnFace);
  TBitmap sys;
  sys.SetSize(2, 1);
  sys.Canvas()->SetPixel(0, 0, 0xC0C0C0);
  sys.Canvas()->SetPixel(1, 0, clLime);
  PaletteToBMP(&sys, clBtnFace, clLime, &palette);
  EXPECT_EQ(sys.Canvas()->Pixel(0, 0), 0xC0C0C0);
  EXPECT_EQ(sys.Canvas()->Pixel(1, 0), 0xC0C0C0);

  TBitmap empty;
  PaletteToBMP(&empty, clMaroon, clRed, &palette);
  EXPECT_TRUE(empty.Empty());
}

// Layout of a 13 x 13 glyph beside a caption. The font is pinned so that the
// caption "Warning" measures 40 x 13 pixels: Liberation Sans at 11 pixels,
// antialiased, whose advances are the face's own rounded to whole pixels
// (monochrome text is fitted to the grid and measures 45).
class CalcImageTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bmp_.SetSize(8, 8);
    bmp_.Canvas()->Font()->SetName("Liberation Sans");
    bmp_.Canvas()->Font()->SetHeight(-11);
    bmp_.Canvas()->Font()->SetQuality(fqAntialiased);
    TRect r(0, 0, 100, 0);
    DrawText(bmp_.Canvas(), kCaption, r, DT_CALCRECT);
    ASSERT_EQ(r, TRect(0, 0, 40, 13)) << "the pinned font Liberation Sans at 11 pixels is needed";
  }
  void Layout(const TRect& client, TPoint offset, const std::string& caption, TZyImageTextLayout layout,
              int margin, int spacing, TPoint imageSize) {
    CalcImageTextLayout(bmp_.Canvas(), client, offset, caption, layout, margin, spacing, imageSize, imagePos_,
                        text_);
  }
  static constexpr const char* kCaption = "Warning";
  TBitmap bmp_;
  TPoint imagePos_{-1000, -1000};
  TRect text_{-1000, -1000, -1000, -1000};
};

TEST_F(CalcImageTextLayoutTest, WorkedExamplesBesideTheCaption) {
  // Margin computed, spacing 5: glyph and text centred as a group.
  Layout(TRect(0, 0, 100, 20), TPoint(0, 0), kCaption, ImageLeft, -1, 5, TPoint(13, 13));
  EXPECT_EQ(imagePos_, TPoint(21, 4));
  EXPECT_EQ(text_, TRect(39, 4, 79, 17));
  // No caption: spacing becomes 0 and the glyph is centred.
  Layout(TRect(0, 0, 100, 20), TPoint(0, 0), "", ImageLeft, -1, 5, TPoint(13, 13));
  EXPECT_EQ(imagePos_, TPoint(44, 4));
  EXPECT_EQ(text_, TRect(57, 10, 57, 10));
  // Both computed: equal thirds.
  Layout(TRect(0, 0, 100, 20), TPoint(0, 0), kCaption, ImageLeft, -1, -1, TPoint(13, 13));
  EXPECT_EQ(imagePos_, TPoint(15, 4));
  EXPECT_EQ(text_, TRect(43, 4, 83, 17));
}

TEST_F(CalcImageTextLayoutTest, OtherSidesAndTranslation) {
  // Spacing computed: the text centred in the room left of the glyph; the
  // client origin and the offset move both results.
  Layout(TRect(10, 20, 110, 40), TPoint(5, 7), kCaption, ImageRight, 2, -1, TPoint(13, 13));
  EXPECT_EQ(imagePos_, TPoint(100, 31));
  EXPECT_EQ(text_, TRect(38, 31, 78, 44));
  Layout(TRect(0, 0, 60, 50), TPoint(0, 0), kCaption, ImageTop, -1, 3, TPoint(16, 10));
  EXPECT_EQ(imagePos_, TPoint(22, 12));
  EXPECT_EQ(text_, TRect(10, 25, 50, 38));
  Layout(TRect(0, 0, 60, 50), TPoint(0, 0), kCaption, ImageBottom, 4, 2, TPoint(16, 10));
  EXPECT_EQ(imagePos_, TPoint(22, 36));
  EXPECT_EQ(text_, TRect(10, 21, 50, 34));
}

TEST_F(CalcImageTextLayoutTest, OversizedGlyphOverhangsWithTruncatingDivision) {
  // (10 - 30 + 1) div 2 is -9, not -10: divisions truncate toward zero.
  Layout(TRect(0, 0, 10, 10), TPoint(0, 0), "", ImageLeft, -1, -1, TPoint(30, 30));
  EXPECT_EQ(imagePos_, TPoint(-9, -9));
}

TEST(ZyPaint, DrawFrame3DPixelsOfASmallRing) {
  auto bmp = Filled(5, 5, clWhite);
  TRect r(0, 0, 4, 4);
  DrawFrame3D(bmp->Canvas(), r, clRed, clBlue, 1);
  EXPECT_EQ(r, TRect(1, 1, 3, 3));
  EXPECT_EQ(Picture(*bmp, {{clRed, 'T'}, {clBlue, 'B'}, {clWhite, '.'}}),
            (std::vector<std::string>{"TTTB.", "T..B.", "T..B.", "BBBB.", "....."}));
  EXPECT_EQ(bmp->Canvas()->Pen()->Color(), clBlue);
  EXPECT_EQ(bmp->Canvas()->Pen()->Width(), 1);
}

TEST(ZyPaint, DrawFrame3DNestedRingsAndZeroWidth) {
  auto bmp = Filled(6, 6, clWhite);
  bmp->Canvas()->Pen()->SetWidth(3);
  TRect r(0, 0, 6, 6);
  DrawFrame3D(bmp->Canvas(), r, clRed, clBlue, 2);
  EXPECT_EQ(r, TRect(2, 2, 4, 4));
  EXPECT_EQ(Picture(*bmp, {{clRed, 'T'}, {clBlue, 'B'}, {clWhite, '.'}}),
            (std::vector<std::string>{"TTTTTB", "TTTTBB", "TT..BB", "TT..BB", "TBBBBB", "BBBBBB"}));
  TRect same(0, 0, 6, 6);
  DrawFrame3D(bmp->Canvas(), same, clLime, clLime, 0);
  DrawFrame3D(bmp->Canvas(), same, clLime, clLime, -2);
  EXPECT_EQ(same, TRect(0, 0, 6, 6));
  EXPECT_EQ(bmp->Canvas()->Pixel(0, 0), clRed);
  EXPECT_EQ(bmp->Canvas()->Pen()->Width(), 1);
}

TEST(ZyPaint, DrawFrame3DWiderThanTheRectangleMatchesTheRingByRingPolylines) {
  // Rings past the middle cross over and keep drawing; the picture must be
  // what the plain ring-by-ring polylines give.
  for (int width : {3, 5, 40}) {
    auto expected = Filled(8, 8, clWhite);
    TCanvas* c = expected->Canvas();
    int l = 1, t = 1, r = 6, b = 6;
    for (int k = 0; k < width; ++k, ++l, ++t, --r, --b) {
      const TPoint top[] = {{l, b}, {l, t}, {r, t}};
      const TPoint bottom[] = {{r, t}, {r, b}, {l - 1, b}};
      c->Pen()->SetColor(clRed);
      c->Polyline(top);
      c->Pen()->SetColor(clBlue);
      c->Polyline(bottom);
    }
    auto actual = Filled(8, 8, clWhite);
    TRect rect(1, 1, 7, 7);
    DrawFrame3D(actual->Canvas(), rect, clRed, clBlue, width);
    EXPECT_EQ(rect, TRect(1 + width, 1 + width, 7 - width, 7 - width));
    const std::vector<std::pair<TColor, char>> legend{{clRed, 'T'}, {clBlue, 'B'}, {clWhite, '.'}};
    EXPECT_EQ(Picture(*actual, legend), Picture(*expected, legend)) << width;
  }
  // A width near the int range finishes at once and saturates nothing.
  auto bmp = Filled(8, 8, clWhite);
  TRect r(0, 0, 8, 8);
  DrawFrame3D(bmp->Canvas(), r, clRed, clBlue, INT32_MAX);
  EXPECT_EQ(r, TRect(INT32_MAX, INT32_MAX, 8 - INT32_MAX, 8 - INT32_MAX));
}

TEST(ZyPaint, PaintBevelDefaultIsRaisedOuterAndLoweredInnerRing) {
  auto bmp = Filled(50, 20, clBlack);
  TZyBevel bevel;
  TRect r(0, 0, 50, 20);
  PaintBevel(bmp->Canvas(), r, &bevel);
  EXPECT_EQ(r, TRect(2, 2, 48, 18));
  TCanvas* c = bmp->Canvas();
  const TColor hi = 0xFFFFFF, sh = 0x808080;
  // Outer ring: highlight top and left, shadow bottom and right.
  EXPECT_EQ(c->Pixel(0, 0), hi);
  EXPECT_EQ(c->Pixel(48, 0), hi);
  EXPECT_EQ(c->Pixel(49, 0), sh);
  EXPECT_EQ(c->Pixel(0, 18), hi);
  EXPECT_EQ(c->Pixel(0, 19), sh);
  EXPECT_EQ(c->Pixel(49, 10), sh);
  EXPECT_EQ(c->Pixel(25, 19), sh);
  // Inner ring: shadow top and left, highlight bottom and right.
  EXPECT_EQ(c->Pixel(1, 1), sh);
  EXPECT_EQ(c->Pixel(25, 1), sh);
  EXPECT_EQ(c->Pixel(1, 10), sh);
  EXPECT_EQ(c->Pixel(48, 10), hi);
  EXPECT_EQ(c->Pixel(25, 18), hi);
  // Nothing filled inside.
  EXPECT_EQ(c->Pixel(2, 2), clBlack);
  EXPECT_EQ(c->Pixel(47, 17), clBlack);
}

TEST(ZyPaint, PaintBevelShrinksOnlyByTheRingsItDraws) {
  auto bmp = Filled(30, 30, clBlack);
  TZyBevel bevel;
  bevel.SetOuterStyle(bsNone);
  bevel.SetBorderWidth(2);
  bevel.SetBorderColor(clRed);
  bevel.SetInnerWidth(3);
  bevel.SetInnerStyle(bsRaised);
  bevel.SetInnerHighlight(clLime);
  TRect r(0, 0, 30, 30);
  PaintBevel(bmp->Canvas(), r, &bevel);
  EXPECT_EQ(r, TRect(5, 5, 25, 25));
  EXPECT_EQ(bmp->Canvas()->Pixel(0, 0), clRed);
  EXPECT_EQ(bmp->Canvas()->Pixel(29, 29), clRed);
  EXPECT_EQ(bmp->Canvas()->Pixel(4, 4), clLime);
  EXPECT_EQ(bmp->Canvas()->Pixel(5, 5), clBlack);
}

}  // namespace
}  // namespace zuvovez
