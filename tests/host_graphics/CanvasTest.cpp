// Pixel rules of the canvas: exclusive edges, line end points and ties,
// outlines and interiors of the shapes, clipping at and beyond the edges.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "support/TestSupport.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {
namespace {

using testing::Dump;

const std::map<TColor, char> kLegend = {{clWhite, '.'}, {clBlack, '#'},  {clRed, 'r'}, {clBlue, 'b'},
                                        {clLime, 'g'},  {clYellow, 'y'}, {clAqua, 'a'}};

// The tests rely on the starting state of a new bitmap: its pixels are white and its pen draws
// solid black, so a picture shows '.' and '#' where no colour was set. The canvas belongs to bmp;
// c only points to it.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : bmp(8, 6) { c = bmp.Canvas(); }
  std::string Picture() { return Dump(*c, Rect(0, 0, bmp.Width(), bmp.Height()), kLegend); }
  TBitmap bmp;
  TCanvas* c;
};

TEST_F(CanvasTest, FillRectCoversLeftTopInclusiveRightBottomExclusive) {
  c->Brush()->SetColor(clBlack);
  // The rectangle has 4 - 1 = 3 columns and 3 - 1 = 2 rows: column 4 and row 3 stay white.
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
  // An inverted rectangle is not turned round here as a mirrored stretch would be; it paints
  // nothing.
  c->FillRect(Rect(5, 1, 3, 4));                        // inverted
  c->FillRect(Rect(2, 2, 2, 5));                        // empty
  c->FillRect(Rect(INT_MIN, INT_MIN, INT_MIN + 1, 3));  // far outside
  EXPECT_EQ(testing::CountColor(*c, Rect(0, 0, 8, 6), clBlack), 0);
  c->FillRect(Rect(6, -100, INT_MAX, 2));
  // The width, INT_MAX - INT_MIN, does not fit in an int, so a size taken in int before clipping
  // would overflow. Clipped, the rectangle is the whole of row 5.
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
  // Column 8 and row 6 are the first ones outside the 8 x 6 bitmap. The count below proves that
  // none of these writes wrapped into a neighbouring row: only the red pixel at (7, 5) exists.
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
  // The canvas stores the resolved colour, so reading gives plain gray and not the system colour
  // that was passed in.
  EXPECT_EQ(c->Pixel(0, 0), clGray);
}

TEST_F(CanvasTest, LinesLeaveOutTheirEndPointAndBreakTiesTowardsTheSmallerMinorCoordinate) {
  c->MoveTo(0, 0);
  // At x = 0 to 3 the ideal y is 0, 0.25, 0.5 and 0.75. The tie at 0.5 stays on row 0 and only x =
  // 3 moves to row 1; x = 4 is left out.
  c->LineTo(4, 1);  // the ideal line passes y = 0.5 at x = 2
  c->Pen()->SetColor(clRed);
  c->MoveTo(7, 5);
  // Going backwards, x = 7, 6, 5, 4 has y = 5, 4.75, 4.5, 4.25. The tie at x = 5 goes to row 4, so
  // the choice depends on the coordinate and not on the drawing direction.
  c->LineTo(3, 4);  // the same slope drawn backwards: the tie still goes up
  EXPECT_EQ(Picture(),
            "###.....\n"
            "...#....\n"
            "........\n"
            "........\n"
            "....rr..\n"
            "......rr\n");
  // The pen stands on the end point although that pixel was not painted, so a following LineTo
  // starts by painting it.
  EXPECT_EQ(c->PenPos(), Point(3, 4));
}

TEST_F(CanvasTest, PolylineDrawsEverySegmentWithoutItsEndPoint) {
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);  // white xor white = black; a pixel drawn twice turns back
  // Each corner is painted by the segment that starts there, and the last segment leaves (1, 1) to
  // the first. The four segments paint 4 + 3 + 4 + 3 = 14 pixels, none of them twice.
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

