// TZyRaster on a headless form: the cell geometry and the LED frames read
// from the form's pixels, single and multiple selection, drawing one LED
// outside Paint with the damage it reports, degenerate dimensions and a
// stored grid larger than the default allows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/leds/ZyRaster.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

class RasterTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 400, 300, clTeal);
    raster = Place(new TZyRaster(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }
  // Row y of client pixels from x0 to x1 (exclusive): '#' black, 's' button
  // shadow, 'h' button highlight, 'L' Low, 'H' High, '.' the form's teal.
  std::string Row(int y, int x0, int x1) const {
    std::string out;
    for (int x = x0; x < x1; ++x) {
      const TColor c = At(x, y);
      out += c == clBlack                     ? '#'
             : c == Color2RGB(clBtnShadow)    ? 's'
             : c == Color2RGB(clBtnHighlight) ? 'h'
             : c == clGreen                   ? 'L'
             : c == clLime                    ? 'H'
             : c == clTeal                    ? '.'
                                              : '?';
    }
    return out;
  }
  // Which LEDs are lit, read from the pixel in the middle of each cell.
  std::string Lit() const {
    std::string out;
    for (int i = 0; i < raster->GetCount(); ++i) {
      const TRect r = raster->GetImageRect(i);
      const TColor c = At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
      out += c == clLime ? '#' : c == clGreen ? '.' : '?';
    }
    return out;
  }

  TZyRaster* raster = nullptr;
};

TEST_F(RasterTest, DefaultCellsAndLoweredFrames) {
  EXPECT_EQ(raster->Width(), 145);
  EXPECT_EQ(raster->Height(), 70);
  EXPECT_EQ(raster->GetCount(), 25);
  EXPECT_EQ(raster->CellWidth(), 29);
  EXPECT_EQ(raster->CellHeight(), 14);
  // LED 0 covers (2, 2, 27, 12): a shadow/highlight ring, a black ring and
  // the face (4, 4, 25, 10); the spacing shows the parent's colour.
  const std::string s(24, 's'), black(23, '#'), low(21, 'L'), high(21, 'H'), h(25, 'h');
  EXPECT_EQ(Row(2, 0, 29), ".." + s + "h..");
  EXPECT_EQ(Row(3, 0, 29), "..s" + black + "h..");
  EXPECT_EQ(Row(7, 0, 29), "..s#" + low + "#h..");
  EXPECT_EQ(Row(11, 0, 29), ".." + h + "..");
  EXPECT_EQ(raster->GetImageRect(7), Bounds(58, 14, 29, 14));
  raster->GetItem(7)->SetActive(true);
  EXPECT_EQ(Row(14 + 7, 58, 58 + 29), "..s#" + high + "#h..");
}

