// TZyJoypad on a shown headless form: the arrow strips, where each arrow
// stands for Spacing and size, which one is lit, and the palette.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/inputs/ZyJoypad.h"

namespace zuvovez {
namespace {

constexpr int kX = 10, kY = 10;  // where the joypad stands on the form

class JoypadTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 200, 200, clTeal);
    pad = Place(new TZyJoypad(form.get()), kX, kY);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kX + x, kY + y);
  }
  struct TArrow {
    int Index;  // 0 up, 1 down, 2 left, 3 right
    int X, Y;
    bool On;
  };
  // The first pixel of the joypad that differs from these arrows drawn
  // from the strips (black as Color, green and lime as low and high) on
  // Color, as text; "" when all match.
  std::string Mismatch(const std::vector<TArrow>& arrows, TColor low = clGreen, TColor high = clLime) {
    TBitmap off, on;
    off.LoadFromResourceName("IMAGESOFF");
    on.LoadFromResourceName("IMAGESON");
    for (int y = 0; y < pad->Height(); ++y) {
      for (int x = 0; x < pad->Width(); ++x) {
        TColor want = pad->Color();
        for (const TArrow& a : arrows) {
          const int sx = x - a.X, sy = y - a.Y;
          if (sx < 0 || sx >= 13 || sy < 0 || sy >= 13) continue;
          const TColor c = (a.On ? on : off).GetPixelColor(a.Index * 13 + sx, sy);
          want = c == clBlack ? pad->Color() : c == clGreen ? low : c == clLime ? high : c;
        }
        if (At(x, y) != want) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
    return "";
  }

  TZyJoypad* pad = nullptr;
};

TEST_F(JoypadTest, StripsHoldFourArrowsOffAndOn) {
  TBitmap off, on;
  off.LoadFromResourceName("IMAGESOFF");
  on.LoadFromResourceName("IMAGESON");
  ASSERT_EQ(off.Width(), 52);
  ASSERT_EQ(off.Height(), 13);
  ASSERT_EQ(on.Width(), 52);
  ASSERT_EQ(on.Height(), 13);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    int green = 0;
    for (int y = 0; y < 13; ++y) {
      for (int x = 0; x < 13; ++x) {
        const TColor a = off.GetPixelColor(i * 13 + x, y), b = on.GetPixelColor(i * 13 + x, y);
        // The same shape: solid lime when lit, green in a lime outline when not.
        ASSERT_TRUE(b == clBlack || b == clLime);
        ASSERT_EQ(a == clBlack, b == clBlack) << x << "," << y;
        if (a != clGreen) continue;
        ++green;
        // A green pixel lies inside the outline: none of its neighbours is black.
        ASSERT_NE(off.GetPixelColor(i * 13 + x - 1, y), clBlack);
        ASSERT_NE(off.GetPixelColor(i * 13 + x + 1, y), clBlack);
        ASSERT_NE(off.GetPixelColor(i * 13 + x, y - 1), clBlack);
        ASSERT_NE(off.GetPixelColor(i * 13 + x, y + 1), clBlack);
      }
    }
    EXPECT_GT(green, 20);
  }
  // Each arrow points its way: up has its tip on the top row's centre, and
  // the others are the same arrow turned.
  EXPECT_EQ(off.GetPixelColor(6, 0), clLime);
  EXPECT_EQ(off.GetPixelColor(5, 0), clBlack);
  EXPECT_EQ(off.GetPixelColor(13 + 6, 12), clLime);
  EXPECT_EQ(off.GetPixelColor(26 + 0, 6), clLime);
  EXPECT_EQ(off.GetPixelColor(39 + 12, 6), clLime);
  EXPECT_EQ(off.GetPixelColor(39 + 12, 5), clBlack);
}

