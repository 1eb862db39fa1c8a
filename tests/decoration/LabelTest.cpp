// TZyLabel: where the three lettering styles put their copies, text
// placement and cutting, the transparent label over a gradient, the picture
// fill, AutoSize, and the repaint rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/decoration/ZyGradient.h"
#include "zuvovez/decoration/ZyLabel.h"
#include "zuvovez/foundation/ZyPaint.h"

namespace zuvovez {
namespace {

// These tests paint a label on a white form and judge it by the colours found in the form's
// buffer. Make gives the label black letters at a fixed corner, and Find paints pending damage and
// returns the box around one exact colour, in label coordinates. Comparing the boxes of the black,
// white and grey pixels shows how far each copy of the text is shifted. Tests about clipping,
// transparency and paint timing read the buffer directly instead.
constexpr int kX = 20;  // where the label lies on the form
constexpr int kY = 10;

// The bounding box of the pixels of one colour inside a rectangle of the
// form (Right and Bottom inclusive); Left > Right when there is none.
struct Box {
  // The inverted start values let the first matching pixel set all four edges at once; with no
  // match Count stays 0.
  int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
  int Count = 0;
};

class LabelTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override { ShowForm(100, 100, 300, 120, clWhite); }
  TZyLabel* Make(const std::string& caption) {
    auto* l = new TZyLabel(form.get());
    l->SetCaption(caption);
    l->Font()->SetColor(clBlack);
    return Place(l, kX, kY);
  }
  // Only exact matches count, so smoothed edge pixels of the letters are left out. The scan uses
  // the label's current size but assumes its corner is still at kX, kY.
  Box Find(const TZyLabel* l, TColor c) {
    form->PaintPending();
    Box b;
    TCanvas* canvas = form->Buffer()->Canvas();
    for (int y = 0; y < l->Height(); ++y) {
      for (int x = 0; x < l->Width(); ++x) {
        if (canvas->Pixel(kX + x, kY + y) != c) continue;
        b.Left = std::min(b.Left, x);
        b.Right = std::max(b.Right, x);
        b.Top = std::min(b.Top, y);
        b.Bottom = std::max(b.Bottom, y);
        ++b.Count;
      }
    }
    return b;
  }
};

TEST_F(LabelTest, NewLabelIsRaisedCentredTextOnButtonFace) {
  auto* l = Make("Level");
  EXPECT_EQ(l->Width(), 100);
  EXPECT_EQ(l->Height(), 25);
  EXPECT_EQ(l->Font()->Name(), "Arial");
  EXPECT_EQ(l->Font()->Size(), 14);
  EXPECT_EQ(l->Color(), clBtnFace);
  const Box text = Find(l, clBlack);
  const Box light = Find(l, clWhite);
  const Box dark = Find(l, clGray);
  // An empty box would make the edge comparisons below meaningless, so the test stops here if
  // hardly any text was drawn.
  ASSERT_GT(text.Count, 20);
  // The white copy lies one pixel up and left, the grey one down and right.
  EXPECT_EQ(light.Left, text.Left - 1);
  EXPECT_EQ(light.Top, text.Top - 1);
  EXPECT_EQ(dark.Right, text.Right + 1);
  EXPECT_EQ(dark.Bottom, text.Bottom + 1);
  // Centred across the width.
  EXPECT_NEAR((text.Left + text.Right) / 2.0, 50, 2);
  // Pixels hold plain RGB, so the system colour has to be resolved before the search. Finding it
  // in column 0 shows that the background reaches the left edge.
  EXPECT_EQ(Find(l, Color2RGB(clBtnFace)).Left, 0);
}

TEST_F(LabelTest, LoweredAndShadowMoveTheCopies) {
  auto* l = Make("Level");
  l->SetStyle(TZyLabelStyle::lsLowered);
  Box text = Find(l, clBlack);
  const Box light = Find(l, clWhite);
  const Box dark = Find(l, clGray);
  EXPECT_EQ(light.Right, text.Right + 1);
  EXPECT_EQ(light.Bottom, text.Bottom + 1);
  EXPECT_EQ(dark.Left, text.Left - 1);
  EXPECT_EQ(dark.Top, text.Top - 1);

  l->SetStyle(TZyLabelStyle::lsShadow);
  l->SetShadowDepth(4);
  // Find looks only inside the label. Text at the top leaves room below for a shadow four pixels
  // down, which would otherwise risk being cut and give a wrong Bottom.
  l->SetLayout(tlTop);
  text = Find(l, clBlack);
  const Box shadow = Find(l, clGray);
  EXPECT_EQ(Find(l, clWhite).Count, 0);
  EXPECT_EQ(shadow.Right, text.Right + 4);
  EXPECT_EQ(shadow.Bottom, text.Bottom + 4);
  EXPECT_EQ(shadow.Left, text.Left + 4);

  l->SetStyle(TZyLabelStyle::lsNone);
  EXPECT_EQ(Find(l, clGray).Count, 0);
  EXPECT_EQ(Find(l, clWhite).Count, 0);
}

TEST_F(LabelTest, PlacementAndCutting) {
  auto* l = Make("A much longer caption than fits");
  const int width = l->BitmapCanvas()->TextWidth(l->Caption());
  // The cases below need a caption wider than the label. At a width of 160, centring would give
  // (100 - 160) / 2 = -30, which is held at 0, while right alignment keeps its -60 and loses the
  // start of the text.
  ASSERT_GT(width, 100);
  struct Case {
    TAlignment Alignment;
    TTextLayout Layout;
    int X;
    int Y;
  };
  const int height = l->BitmapCanvas()->TextHeight(l->Caption());
  const Case cases[] = {
      {taCenter, tlCenter, 0, (25 - height) / 2},  // never left of the control
      {taLeftJustify, tlTop, 0, 0},
      {taRightJustify, tlBottom, 100 - width, 25 - height},  // its beginning is cut
  };
  for (const Case& c : cases) {
    l->SetAlignment(c.Alignment);
    l->SetLayout(c.Layout);
    EXPECT_EQ(l->TextOrigin().X, c.X) << c.Alignment;
    EXPECT_EQ(l->TextOrigin().Y, c.Y) << c.Alignment;
  }
  // Nothing is drawn outside the control.
  form->PaintPending();
  // The loop leaves the right-aligned case in force, whose text starts left of the label, so
  // unclipped letters would spoil this strip. It must hold 20 * 25 = 500 white pixels, and the
  // strip on the right 180 * 25 = 4500.
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), TRect(0, kY, kX, kY + 25), clWhite), kX * 25);
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), TRect(kX + 100, kY, 300, kY + 25), clWhite),
            (300 - kX - 100) * 25);
}

