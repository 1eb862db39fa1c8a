// TZyBorder on a white headless form: the lines of every shape in both
// styles, the parent showing through, the spacer seen only in the designer,
// and setters that wait for the next paint.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/decoration/ZyBorder.h"

namespace zuvovez {
namespace {

using testing::Dump;

class BorderTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override { ShowForm(100, 100, 140, 100, clWhite); }
  TZyBorder* Make(int w, int h, TZyBorderShape shape, TZyBorderStyle style) {
    auto* b = new TZyBorder(form.get());
    b->SetShape(shape);
    b->SetStyle(style);
    b->SetShadowColor(clNavy);
    b->SetHighlightColor(clYellow);
    b->SetBounds(0, 0, w, h);
    return Place(b, 10, 10);
  }
  // The border and one pixel of the form around it.
  std::string Picture(int w, int h) {
    form->PaintPending();
    return Dump(*form->Buffer()->Canvas(), TRect(9, 9, 11 + w, 11 + h),
                {{clWhite, '.'}, {clNavy, 's'}, {clYellow, 'h'}, {clGreen, 'g'}, {clLime, 'l'}});
  }
};

TEST_F(BorderTest, NewBorderIsARaisedRidgeOnePixelFromTheEdge) {
  auto* b = Place(new TZyBorder(form.get()), 10, 10);
  EXPECT_EQ(b->Width(), 50);
  EXPECT_EQ(b->Height(), 50);
  form->PaintPending();
  TCanvas* c = form->Buffer()->Canvas();
  // Lime outline (0, 0)-(48, 48) over a green one (1, 1)-(49, 49).
  for (int i = 0; i < 49; ++i) {
    EXPECT_EQ(c->Pixel(10 + i, 10), clLime) << i;
    EXPECT_EQ(c->Pixel(10, 10 + i), clLime) << i;
    EXPECT_EQ(c->Pixel(10 + 48, 10 + i), clLime) << i;
    EXPECT_EQ(c->Pixel(10 + 1 + i, 10 + 49), clGreen) << i;
    EXPECT_EQ(c->Pixel(10 + 49, 10 + 1 + i), clGreen) << i;
  }
  EXPECT_EQ(c->Pixel(10 + 1, 10 + 1), clGreen);
  EXPECT_EQ(c->Pixel(10 + 25, 10 + 25), clWhite);  // the inside is not filled
}

TEST_F(BorderTest, ShapesAndStyles) {
  struct Case {
    TZyBorderShape Shape;
    TZyBorderStyle Style;
    const char* Picture;
  };
  using S = TZyBorderStyle;
  const Case cases[] = {
      {bsBox, S::bsLowered,
       "......\n"
       ".sssh.\n"
       ".s..h.\n"
       ".s..h.\n"
       ".shhh.\n"
       "......\n"},
      {bsBox, S::bsRaised,
       "......\n"
       ".hhhs.\n"
       ".h..s.\n"
       ".h..s.\n"
       ".hsss.\n"
       "......\n"},
      {bsFrame, S::bsLowered,
       "......\n"
       ".sss..\n"
       ".shsh.\n"
       ".sssh.\n"
       "..hhh.\n"
       "......\n"},
      {bsTopLine, S::bsLowered,
       "......\n"
       ".ssss.\n"
       ".hhhh.\n"
       "......\n"
       "......\n"
       "......\n"},
      {bsBottomLine, S::bsRaised,
       "......\n"
       "......\n"
       "......\n"
       ".hhhh.\n"
       ".ssss.\n"
       "......\n"},
      {bsLeftLine, S::bsRaised,
       "......\n"
       ".hs...\n"
       ".hs...\n"
       ".hs...\n"
       ".hs...\n"
       "......\n"},
      {bsRightLine, S::bsLowered,
       "......\n"
       "...sh.\n"
       "...sh.\n"
       "...sh.\n"
       "...sh.\n"
       "......\n"},
      {bsSpacer, S::bsRaised,
       "......\n"
       "......\n"
       "......\n"
       "......\n"
       "......\n"
       "......\n"},
  };
  for (const Case& c : cases) {
    auto* b = Make(4, 4, c.Shape, c.Style);
    EXPECT_EQ(Picture(4, 4), c.Picture) << ZyBorderShapeInfo().Names[c.Shape];
    delete b;
  }
}

TEST_F(BorderTest, LoweredBoxOfTenPixels) {
  Make(10, 10, bsBox, TZyBorderStyle::bsLowered);
  form->PaintPending();
  TCanvas* c = form->Buffer()->Canvas();
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(c->Pixel(10 + 0, 10 + i), clNavy) << i;        // left column
    EXPECT_EQ(c->Pixel(10 + i, 10 + 0), clNavy) << i;        // top row to (8, 0)
    EXPECT_EQ(c->Pixel(10 + 9, 10 + i), clYellow) << i;      // right column, y 0 to 8
    EXPECT_EQ(c->Pixel(10 + 1 + i, 10 + 9), clYellow) << i;  // bottom row, x 1 to 9
  }
  EXPECT_EQ(c->Pixel(10 + 0, 10 + 9), clNavy);  // the bottom-left corner belongs to the left column
}