TEST_F(JoypadTest, DefaultsPlaceFourArrowsAroundAnEmptyCentre) {
  EXPECT_EQ(pad->Width(), 55);
  EXPECT_EQ(pad->Height(), 55);
  EXPECT_EQ(pad->Spacing(), 4);
  EXPECT_EQ(pad->Direction(), jdNone);
  EXPECT_TRUE(pad->VisibleArrows() == (TZyVisibleArrows{vaUp, vaDown, vaLeft, vaRight}));
  EXPECT_EQ(pad->Color(), clBlack);
  EXPECT_FALSE(pad->ParentColor());
  EXPECT_TRUE(pad->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(pad->GlyphWidth(), 13);
  EXPECT_EQ(pad->GlyphHeight(), 13);
  // Up covers (21, 8) to (33, 20), down (21, 34) to (33, 46), left (8, 21)
  // to (20, 33), right (34, 21) to (46, 33); the centre cell stays empty.
  const std::vector<TArrow> dim = {
      {0, 21, 8, false}, {1, 21, 34, false}, {2, 8, 21, false}, {3, 34, 21, false}};
  EXPECT_EQ(Mismatch(dim), "");
}

TEST_F(JoypadTest, DirectionVisibilitySpacingAndSize) {
  struct TCase {
    const char* Name;
    int Width, Height, Spacing;
    TZyJoypadDirection Direction;
    TZyVisibleArrows Visible;
    std::vector<TArrow> Arrows;
  };
  const TZyVisibleArrows all{vaUp, vaDown, vaLeft, vaRight};
  const TCase cases[] = {
      {"left lit",
       55,
       55,
       4,
       jdLeft,
       all,
       {{0, 21, 8, false}, {1, 21, 34, false}, {2, 8, 21, true}, {3, 34, 21, false}}},
      {"down lit",
       55,
       55,
       4,
       jdDown,
       all,
       {{0, 21, 8, false}, {1, 21, 34, true}, {2, 8, 21, false}, {3, 34, 21, false}}},
      {"none visible", 55, 55, 4, jdUp, {}, {}},
      {"the lit arrow hidden", 55, 55, 4, jdUp, {vaDown, vaRight}, {{1, 21, 34, false}, {3, 34, 21, false}}},
      // Spacing 0: each arrow 4 pixels nearer, reaching into the centre cell.
      {"spacing 0",
       55,
       55,
       0,
       jdRight,
       all,
       {{0, 21, 12, false}, {1, 21, 30, false}, {2, 12, 21, false}, {3, 30, 21, true}}},
      // Odd and small sizes: (w - 13) div 2 truncates; outer arrows are cut.
      {"30 x 30",
       30,
       30,
       4,
       jdUp,
       all,
       {{0, 8, -5, true}, {1, 8, 21, false}, {2, -5, 8, false}, {3, 21, 8, false}}},
      {"10 x 8",
       10,
       8,
       4,
       jdNone,
       all,
       {{0, -1, -15, false}, {1, -1, 11, false}, {2, -14, -2, false}, {3, 12, -2, false}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    pad->SetBounds(kX, kY, c.Width, c.Height);
    pad->SetSpacing(c.Spacing);
    pad->SetDirection(c.Direction);
    pad->SetVisibleArrows(c.Visible);
    EXPECT_EQ(Mismatch(c.Arrows), "");
  }
}

TEST_F(JoypadTest, NegativeSpacingIsIgnoredAndAHugeOneDrawsOnlyTheBackground) {
  pad->SetSpacing(-1);
  EXPECT_EQ(pad->Spacing(), 4);
  pad->SetSpacing(INT_MAX);
  EXPECT_EQ(pad->Spacing(), INT_MAX);
  EXPECT_EQ(Mismatch({}), "");
}

TEST_F(JoypadTest, PaletteAndColourRecolourTheArrows) {
  pad->SetDirection(jdUp);
  pad->Palette()->SetHigh(clRed);
  pad->Palette()->SetLow(clMaroon);
  pad->Palette()->SetLow(clNavy);  // reloaded from the strips: the second Low still finds green
  pad->SetColor(clPurple);
  EXPECT_EQ(
      Mismatch({{0, 21, 8, true}, {1, 21, 34, false}, {2, 8, 21, false}, {3, 34, 21, false}}, clNavy, clRed),
      "");
}

}  // namespace
}  // namespace zuvovez