TEST_F(LabelTest, TransparentLabelOverAGradientShowsOnlyItsLetters) {
  auto* g = Place(new TZyGradient(form.get()), kX, kY);
  g->SetBounds(kX, kY, 100, 25);
  form->PaintPending();
  TBitmap before;
  // The snapshot has to be taken before the label exists, since it is the reference for what a
  // transparent label must leave untouched.
  before.Assign(form->Buffer());

  auto* l = Make("Level");
  l->SetStyle(TZyLabelStyle::lsNone);
  // The gradient runs from green to black, so a fuchsia pixel can come only from the label's
  // background.
  l->SetColor(clFuchsia);
  l->SetTransparent(true);
  EXPECT_FALSE(l->ControlStyle().Contains(csOpaque));
  form->PaintPending();
  TCanvas* now = form->Buffer()->Canvas();
  int letters = 0;
  int wrong = 0;
  for (int y = kY; y < kY + 25; ++y) {
    for (int x = kX; x < kX + 100; ++x) {
      const TColor c = now->Pixel(x, y);
      if (c == before.Canvas()->Pixel(x, y)) continue;
      // Anything else belongs to the letters: black or their smoothed edge,
      // never the label's own background.
      ++letters;
      wrong += c == clFuchsia;
    }
  }
  EXPECT_GT(letters, 20);
  EXPECT_EQ(wrong, 0);
  l->SetTransparent(false);
  EXPECT_TRUE(l->ControlStyle().Contains(csOpaque));
  EXPECT_GT(Find(l, clFuchsia).Count, 1000);
}