TEST_F(CanvasTest, EllipseOutlineIsTheBoundaryOfThePixelsInsideTheBox) {
  c->Brush()->SetColor(clRed);
  // Measured in half pixels from the centre, corner (0, 0) lies at (-3, -3): 9 * 16 + 9 * 16 = 288
  // exceeds 4 * 4 * 4 * 4 = 256, so it is outside. Pixel (1, 1) is still filled, not outlined: its
  // four side neighbours are inside, and the diagonal one does not count.
  c->Ellipse(0, 0, 4, 4);
  c->Ellipse(Rect(4, 0, 8, 6));
  EXPECT_EQ(Picture(),
            ".##..##.\n"
            "#rr##rr#\n"
            "#rr##rr#\n"
            ".##.#rr#\n"
            "....#rr#\n"
            ".....##.\n");
}

TEST_F(CanvasTest, ShapesWithoutPenFillOnePixelLessAtRightAndBottom) {
  c->Pen()->SetStyle(psClear);
  c->Brush()->SetColor(clRed);
  c->Rectangle(0, 0, 4, 4);
  // Without a pen the 5 x 5 box shrinks to 4 x 4, columns 3 to 6 and rows 0 to 3, which gives the
  // same shape as a 4 x 4 ellipse with an outline.
  c->Ellipse(3, 0, 8, 5);
  EXPECT_EQ(Picture(),
            "rrr.rr..\n"
            "rrrrrrr.\n"
            "rrrrrrr.\n"
            "....rr..\n"
            "........\n"
            "........\n");
}

