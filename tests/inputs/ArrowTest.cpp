// TZyArrow on a shown headless form: its glyphs against the built-in
// strips, placement, the palette, and the mouse lighting it through
// injected moves.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/inputs/ZyArrow.h"

namespace zuvovez {
namespace {

constexpr int kX = 20, kY = 30;  // where the arrow stands on the form

class ArrowTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 200, 150, clTeal);
    arrow = Place(new TZyArrow(form.get()), kX, kY);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kX + x, kY + y);
  }
  // Compares the arrow's area with glyph `glyph` of strip `resource` drawn
  // at (gx, gy): white stays Color, green and lime become low and high.
  // Returns the first differing pixel as text, or "" when all match.
  std::string Mismatch(const char* resource, int glyph, int gx, int gy, TColor low, TColor high) {
    TBitmap strip;
    strip.LoadFromResourceName(resource);
    const int gw = strip.Width() / 2, gh = strip.Height();
    for (int y = 0; y < arrow->Height(); ++y) {
      for (int x = 0; x < arrow->Width(); ++x) {
        TColor want = arrow->Color();
        const int sx = x - gx, sy = y - gy;
        if (sx >= 0 && sx < gw && sy >= 0 && sy < gh) {
          const TColor c = strip.GetPixelColor(glyph * gw + sx, sy);
          want = c == clWhite ? arrow->Color() : c == clGreen ? low : c == clLime ? high : c;
        }
        if (At(x, y) != want) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
    return "";
  }
  void Run() { Application()->ProcessMessages(); }

  TZyArrow* arrow = nullptr;
};

TEST_F(ArrowTest, StripsHoldTwoBlockArrowsInTheirColours) {
  struct TCase {
    const char* Name;
    int Width, Height;
  };
  for (const TCase& c : {TCase{"LEFTARROW", 56, 27}, TCase{"RIGHTARROW", 56, 27}, TCase{"UPARROW", 54, 28},
                         TCase{"DOWNARROW", 54, 28}}) {
    SCOPED_TRACE(c.Name);
    TBitmap strip;
    strip.LoadFromResourceName(c.Name);
    ASSERT_EQ(strip.Width(), c.Width);
    ASSERT_EQ(strip.Height(), c.Height);
    const int gw = c.Width / 2;
    int green = 0, lime = 0;
    for (int y = 0; y < c.Height; ++y) {
      for (int x = 0; x < c.Width; ++x) {
        const TColor p = strip.GetPixelColor(x, y);
        ASSERT_TRUE(p == clWhite || p == clBlack || p == clGray || p == clGreen || p == clLime)
            << x << "," << y;
        // The bodies: green only in the inactive glyph, lime only in the active one.
        if (p == clGreen) {
          ASSERT_LT(x, gw);
        }
        if (p == clLime) {
          ASSERT_GE(x, gw);
        }
        green += p == clGreen;
        lime += p == clLime;
        // Both glyphs are the same shape.
        const TColor q = strip.GetPixelColor(x < gw ? x + gw : x - gw, y);
        ASSERT_EQ(p == clGreen || p == clLime, q == clGreen || q == clLime) << x << "," << y;
      }
    }
    EXPECT_EQ(green, lime);
    EXPECT_GT(green, 200);
    // A body pixel never touches the white ground: the black line lies between.
    for (int y = 1; y + 1 < c.Height; ++y) {
      for (int x = 1; x + 1 < gw; ++x) {
        if (strip.GetPixelColor(x, y) != clGreen) continue;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) ASSERT_NE(strip.GetPixelColor(x + dx, y + dy), clWhite);
        }
      }
    }
  }
}

TEST_F(ArrowTest, DefaultsAndTheCentredGlyph) {
  EXPECT_EQ(arrow->Width(), 50);
  EXPECT_EQ(arrow->Height(), 45);
  EXPECT_EQ(arrow->Direction(), pdUp);
  EXPECT_FALSE(arrow->Active());
  EXPECT_FALSE(arrow->TrackMouse());
  EXPECT_EQ(arrow->Color(), clBlack);
  EXPECT_FALSE(arrow->ParentColor());
  EXPECT_TRUE(arrow->ControlStyle().Contains(csOpaque));
  EXPECT_FALSE(arrow->ControlStyle().Contains(csDoubleClicks));
  EXPECT_EQ(arrow->Glyphs()->GetGlyphWidth(), 27);
  EXPECT_EQ(At(24, 20), clGreen);  // inside the body

  struct TCase {
    TZyArrowDirection Direction;
    int Width, Height;
    bool Active;
    const char* Resource;
    int X, Y;
  };
  const TCase cases[] = {
      {pdUp, 50, 45, false, "UPARROW", 11, 8},
      {pdLeft, 50, 45, false, "LEFTARROW", 11, 9},
      {pdRight, 50, 45, true, "RIGHTARROW", 11, 9},
      {pdDown, 51, 46, true, "DOWNARROW", 12, 9},
      // Smaller than the glyph: centred at negative offsets and cut.
      {pdUp, 20, 20, false, "UPARROW", -3, -4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Resource);
    arrow->SetBounds(kX, kY, c.Width, c.Height);
    arrow->SetDirection(c.Direction);
    arrow->SetActive(c.Active);
    EXPECT_EQ(Mismatch(c.Resource, c.Active ? 1 : 0, c.X, c.Y, clGreen, clLime), "");
  }
}

