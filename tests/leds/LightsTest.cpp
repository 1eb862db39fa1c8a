// TZyLights on a headless form: where each lamp lies for both lamp types,
// both orders and orientations and any set of visible lamps, which strip a
// lamp comes from, the black corners taking Color, and OnChange.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/leds/ZyLights.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

class LightsTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 200, 120, clWhite);
    lights = Place(new TZyLights(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }
  // The lamp whose body covers (x, y): 'G', 'Y', 'R' for a lit green,
  // yellow or red lamp, 'u' for an unlit one, '.' for the background.
  char LampAt(int x, int y) const {
    const TColor c = At(x, y);
    if (c == clLime) return 'G';
    if (c == clYellow) return 'Y';
    if (c == clRed) return 'R';
    if (c == clSilver) return 'u';
    if (c == lights->Color()) return '.';
    return '?';
  }

  TZyLights* lights = nullptr;
};

TEST_F(LightsTest, LampPlacesForEveryLayout) {
  struct Case {
    const char* name;
    TZyLightsType type;
    TZyOrientation orientation;
    TZyLightsOrder order;
    TZyLightsVisible visible;
    std::vector<TPoint> corners;  // top-left of each drawn lamp, in drawing order
    std::string lamps;            // which lamp each one is
  };
  const TZyLightsVisible all{lsGreen, lsYellow, lsRed};
  const Case cases[] = {
      {"bars", ltGlassRect, voHorizontal, loGreenToRed, all, {{9, 19}, {31, 19}, {53, 19}}, "GYR"},
      {"bars reversed", ltGlassRect, voHorizontal, loRedToGreen, all, {{9, 19}, {31, 19}, {53, 19}}, "RYG"},
      {"bars stacked", ltGlassRect, voVertical, loGreenToRed, all, {{31, 7}, {31, 19}, {31, 31}}, "GYR"},
      {"bars green and red",
       ltGlassRect,
       voHorizontal,
       loGreenToRed,
       {lsGreen, lsRed},
       {{20, 19}, {42, 19}},
       "GR"},
      {"yellow alone", ltGlassRect, voVertical, loRedToGreen, {lsYellow}, {{31, 19}}, "Y"},
      {"glass", ltGlassRounded, voHorizontal, loGreenToRed, all, {{15, 16}, {33, 16}, {51, 16}}, "GYR"},
      {"glass stacked reversed",
       ltGlassRounded,
       voVertical,
       loRedToGreen,
       all,
       {{33, -2}, {33, 16}, {33, 34}},
       "RYG"},
  };
  lights->SetLedState({lsGreen, lsYellow, lsRed});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lights->SetLedType(c.type);
    lights->SetOrientation(c.orientation);
    lights->SetOrder(c.order);
    lights->SetLedsVisible(c.visible);
    form->PaintPending();
    const int w = c.type == ltGlassRect ? 17 : 13;
    const int h = c.type == ltGlassRect ? 7 : 13;
    ASSERT_EQ(c.corners.size(), std::string(c.lamps).size());
    int lampPixels = 0;
    for (std::size_t i = 0; i < c.corners.size(); ++i) {
      const TPoint p = c.corners[i];
      // The bar's body and the glass's inner part lie at the lamp's middle.
      EXPECT_EQ(LampAt(p.X + w / 2, p.Y + h / 2), c.lamps[i]) << i;
      // Just outside the lamp on the left and right is the background.
      if (c.orientation == voHorizontal) {
        EXPECT_EQ(LampAt(p.X - 1, p.Y + h / 2), '.') << i;
        EXPECT_EQ(LampAt(p.X + w, p.Y + h / 2), '.') << i;
      }
      lampPixels += w * h;
    }
    // Nothing else is drawn: the background fills the rest of the control.
    int background = 0;
    for (int y = 0; y < 45; ++y)
      for (int x = 0; x < 80; ++x) background += At(x, y) == clBlack;
    EXPECT_GE(background, 80 * 45 - lampPixels);
    EXPECT_EQ(lights->Width(), 80);
    EXPECT_EQ(lights->Height(), 45);
  }
}

TEST_F(LightsTest, NoVisibleLampLeavesTheBackground) {
  lights->SetLedState({lsGreen, lsYellow, lsRed});
  lights->SetLedsVisible({});
  lights->SetColor(clNavy);
  form->PaintPending();
  for (int y = 0; y < 45; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(At(x, y), clNavy) << x << "," << y;
}

// Bars: lit ones with a darker right and bottom edge, unlit ones silver in a
// gray frame. Glass: the corners outside the round lamp take Color.
TEST_F(LightsTest, LitAndUnlitArtAndColoredCorners) {
  lights->SetLedState({lsYellow});
  form->PaintPending();
  EXPECT_EQ(LampAt(9 + 8, 19 + 3), 'u');
  EXPECT_EQ(At(9, 19), clGray);
  EXPECT_EQ(At(31 + 8, 19 + 3), clYellow);
  EXPECT_EQ(At(31 + 16, 19 + 3), clOlive);
  EXPECT_EQ(At(31 + 8, 19 + 6), clOlive);
  EXPECT_EQ(LampAt(53 + 8, 19 + 3), 'u');

  lights->SetLedType(ltGlassRounded);
  lights->SetColor(clNavy);
  form->PaintPending();
  EXPECT_EQ(At(33, 16), clNavy);            // a black corner of the yellow lamp
  EXPECT_EQ(At(33 + 6, 16), clGray);        // its rim
  EXPECT_EQ(At(33 + 6, 16 + 6), clYellow);  // its inner glass
  EXPECT_EQ(At(15 + 6, 16 + 6), clSilver);  // the unlit green lamp
  EXPECT_EQ(At(15 + 4, 16 + 3), clWhite);   // with its highlight
}

TEST_F(LightsTest, OnChangeOnlyForANewLitSet) {
  int changes = 0;
  lights->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, lights);
    ++changes;
  };
  lights->SetLedState({lsRed});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(LampAt(53 + 8, 19 + 3), 'R');
  lights->SetLedState({lsRed});
  lights->SetLedsVisible({lsGreen});
  lights->SetOrder(loRedToGreen);
  lights->SetLedType(ltGlassRounded);
  lights->SetSpacing(9);
  lights->SetOrientation(voVertical);
  EXPECT_EQ(changes, 1);
  // The hidden red lamp kept its state and shows it again.
  lights->SetLedsVisible({lsRed});
  lights->SetLedType(ltGlassRect);
  form->PaintPending();
  EXPECT_EQ(LampAt(31 + 8, 19 + 3), 'R');
  EXPECT_TRUE(lights->LedState().Contains(lsRed));
}

// Lamps wider than the control overhang on both sides and are clipped; a
// huge spacing keeps its arithmetic in range.
TEST_F(LightsTest, LampsThatDoNotFitAreClipped) {
  lights->SetLedState({lsGreen, lsYellow, lsRed});
  lights->SetBounds(kLeft, kTop, 30, 5);
  form->PaintPending();
  // Row width 61: the first lamp starts at (30 - 61) / 2 = -15, so the
  // yellow one (x 7 .. 23) shows in the middle.
  EXPECT_EQ(LampAt(15, 2), 'Y');
  EXPECT_EQ(At(-1, 2), clWhite);
  EXPECT_EQ(At(30, 2), clWhite);
  for (int spacing : {2147483647, -2147483647 - 1}) {
    lights->SetSpacing(spacing);
    form->PaintPending();
    EXPECT_EQ(At(-1, 2), clWhite);
  }
}

}  // namespace
}  // namespace zuvovez