TEST_F(BorderTest, TopLineLeavesTheRestToTheParent) {
  form->SetColor(clPurple);
  Make(100, 20, bsTopLine, TZyBorderStyle::bsRaised);
  form->PaintPending();
  TCanvas* c = form->Buffer()->Canvas();
  EXPECT_EQ(testing::CountColor(*c, TRect(10, 10, 110, 11), clYellow), 100);
  EXPECT_EQ(testing::CountColor(*c, TRect(10, 11, 110, 12), clNavy), 100);
  EXPECT_EQ(testing::CountColor(*c, TRect(10, 12, 110, 30), clPurple), 100 * 18);
}

TEST_F(BorderTest, SpacerIsADottedXorOutlineOnlyInTheDesigner) {
  auto* b = Make(20, 10, bsSpacer, TZyBorderStyle::bsRaised);
  form->PaintPending();
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), TRect(10, 10, 30, 20), clWhite), 200);
  form->SetDesigning(true);
  b->Invalidate();
  form->PaintPending();
  TCanvas* c = form->Buffer()->Canvas();
  // White XOR $FFD8CE is $002731 on the dotted outline; the inside stays white.
  const TColor xored = clWhite ^ 0xFFD8CE;
  const int outline = testing::CountColor(*c, TRect(10, 10, 30, 20), xored);
  EXPECT_GT(outline, 10);
  EXPECT_LT(outline, 2 * (20 + 10) - 4);  // dotted: not every outline pixel
  EXPECT_EQ(testing::CountColor(*c, TRect(11, 11, 29, 19), clWhite), 18 * 8);
}

TEST_F(BorderTest, SettersInvalidateInsteadOfPaintingAtOnce) {
  auto* b = Make(10, 10, bsBox, TZyBorderStyle::bsRaised);
  form->PaintPending();
  ASSERT_TRUE(form->PendingDamage().empty());
  b->SetShadowColor(clRed);
  EXPECT_FALSE(form->PendingDamage().empty());
  EXPECT_EQ(form->Buffer()->Canvas()->Pixel(19, 19), clNavy);  // not painted yet
  form->PaintPending();
  EXPECT_EQ(form->Buffer()->Canvas()->Pixel(19, 19), clRed);
  // An equal value asks for nothing.
  b->SetShadowColor(clRed);
  b->SetShape(bsBox);
  b->SetShape(static_cast<TZyBorderShape>(42));  // outside the enumeration: ignored
  EXPECT_TRUE(form->PendingDamage().empty());
  EXPECT_EQ(b->Shape(), bsBox);
}

}  // namespace
}  // namespace zuvovez