TEST_F(ArrowTest, PaletteRecoloursTheBodyFromTheOriginalKeys) {
  arrow->Palette()->SetHigh(clRed);
  arrow->SetActive(true);
  EXPECT_EQ(Mismatch("UPARROW", 1, 11, 8, clGreen, clRed), "");
  // Each change starts again from the strip's key colours: Low changed
  // twice (navy here, yellow below) ends yellow, where a strip recoloured in
  // place would have kept navy.
  arrow->Palette()->SetLow(clNavy);
  EXPECT_EQ(Mismatch("UPARROW", 1, 11, 8, clNavy, clRed), "");
  arrow->SetActive(false);
  EXPECT_EQ(Mismatch("UPARROW", 0, 11, 8, clNavy, clRed), "");
  // Assigning another palette copies its colours and keeps the owned one.
  TZyPalette other;
  other.SetLow(clYellow);
  TZyPalette* owned = arrow->Palette();
  arrow->SetPalette(&other);
  EXPECT_EQ(arrow->Palette(), owned);
  EXPECT_EQ(At(24, 20), clYellow);
}

TEST_F(ArrowTest, TrackMouseLightsTheArrowWhileTheMouseIsOver) {
  MouseMoveAt(form.get(), {5, 5});
  Run();
  arrow->SetTrackMouse(true);
  MouseMoveAt(arrow, {25, 20});
  Run();
  EXPECT_TRUE(arrow->MouseOver());
  EXPECT_TRUE(arrow->Active());
  EXPECT_EQ(At(24, 20), clLime);
  MouseMoveAt(form.get(), {5, 5});
  Run();
  EXPECT_FALSE(arrow->Active());
  EXPECT_EQ(At(24, 20), clGreen);

  // While tracking, a value the application writes lasts until the next paint.
  MouseMoveAt(arrow, {25, 20});
  Run();
  arrow->SetActive(false);
  EXPECT_TRUE(arrow->Active());
  EXPECT_EQ(At(24, 20), clLime);
  // Tracking switched off keeps the state it showed; leaving then changes nothing.
  arrow->SetTrackMouse(false);
  MouseMoveAt(form.get(), {5, 5});
  Run();
  EXPECT_TRUE(arrow->Active());
  EXPECT_EQ(At(24, 20), clLime);
}

TEST_F(ArrowTest, WithoutTrackMouseEnterAndLeaveRepaintButChangeNothing) {
  arrow->SetActive(true);
  form->PaintPending();
  ws->ResetCounters();
  MouseMoveAt(arrow, {25, 20});
  Run();
  EXPECT_TRUE(arrow->MouseOver());
  MouseMoveAt(form.get(), {5, 5});
  Run();
  EXPECT_FALSE(arrow->MouseOver());
  EXPECT_EQ(ws->PresentCalls(), 2u);  // one repaint each, of the arrow alone
  for (const TRect& r : ws->LastDamage()) {
    EXPECT_GE(r.Left, kX);
    EXPECT_LE(r.Right, kX + arrow->Width());
  }
  EXPECT_TRUE(arrow->Active());
  EXPECT_EQ(Mismatch("UPARROW", 1, 11, 8, clGreen, clLime), "");
}

TEST_F(ArrowTest, TwoQuickClicksAreTwoClicks) {
  int clicks = 0, doubles = 0;
  arrow->OnClick = [&](TObject*) { ++clicks; };
  arrow->OnDblClick = [&](TObject*) { ++doubles; };
  DoubleClickAt(arrow, {25, 20});
  Run();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubles, 0);
}

TEST_F(ArrowTest, AHandlerMayFreeTheArrowOnEnter) {
  arrow->OnMouseEnter = [&](TObject*) { delete arrow; };
  MouseMoveAt(arrow, {25, 20});
  Run();
  EXPECT_EQ(form->ControlCount(), 0);
}

}  // namespace
}  // namespace zuvovez