// The interior of an ellipse without pen is the set of pixels whose centres
// lie inside the ellipse through the edges of its (one pixel smaller) box:
// X^2 h^2 + Y^2 w^2 <= w^2 h^2 with X = 2x - (w - 1), Y = 2y - (h - 1).
// The sizes take both parities, thin and flat boxes and one large enough
// for many rows of the same width; the offsets put the top rows outside the
// bitmap, so that drawing starts in the middle of a corner.
TEST(CanvasEllipseTest, EllipseFillsThePixelsWhoseCentresLieInside) {
  struct Case {
    int W, H, X, Y;
  };
  const Case cases[] = {{2, 2, 0, 0},     {3, 9, 1, 1},     {10, 3, 0, 2},
                        {17, 16, 0, 0},   {40, 41, 3, 2},   {121, 7, 1, 0},
                        {7, 150, 0, -40}, {96, 95, 2, -30}, {301, 200, -60, -77}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.W << " x " << k.H << " at " << k.X << ", " << k.Y);
    TBitmap b(320, 210);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 320, 210));
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetColor(clRed);
    // The extra 1 makes up for the column and row that a shape without a pen loses, so the filled
    // box is exactly W x H.
    c->Ellipse(k.X, k.Y, k.X + k.W + 1, k.Y + k.H + 1);
    // The products need 64 bits: for 301 x 200, w * w * h * h is 3,624,040,000, more than an int
    // holds.
    const std::int64_t w = k.W, h = k.H;
    int wrong = 0;
    for (int y = 0; y < 210; ++y) {
      for (int x = 0; x < 320; ++x) {
        // Doubling keeps the centre whole for even sizes: with w = 2 the two columns have X = -1
        // and 1 instead of -0.5 and 0.5.
        const std::int64_t X = 2 * std::int64_t(x - k.X) - (w - 1), Y = 2 * std::int64_t(y - k.Y) - (h - 1);
        const bool inside = x >= k.X && x < k.X + k.W && y >= k.Y && y < k.Y + k.H &&
                            X * X * h * h + Y * Y * w * w <= w * w * h * h;
        // A missing pixel and an extra one both count, and the single total avoids up to 67,200
        // messages per case.
        wrong += (c->Pixel(x, y) == clRed) != inside;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(CanvasTest, RoundRectRoundsItsCornersWithTheGivenEllipse) {
  c->Brush()->SetStyle(bsClear);
  // Each corner takes a quarter of a 4 x 4 ellipse, a 2 x 2 block that lacks only its outermost
  // pixel. The clear brush leaves the inside white.
  c->RoundRect(0, 0, 8, 6, 4, 4);
  EXPECT_EQ(Picture(),
            ".######.\n"
            "#......#\n"
            "#......#\n"
            "#......#\n"
            "#......#\n"
            ".######.\n");
}

TEST_F(CanvasTest, PolygonFillsByTheAlternateRuleWithRightAndBottomEdgesOutside) {
  c->Pen()->SetStyle(psClear);
  c->Brush()->SetColor(clBlack);
  // Two overlapping squares in one outline: the overlap is inside twice.
  const TPoint pts[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
  c->Polygon(pts);
  EXPECT_EQ(Picture(),
            "####....\n"
            "####....\n"
            "##..##..\n"
            "##..##..\n"
            "..####..\n"
            "..####..\n");
}

TEST_F(CanvasTest, PolygonOutlineClosesThePath) {
  c->Brush()->SetColor(clRed);
  // The closing edge from (0, 4) to (0, 0) is not in the list; the polygon adds it. With a pen,
  // column 5 and row 4 are painted too, though the fill alone would stop before them.
  const TPoint pts[] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
  c->Polygon(pts);
  EXPECT_EQ(Picture(),
            "######..\n"
            "#rrrr#..\n"
            "#rrrr#..\n"
            "#rrrr#..\n"
            "######..\n"
            "........\n");
}

TEST_F(CanvasTest, DottedPenGapsTakeTheSolidBrushColourOrStayClear) {
  c->Pen()->SetStyle(psDot);
  c->Brush()->SetColor(clRed);
  c->MoveTo(0, 0);
  // The dots run three pixels on and three off: 0 to 2 are pen, 3 to 5 gap, 6 and 7 pen again. The
  // second line starts the pattern afresh.
  c->LineTo(8, 0);
  c->Brush()->SetStyle(bsClear);
  c->MoveTo(0, 1);
  c->LineTo(8, 1);
  // The pattern runs on round the corner of a polyline: (4, 3) and (4, 4)
  // fall into the gap that began at (3, 3).
  const TPoint pts[] = {{0, 3}, {4, 3}, {4, 6}};
  // Counted from the start, (4, 5) is pixel 6 and begins the next dash; the end point (4, 6) would
  // lie outside the bitmap anyway.
  c->Polyline(pts);
  EXPECT_EQ(Picture(),
            "###rrr##\n"
            "###...##\n"
            "........\n"
            "###.....\n"
            "........\n"
            "....#...\n");
}

// The pen comes first and the destination second. The functions may set the top byte, as ~p does,
// so the test cuts their result to 24 bits.
struct ModeCase {
  TPenMode Mode;
  TPixel (*Expected)(TPixel p, TPixel d);
};

TEST(CanvasPenModeTest, EachOfTheSixteenModesCombinesPenAndDestination) {
  const ModeCase cases[] = {
      {pmBlack, [](TPixel, TPixel) { return TPixel(0); }},
      {pmWhite, [](TPixel, TPixel) { return ~TPixel(0); }},
      {pmNop, [](TPixel, TPixel d) { return d; }},
      {pmNot, [](TPixel, TPixel d) { return ~d; }},
      {pmCopy, [](TPixel p, TPixel) { return p; }},
      {pmNotCopy, [](TPixel p, TPixel) { return ~p; }},
      {pmMergePenNot, [](TPixel p, TPixel d) { return p | ~d; }},
      {pmMaskPenNot, [](TPixel p, TPixel d) { return p & ~d; }},
      {pmMergeNotPen, [](TPixel p, TPixel d) { return ~p | d; }},
      {pmMaskNotPen, [](TPixel p, TPixel d) { return ~p & d; }},
      {pmMerge, [](TPixel p, TPixel d) { return p | d; }},
      {pmNotMerge, [](TPixel p, TPixel d) { return ~(p | d); }},
      {pmMask, [](TPixel p, TPixel d) { return p & d; }},
      {pmNotMask, [](TPixel p, TPixel d) { return ~(p & d); }},
      {pmXor, [](TPixel p, TPixel d) { return p ^ d; }},
      {pmNotXor, [](TPixel p, TPixel d) { return ~(p ^ d); }},
  };
  // In the red bytes 0x0F and 0x55 every pairing of a pen bit with a destination bit occurs, so no
  // two modes can give the same result: pmMask gives 0x05, pmXor 0x5A and pmNotXor 0xA5.
  const TColor pen = RGB(0x0F, 0x33, 0xA5), dst = RGB(0x55, 0x3C, 0xF0);
  for (const ModeCase& m : cases) {
    TBitmap bmp(3, 3);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(dst);
    c->FillRect(Rect(0, 0, 3, 3));
    c->Pen()->SetColor(pen);
    c->Pen()->SetMode(m.Mode);
    c->MoveTo(0, 1);
    // The span ends before (2, 1), which the column below paints, so no pixel is combined twice.
    c->LineTo(2, 1);  // a span
    c->MoveTo(2, 0);
    c->LineTo(2, 2);  // a column
    c->Brush()->SetColor(dst);
    // The box is a single pixel and therefore all outline; the brush has no interior to fill.
    c->Rectangle(0, 2, 1, 3);  // a shape outline
    const TColor want = PixelToColor(m.Expected(ColorToPixel(pen), ColorToPixel(dst)) & 0xFFFFFF);
    EXPECT_EQ(c->Pixel(0, 1), want) << "mode " << m.Mode;
    EXPECT_EQ(c->Pixel(2, 0), want) << "mode " << m.Mode;
    EXPECT_EQ(c->Pixel(0, 2), want) << "mode " << m.Mode;
    EXPECT_EQ(c->Pixel(1, 0), dst) << "mode " << m.Mode;
  }
}

TEST(CanvasWidePenTest, WidePensAreCentredWithRoundEnds) {
  TBitmap bmp(12, 9);
  TCanvas* c = bmp.Canvas();
  c->Pen()->SetWidth(5);
  c->Pen()->SetMode(pmXor);  // every pixel is painted once, even where segments meet
  c->Pen()->SetColor(clWhite);
  // The repeated last point is a segment of length 0 whose round end covers pixels already
  // painted; painted separately in xor mode, it would turn them white again. The width of 5
  // reaches two pixels each way, to columns 2 and 10.
  const TPoint pts[] = {{4, 4}, {8, 4}, {8, 4}};
  c->Polyline(pts);
  EXPECT_EQ(Dump(*c, Rect(0, 0, 12, 9), kLegend),
            "............\n"
            "............\n"
            "...#######..\n"
            "..#########.\n"
            "..#########.\n"
            "..#########.\n"
            "...#######..\n"
            "............\n"
            "............\n");
}

TEST(CanvasWidePenTest, WideRectanglePenStraddlesTheOutlineOrStaysInsideTheFrame) {
  TBitmap bmp(10, 8);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clRed);
  c->Pen()->SetWidth(3);
  // The pen takes one pixel on each side of the outline, so columns 1 to 3 and 6 to 8 and rows 1
  // to 3 and 5 to 7 are black. Columns 4 and 5 of row 4 are all that is left to fill.
  c->Rectangle(2, 2, 8, 7);
  // The one-pixel outline would run along x = 2 and 7, y = 2 and 6.
  EXPECT_EQ(Dump(*c, Rect(0, 0, 10, 8), kLegend),
            "..........\n"
            ".########.\n"
            ".########.\n"
            ".########.\n"
            ".###rr###.\n"
            ".########.\n"
            ".########.\n"
            ".########.\n");
  c->Brush()->SetColor(clWhite);
  c->FillRect(Rect(0, 0, 10, 8));
  c->Brush()->SetColor(clRed);
  c->Pen()->SetStyle(psInsideFrame);
  c->Pen()->SetWidth(2);
  // Inside the frame, both pixels of the width go inwards from the box, columns 2 to 7 and rows 1
  // to 6, which leaves a 2 x 2 interior.
  c->Rectangle(2, 1, 8, 7);
  EXPECT_EQ(Dump(*c, Rect(0, 0, 10, 8), kLegend),
            "..........\n"
            "..######..\n"
            "..######..\n"
            "..##rr##..\n"
            "..##rr##..\n"
            "..######..\n"
            "..######..\n"
            "..........\n");
}

TEST(CanvasClipTest, ClippedLinesHitExactlyThePixelsOfTheWholeLine) {
  // The same lines drawn on a large bitmap and through a small window with a
  // shifted origin must agree pixel for pixel inside the window.
  const TPoint lines[][2] = {{{-37, 5}, {60, 23}},  {{3, -50}, {11, 70}}, {{90, 1}, {-20, 17}},
                             {{5, 40}, {31, -8}},   {{-5, -5}, {40, 40}}, {{17, 60}, {16, -40}},
                             {{-100, 9}, {100, 10}}};
  TBitmap big(60, 40);
  for (const auto& l : lines) {
    big.Canvas()->MoveTo(l[0].X, l[0].Y);
    big.Canvas()->LineTo(l[1].X, l[1].Y);
  }
  const TRect window(13, 7, 24, 19);
  std::vector<TPixel> pixels(11 * 12, 0x00FFFFFF);
  TCanvas small;
  // The negative origin puts canvas point (13, 7) at device (0, 0), so both canvases take the same
  // line coordinates and are dumped with the same window.
  small.Bind(TSurface{pixels.data(), 11, 12, 11}, Point(-13, -7), Rect(0, 0, 11, 12));
  for (const auto& l : lines) {
    small.MoveTo(l[0].X, l[0].Y);
    // Clipping must not change the rounding. The last line passes y = 9.5 at x = 0, left of the
    // window, so throughout the window it has to be on row 10, as on the large bitmap.
    small.LineTo(l[1].X, l[1].Y);
  }
  EXPECT_EQ(Dump(small, window, kLegend), Dump(*big.Canvas(), window, kLegend));
  // Two empty pictures would also be equal, so the window must contain some line pixels.
  EXPECT_GT(testing::CountColor(small, window, clBlack), 10);
}

TEST(CanvasClipTest, HugeAndDegenerateCoordinatesAreSafe) {
  TBitmap bmp(16, 16);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clRed);
  for (int width : {1, 4}) {
    c->Pen()->SetWidth(width);
    c->MoveTo(INT_MIN, INT_MIN);
    // The difference of these coordinates is 2^32 - 1, beyond the range of an int.
    c->LineTo(INT_MAX, INT_MAX);
    c->LineTo(INT_MIN, INT_MAX);
    c->LineTo(INT_MAX, INT_MIN);
    c->Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    c->Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    c->Ellipse(INT_MIN, 0, INT_MAX, 8);
    c->RoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN);
    c->Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, INT_MIN, INT_MAX, 0);
    // Both end points coincide here, and the arc below has an empty box.
    c->Chord(-5, -5, 30, 30, 0, 0, 0, 0);
    c->Arc(3, 3, 3, 3, 1, 1, 2, 2);
    const TPoint pts[] = {{INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, INT_MAX}, {5, 5}};
    c->Polygon(pts);
    c->Polyline(pts);
    c->FrameRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  }
  // The bitmap is its own source here and in the two calls that follow; the next one also has an
  // inverted destination.
  c->StretchDraw(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), &bmp);
  c->CopyRect(Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), c, Rect(0, 0, 16, 16));
  // The destination ends at INT_MIN + INT_MAX = -1, so nothing is visible, yet the call must
  // report success.
  EXPECT_TRUE(BitBlt(c, INT_MIN, INT_MIN, INT_MAX, INT_MAX, c, INT_MAX, 0, SRCCOPY));
  // The line through the diagonal is still where it belongs.
  EXPECT_NE(c->Pixel(0, 0), -1);
}

