// Bitmap size, resizing, the bound canvas, transparency, monochrome and masks.
#include <gtest/gtest.h>

#include <climits>

#include "support/TestSupport.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {
namespace {

TEST(BitmapTest, ResizingKeepsThePictureFillsNewAreaWhiteAndKeepsTheCanvasBound) {
  TBitmap b(2, 2);
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clRed);
  // The handler is already attached, yet this fill must not count: the total of 2 below comes from
  // SetSize(3, 1) and SetHeight(2) alone.
  c->FillRect(Rect(0, 0, 2, 2));
  // Going down to one row drops the second red row for good. When SetHeight(2) brings a row back
  // it is white, hence "rr." above "...".
  b.SetSize(3, 1);
  b.SetWidth(3);  // unchanged: no notification
  b.SetHeight(2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(b.Canvas(), c);
  EXPECT_EQ(testing::Dump(*c, Rect(0, 0, 3, 2), {{clRed, 'r'}, {clWhite, '.'}}), "rr.\n...\n");
  // The rectangle is larger than the 3 x 2 bitmap and must be clipped: (2, 1) is painted, while
  // (3, 1) lies outside and reads as -1.
  c->FillRect(Rect(0, 0, 10, 10));
  EXPECT_EQ(b.GetPixelColor(2, 1), clRed);
  EXPECT_EQ(b.GetPixelColor(3, 1), -1);
  EXPECT_EQ(c->ClipRect(), Rect(0, 0, 3, 2));
  // One zero side is enough to make the bitmap empty. The canvas pointer taken at the start stays
  // usable.
  b.SetSize(0, 5);
  EXPECT_TRUE(b.Empty());
  c->FillRect(Rect(0, 0, 10, 10));  // nothing to draw on
  EXPECT_EQ(c->Pixel(0, 0), -1);
}

TEST(BitmapTest, SizesThatCannotBeAllocatedFailCleanly) {
  TBitmap b(4, 3);
  b.Canvas()->SetPixel(1, 1, clRed);
  // In the kMaxBitmapSide square neither side exceeds that constant, yet the size is still
  // refused, so checking each side alone is not enough.
  const std::pair<int, int> bad[] = {
      {-1, 3},           {4, -1}, {kMaxBitmapSide + 1, 1}, {1, INT_MAX}, {kMaxBitmapSide, kMaxBitmapSide},
      {INT_MIN, INT_MIN}};
  for (auto [w, h] : bad) {
    EXPECT_THROW(b.SetSize(w, h), EOutOfResources) << w << " x " << h;
    // The same bitmap goes through every bad size, so each failed SetSize must leave both the
    // dimensions and the red pixel as they were.
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(b.GetPixelColor(1, 1), clRed);
  }
  EXPECT_THROW(TBitmap(-5, 5), EOutOfResources);
}

TEST(BitmapTest, AssignCopiesPixelsAndSettingsAndNilEmpties) {
  TBitmap a(2, 1);
  a.Canvas()->SetPixel(1, 0, clBlue);
  a.SetTransparent(true);
  a.SetTransparentColor(clBlue);
  TBitmap b;
  b.Assign(&a);
  a.Canvas()->SetPixel(1, 0, clRed);  // a copy, not shared
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.GetPixelColor(1, 0), clBlue);
  EXPECT_TRUE(b.Transparent());
  EXPECT_EQ(b.TransparentColor(), clBlue);
  b.Canvas()->SetPixel(0, 0, clLime);  // the canvas follows the new pixels
  EXPECT_EQ(b.GetPixelColor(0, 0), clLime);
  b.Assign(nullptr);
  EXPECT_TRUE(b.Empty());
  TPen pen;
  // A pen is not a picture, so Assign reports a conversion error, whereas a null source is
  // accepted and empties the bitmap.
  EXPECT_THROW(b.Assign(&pen), EConvertError);
}

TEST(BitmapTest, TransparentColourFollowsTheBottomLeftPixelInAutomaticMode) {
  TBitmap b(3, 2);
  // In a bitmap two rows high, (0, 1) is the bottom-left pixel.
  b.Canvas()->SetPixel(0, 1, clTeal);
  EXPECT_EQ(b.TransparentMode(), tmAuto);
  EXPECT_EQ(b.TransparentColor(), clTeal);
  // Setting a colour switches the mode to fixed. Going back to tmAuto drops the red and reads the
  // corner pixel again, and setting clDefault also selects the automatic mode.
  b.SetTransparentColor(clRed);
  EXPECT_EQ(b.TransparentMode(), tmFixed);
  EXPECT_EQ(b.TransparentColor(), clRed);
  b.SetTransparentMode(tmAuto);
  EXPECT_EQ(b.TransparentColor(), clTeal);
  b.SetTransparentColor(clDefault);
  EXPECT_EQ(b.TransparentMode(), tmAuto);
}

TEST(BitmapTest, MonochromeAndMaskLeaveOnlyBlackAndWhite) {
  TBitmap b(4, 1);
  b.Canvas()->SetPixel(0, 0, clYellow);
  b.Canvas()->SetPixel(1, 0, clNavy);
  b.Canvas()->SetPixel(2, 0, clSilver);
  b.Canvas()->SetPixel(3, 0, clMaroon);
  TBitmap m;
  // Works on a copy, because b must keep its four colours for the Mask call below.
  m.Assign(&b);
  // The light colours, yellow and silver, turn white, and the dark navy and maroon turn black.
  m.SetMonochrome(true);
  EXPECT_EQ(testing::Dump(*m.Canvas(), Rect(0, 0, 4, 1), {{clBlack, '#'}, {clWhite, '.'}}), ".#.#\n");
  // Unlike SetMonochrome, Mask goes by equality, not lightness: only the silver pixel becomes
  // white, so yellow is black this time.
  b.Mask(clSilver);
  EXPECT_TRUE(b.Monochrome());
  EXPECT_EQ(testing::Dump(*b.Canvas(), Rect(0, 0, 4, 1), {{clBlack, '#'}, {clWhite, '.'}}), "##.#\n");
}

}  // namespace
}  // namespace zuvovez