TEST_F(LabelTest, PictureFillsTheLettersByQuarters) {
  auto* l = Make("WW");
  l->SetStyle(TZyLabelStyle::lsNone);
  l->SetAlignment(taLeftJustify);
  // Left and top placement puts the text box at the label's corner, so the quarters below can be
  // measured from kX, kY.
  l->SetLayout(tlTop);
  l->Font()->SetSize(40);
  l->SetBounds(kX, kY, 200, 80);
  TBitmap picture;
  picture.SetSize(2, 2);
  picture.Canvas()->SetPixel(0, 0, clRed);
  picture.Canvas()->SetPixel(1, 0, clLime);
  picture.Canvas()->SetPixel(0, 1, clBlue);
  picture.Canvas()->SetPixel(1, 1, clYellow);
  l->SetBitmap(&picture);
  EXPECT_EQ(l->Bitmap()->Width(), 2);  // a copy, not the caller's bitmap
  EXPECT_NE(l->Bitmap(), &picture);

  const int w = l->BitmapCanvas()->TextWidth("WW");
  const int h = l->BitmapCanvas()->TextHeight("WW");
  form->PaintPending();
  TCanvas* c = form->Buffer()->Canvas();
  const TColor quarters[2][2] = {{clRed, clLime}, {clBlue, clYellow}};
  for (int qy = 0; qy < 2; ++qy) {
    for (int qx = 0; qx < 2; ++qx) {
      // Multiplying before halving makes neighbouring quarters meet without gap or overlap: a
      // width of 75 gives columns 0 to 37 and 37 to 75, with the right edge excluded.
      const TRect q(kX + qx * w / 2, kY + qy * h / 2, kX + (qx + 1) * w / 2, kY + (qy + 1) * h / 2);
      for (int oy = 0; oy < 2; ++oy) {
        for (int ox = 0; ox < 2; ++ox) {
          const int n = testing::CountColor(*c, q, quarters[oy][ox]);
          if (ox == qx && oy == qy) {
            EXPECT_GT(n, 20) << qx << qy;
          } else {
            EXPECT_EQ(n, 0) << qx << qy << " has " << ox << oy;
          }
        }
      }
    }
  }
}

TEST_F(LabelTest, AutoSizeFitsTheCaptionUnlessAligned) {
  auto* l = Make("Level");
  l->SetAutoSize(true);
  TCanvas* m = l->BitmapCanvas();
  // The measuring canvas needs the label's font, or its text sizes would not be comparable with
  // the label's.
  m->Font()->Assign(l->Font());
  EXPECT_EQ(l->Width(), m->TextWidth("Level") + 4);
  // The height follows a fixed sample with a capital and a descender, so it does not depend on
  // which letters the caption has.
  EXPECT_EQ(l->Height(), m->TextHeight("Wg") + 4);
  l->SetCaption("Level meter");
  EXPECT_EQ(l->Width(), m->TextWidth("Level meter") + 4);

  auto* top = Make("Level");
  top->SetAlign(alTop);
  // The size is noted after aligning, because alignment may itself change it; turning AutoSize on
  // must then leave both values alone.
  const int width = top->Width();
  const int height = top->Height();
  top->SetAutoSize(true);
  EXPECT_EQ(top->Width(), width);
  EXPECT_EQ(top->Height(), height);
}

TEST_F(LabelTest, CaptionWaitsForTheNextPaintWhileSettersPaintAtOnce) {
  auto* l = Make("");
  form->PaintPending();
  // With nothing pending here, the damage seen after SetCaption can come only from that call.
  ASSERT_TRUE(form->PendingDamage().empty());
  l->SetCaption("Level");
  EXPECT_FALSE(form->PendingDamage().empty());
  const TRect area(kX, kY, kX + 100, kY + 25);
  // The buffer is read directly because Find would paint first and hide the delay being tested.
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), area, clBlack), 0);
  form->PaintPending();
  EXPECT_GT(testing::CountColor(*form->Buffer()->Canvas(), area, clBlack), 20);
  // A changed colour is on the form without a pending paint.
  l->SetColorHighlight(clAqua);
  EXPECT_TRUE(form->PendingDamage().empty());
  EXPECT_GT(testing::CountColor(*form->Buffer()->Canvas(), area, clAqua), 10);
}

}  // namespace
}  // namespace zuvovez
