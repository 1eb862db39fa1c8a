// Pixel rules of the canvas: exclusive edges, line end points and ties,
// outlines and interiors of the shapes, clipping at and beyond the edges.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "support/TestSupport.h"

namespace zuvovez {
namespace {

using testing::Dump;

const std::map<TColor, char> kLegend = {{clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'},
                                         {clLime, 'g'},  {clYellow, 'y'}, {clAqua, 'a'}};

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : bmp(8, 6) { c = bmp.Canvas(); }
  std::string Picture() { return Dump(*c, Rect(0, 0, bmp.Width(), bmp.Height()), kLegend); }
  TBitmap bmp;
  TCanvas* c;
};

TEST_F(CanvasTest, FillRectCoversLeftTopInclusiveRightBottomExclusive) {
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(1, 1, 4, 3));
  EXPECT_EQ(Picture(),
            "........\n"
            ".###....\n"
            ".###....\n"
            "........\n"
            "........\n"
            "........\n");
}

TEST_F(CanvasTest, FillRectClipsAndIgnoresEmptyInvertedAndHugeRects) {
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(5, 1, 3, 4));                     // inverted
  c->FillRect(Rect(2, 2, 2, 5));                     // empty
  c->FillRect(Rect(INT_MIN, INT_MIN, INT_MIN + 1, 3));  // far outside
  EXPECT_EQ(testing::CountColor(*c, Rect(0, 0, 8, 6), clBlack), 0);
  c->FillRect(Rect(6, -100, INT_MAX, 2));
  c->FillRect(Rect(INT_MIN, 5, INT_MAX, INT_MAX));
  EXPECT_EQ(Picture(),
            "......##\n"
            "......##\n"
            "........\n"
            "........\n"
            "........\n"
            "########\n");
}

TEST_F(CanvasTest, PixelReadsMinusOneOutsideAndIgnoresWritesThere) {
  c->SetPixel(-1, 0, clRed);
  c->SetPixel(8, 0, clRed);
  c->SetPixel(0, 6, clRed);
  c->SetPixel(7, 5, clRed);
  EXPECT_EQ(c->Pixel(7, 5), clRed);
  EXPECT_EQ(c->Pixel(-1, 0), -1);
  EXPECT_EQ(c->Pixel(0, 6), -1);
  EXPECT_EQ(c->Pixel(INT_MAX, INT_MIN), -1);
  EXPECT_EQ(testing::CountColor(*c, Rect(0, 0, 8, 6), clRed), 1);
  // System colours are resolved when written.
  c->SetPixel(0, 0, clBtnShadow);
  EXPECT_EQ(c->Pixel(0, 0), clGray);
}

TEST_F(CanvasTest, LinesLeaveOutTheirEndPointAndBreakTiesTowardsTheSmallerMinorCoordinate) {
  c->MoveTo(0, 0);
  c->LineTo(4, 1);  // the ideal line passes y = 0.5 at x = 2
  c->Pen()->SetColor(clRed);
  c->MoveTo(7, 5);
  c->LineTo(3, 4);  // the same slope drawn backwards: the tie still goes up
  EXPECT_EQ(Picture(),
            "###.....\n"
            "...#....\n"
            "........\n"
            "........\n"
            "....rr..\n"
            "......rr\n");
  EXPECT_EQ(c->PenPos(), Point(3, 4));
}

TEST_F(CanvasTest, PolylineDrawsEverySegmentWithoutItsEndPoint) {
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);  // white xor white = black; a pixel drawn twice turns back
  const TPoint pts[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}, {1, 1}};
  c->Polyline(pts);
  EXPECT_EQ(Picture(),
            "........\n"
            ".#####..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#####..\n"
            "........\n");
}

TEST_F(CanvasTest, RectangleOutlinesTheBoxAndFillsInsideIt) {
  c->Brush()->SetColor(clRed);
  c->Rectangle(0, 0, 4, 4);
  EXPECT_EQ(Picture(),
            "####....\n"
            "#rr#....\n"
            "#rr#....\n"
            "####....\n"
            "........\n"
            "........\n");
}

}  // namespace
}  // namespace zuvovez