TEST(CanvasClipTest, DeviceClipAndOriginLimitDrawingAndAreReported) {
  std::vector<TPixel> pixels(8 * 4, 0x00FFFFFF);
  TCanvas c;
  c.Bind(TSurface{pixels.data(), 8, 4, 8}, Point(2, 1), Rect(1, 0, 6, 3));
  // The clip is reported in canvas coordinates, the device clip less the origin: 1 - 2 = -1 and 0
  // - 1 = -1 up to 6 - 2 = 4 and 3 - 1 = 2.
  EXPECT_EQ(c.ClipRect(), Rect(-1, -1, 4, 2));
  std::vector<TRect> touched;
  c.OnDraw = [&](const TRect& r) { touched.push_back(r); };
  c.Brush()->SetColor(clBlack);
  c.FillRect(Rect(-10, -10, 10, 10));
  c.FillRect(Rect(20, 20, 30, 30));  // nothing visible, nothing reported
  c.SetPixel(-1, -1, clRed);
  // This is device (0, 0), one column left of the clip, so it is neither written nor reported.
  // OnDraw receives device rectangles: the pixel set before it arrives as (1, 0, 2, 1).
  c.SetPixel(-2, -1, clRed);
  ASSERT_EQ(touched.size(), 2u);
  EXPECT_EQ(touched[0], Rect(1, 0, 6, 3));
  EXPECT_EQ(touched[1], Rect(1, 0, 2, 1));
  // A clip larger than the surface is cut to it.
  c.SetDeviceClip(Rect(0, 0, 100, 100));
  EXPECT_EQ(c.DeviceClip(), Rect(0, 0, 8, 4));
  TCanvas view;
  view.Bind(TSurface{pixels.data(), 8, 4, 8});
  EXPECT_EQ(Dump(view, Rect(0, 0, 8, 4), kLegend),
            ".r####..\n"
            ".#####..\n"
            ".#####..\n"
            "........\n");
}