TEST_F(RasterTest, FramesAndFacesPerStyle) {
  raster->SetSpacing(0);
  raster->GetItem(1)->SetActive(true);
  struct Case {
    TZyRasterStyle style;
    bool plain;
    std::string unlit, lit;  // row 7 of LED 0 and LED 1
  };
  const Case cases[] = {
      {rsRaised, true, "#H" + std::string(26, 'L') + "#", "#h" + std::string(26, 'H') + "#"},
      {rsFlat, true, "#" + std::string(27, 'L') + "#", "#" + std::string(27, 'H') + "#"},
      {rsNone, true, std::string(29, 'L'), std::string(29, 'H')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    raster->SetStyle(c.style);
    raster->SetPlainColors(c.plain);
    EXPECT_EQ(Row(7, 0, 29), c.unlit);
    EXPECT_EQ(Row(7, 29, 58), c.lit);
  }
  // A raised plain unlit LED: a black ring, then High on top and left, Low
  // on the bottom and right.
  raster->SetStyle(rsRaised);
  EXPECT_EQ(Row(1, 0, 29), "#" + std::string(26, 'H') + "L#");
  EXPECT_EQ(Row(12, 0, 29), "#" + std::string(27, 'L') + "#");
  // The gradient face runs from the colour at the top to black at the
  // bottom, one band per row.
  raster->SetStyle(rsNone);
  raster->SetPlainColors(false);
  EXPECT_EQ(At(10, 0), clGreen);
  EXPECT_EQ(At(40, 0), clLime);
  const int greens[] = {GetGValue(At(40, 0)), GetGValue(At(40, 6)), GetGValue(At(40, 13))};
  EXPECT_GT(greens[0], greens[1]);
  EXPECT_GT(greens[1], greens[2]);
  EXPECT_LT(greens[2], 0x20);
}

TEST_F(RasterTest, SingleSelectKeepsOneLedLit) {
  raster->GetItem(3)->SetActive(true);
  raster->GetItem(12)->SetActive(true);
  EXPECT_EQ(Lit(), "...#........#............");
  raster->SetMultiSelect(false);
  EXPECT_EQ(Lit(), ".........................");
  raster->GetItem(3)->SetActive(true);
  raster->GetItem(8)->SetActive(true);
  EXPECT_EQ(Lit(), "........#................");
  EXPECT_FALSE(raster->GetItem(3)->Active());
  // Switching back keeps the lit LED.
  raster->SetMultiSelect(true);
  raster->GetItem(0)->SetActive(true);
  EXPECT_EQ(Lit(), "#.......#................");
  form->PaintPending();
  EXPECT_EQ(Lit(), "#.......#................");
}

// In a 32 x 32 raster lighting one LED redraws that LED's cell directly on
// the canvas: no control paint, and the damage presented lies in the cell.
// Lighting it again draws nothing.
TEST_F(RasterTest, LightingOneLedWritesOnlyItsCell) {
  raster->SetBounds(kLeft, kTop, 320, 256);
  raster->SetColumns(32);
  raster->SetRows(32);
  raster->SetSpacing(1);
  form->PaintPending();
  const int index = 32 * 5 + 7;
  const TRect cell = raster->GetImageRect(index);
  EXPECT_EQ(cell, Bounds(70, 40, 10, 8));
  form->ResetPaintStats();
  ws->ResetCounters();
  raster->GetItem(index)->SetActive(true);
  Application()->ProcessMessages();
  EXPECT_EQ(form->PaintStats().ControlPaints, 0u);
  EXPECT_GT(form->PaintStats().OutsidePaintPixels, 0u);
  ASSERT_FALSE(ws->LastDamage().empty());
  for (const TRect& r : ws->LastDamage()) {
    EXPECT_GE(r.Left, kLeft + cell.Left);
    EXPECT_LE(r.Right, kLeft + cell.Right);
    EXPECT_GE(r.Top, kTop + cell.Top);
    EXPECT_LE(r.Bottom, kTop + cell.Bottom);
  }
  EXPECT_EQ(At(75, 44), clLime);

  form->ResetPaintStats();
  raster->GetItem(index)->SetActive(true);
  EXPECT_EQ(form->PaintStats().OutsidePaintPixels, 0u);
}

TEST_F(RasterTest, OddSizesSplitTheLeftoverAroundTheGrid) {
  raster->SetBounds(kLeft, kTop, 147, 72);
  form->PaintPending();
  EXPECT_EQ(raster->CellWidth(), 29);
  EXPECT_EQ(raster->CellHeight(), 14);
  EXPECT_EQ(raster->GetImageRect(0), Bounds(1, 1, 29, 14));
  EXPECT_EQ(raster->GetImageRect(24), Bounds(117, 57, 29, 14));
}

// Columns and Rows below 1, counts beyond the limit and a negative spacing
// are ignored; a grid whose cells have no pixel paints the background only,
// and quickly.
TEST_F(RasterTest, DegenerateDimensionsAreRefusedOrDrawNothing) {
  for (int bad : {0, -1, -2147483647 - 1, TCustomZyRaster::kMaxItems + 1}) {
    raster->SetColumns(bad);
    raster->SetRows(bad);
  }
  raster->SetSpacing(-1);
  EXPECT_EQ(raster->Columns(), 5);
  EXPECT_EQ(raster->Rows(), 5);
  EXPECT_EQ(raster->Spacing(), 2);
  raster->SetColumns(TCustomZyRaster::kMaxItems / 4);  // too many with 5 rows
  EXPECT_EQ(raster->Columns(), 5);
  raster->SetRows(1);
  raster->SetColumns(TCustomZyRaster::kMaxItems);
  EXPECT_EQ(raster->GetCount(), TCustomZyRaster::kMaxItems);
  EXPECT_EQ(raster->CellWidth(), 0);
  raster->SetColor(clNavy);
  form->PaintPending();
  EXPECT_EQ(At(70, 35), clNavy);
  raster->GetItem(100)->SetActive(true);
  EXPECT_EQ(At(0, 35), clNavy);
  // A spacing that swallows the cells leaves the background too.
  raster->SetColumns(5);
  raster->SetRows(5);
  raster->SetSpacing(7);
  raster->GetItem(0)->SetActive(true);
  form->PaintPending();
  EXPECT_EQ(At(14, 7), clNavy);
}

// A stored grid of 20000 x 3 loads although 20000 columns with the default
// five rows would be too many.
TEST_F(RasterTest, StoredGridLoadsAsStored) {
  raster->SetName("Raster1");
  form->SetName("Form1");
  raster->SetRows(3);
  raster->SetColumns(20000);
  raster->SetStyle(rsFlat);
  raster->SetMultiSelect(false);
  std::unique_ptr<TComponent> copy(ReadComponentText(WriteComponentText(form.get()), nullptr));
  auto* loaded = dynamic_cast<TZyRaster*>(copy->FindComponent("Raster1"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Columns(), 20000);
  EXPECT_EQ(loaded->Rows(), 3);
  EXPECT_EQ(loaded->GetCount(), 60000);
  EXPECT_EQ(loaded->Style(), rsFlat);
  EXPECT_FALSE(loaded->MultiSelect());
}

}  // namespace
}  // namespace zuvovez
