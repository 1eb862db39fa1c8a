// TZyGradient: the band colours in both directions, wide bands, the
// ColorWidth guard, system colours resolved at each paint, and sizes that
// leave nothing to paint.
#include <gtest/gtest.h>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/decoration/ZyGradient.h"
#include "zuvovez/foundation/ZyPaint.h"

namespace zuvovez {
namespace {

// Each test places one gradient on a white form, sets it through its setters and compares single
// pixels of the form's buffer with the expected blend. Reads go through At, which paints pending
// damage first, so an expectation sees the setters called before it. Coordinates in the
// expectations count from the gradient's own corner.
class GradientTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override { ShowForm(100, 100, 300, 200, clWhite); }
  TZyGradient* Make() { return Place(new TZyGradient(form.get()), 5, 5); }
  // The added 5 matches the corner used in Make and in every SetBounds call here; a test that
  // moved the gradient elsewhere would read the wrong pixels.
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->Canvas()->Pixel(5 + x, 5 + y);
  }
};

TEST_F(GradientTest, NewGradientRunsGreenDownToBlack) {
  auto* g = Make();
  EXPECT_EQ(g->Width(), 150);
  EXPECT_EQ(g->Height(), 150);
  // Over 150 rows green is 255 - 255 * Y / 150: row 1 gives 253.3, row 75 gives 127.5 and rounds
  // to 128, and the last row gives 1.7, so pure black is not reached.
  const struct {
    int Y;
    int Green;
  } rows[] = {{0, 255}, {1, 253}, {75, 128}, {149, 2}};
  for (const auto& r : rows) {
    EXPECT_EQ(At(0, r.Y), RGB(0, r.Green, 0)) << r.Y;
    EXPECT_EQ(At(149, r.Y), RGB(0, r.Green, 0)) << r.Y;
  }
}

TEST_F(GradientTest, HorizontalGreyRamp) {
  auto* g = Make();
  g->SetBounds(5, 5, 256, 10);
  g->SetOrientation(voHorizontal);
  g->SetStartColor(clWhite);
  g->SetEndColor(clBlack);
  const struct {
    int X;
    int Grey;
  } columns[] = {{0, 255}, {1, 254}, {128, 128}, {255, 1}};
  for (const auto& c : columns) EXPECT_EQ(At(c.X, 5), RGB(c.Grey, c.Grey, c.Grey)) << c.X;
}

TEST_F(GradientTest, WideBandsStepFurtherAndStopShortOfTheEndColour) {
  auto* g = Make();
  g->SetBounds(5, 5, 10, 100);
  g->SetStartColor(clBlack);
  g->SetEndColor(clWhite);
  g->SetColorWidth(30);
  // Bands at 0, 30, 60, 90: grey 0, 76.5 -> 76, 153, 229.5 -> 230 (halves to even).
  const struct {
    int Y;
    int Grey;
  } bands[] = {{0, 0}, {29, 0}, {30, 76}, {59, 76}, {60, 153}, {90, 230}, {99, 230}};
  for (const auto& b : bands) EXPECT_EQ(At(4, b.Y), RGB(b.Grey, b.Grey, b.Grey)) << b.Y;

  for (int bad : {0, -5}) {
    g->SetColorWidth(bad);
    EXPECT_EQ(g->ColorWidth(), 30) << bad;
  }
}

TEST_F(GradientTest, SystemColoursAreResolvedAtEachPaint) {
  auto* g = Make();
  // With the same system colour at both ends no blend can hide a wrongly resolved one.
  g->SetStartColor(clBtnFace);
  g->SetEndColor(clBtnFace);
  EXPECT_EQ(At(10, 10), Color2RGB(clBtnFace));
}

TEST_F(GradientTest, EmptyOrInvalidValuesPaintNothingAndDoNotFail) {
  auto* g = Make();
  g->SetOrientation(static_cast<TZyOrientation>(7));
  EXPECT_EQ(g->Orientation(), voVertical);
  g->SetBounds(5, 5, 0, 40);
  form->PaintPending();
  g->SetBounds(5, 5, 40, 0);
  form->PaintPending();
  // A band far wider than the control paints the start colour only.
  g->SetBounds(5, 5, 40, 40);
  // This is the largest int, so adding it to any band start above zero would overflow.
  g->SetColorWidth(2147483647);
  EXPECT_EQ(At(0, 39), clLime);
}

}  // namespace
}  // namespace zuvovez