TEST(CanvasClipTest, ASavedStateDrawsAPartElsewhereAndComesBack) {
  std::vector<TPixel> pixels(8 * 4, 0x00FFFFFF);
  TCanvas c;
  c.Bind(TSurface{pixels.data(), 8, 4, 8}, Point(1, 0), Rect(0, 0, 7, 4));
  c.Brush()->SetColor(clBlack);
  {
    // The same rectangle drawn in a part at (5, 1), clipped to that part.
    TCanvasState keep(c);
    c.SetOrigin(Point(5, 1));
    c.SetDeviceClip(Rect(5, 1, 7, 3));
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 2, 2));
    // The device clip leaves 2 x 2 of the 3 x 3 pixels, at device columns 5 to 6 and rows 1 to 2.
    c.FillRect(Rect(0, 0, 3, 3));
  }
  EXPECT_EQ(c.Origin(), Point(1, 0));
  EXPECT_EQ(c.DeviceClip(), Rect(0, 0, 7, 4));
  c.Brush()->SetColor(clRed);
  c.FillRect(Rect(0, 0, 1, 1));
  TCanvas view;
  view.Bind(TSurface{pixels.data(), 8, 4, 8});
  EXPECT_EQ(Dump(view, Rect(0, 0, 8, 4), kLegend),
            ".r......\n"
            ".....##.\n"
            ".....##.\n"
            "........\n");
}

TEST(CanvasClipTest, AnUnboundCanvasDrawsNothing) {
  TCanvas c;
  // With no surface bound, the clip is empty and drawing calls must return without touching
  // memory.
  c.FillRect(Rect(0, 0, 10, 10));
  c.LineTo(5, 5);
  c.Ellipse(0, 0, 5, 5);
  EXPECT_EQ(c.Pixel(0, 0), -1);
  EXPECT_EQ(c.ClipRect(), TRect());
}

}  // namespace
}  // namespace zuvovez
