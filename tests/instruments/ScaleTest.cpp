// TZyScale on a headless form: cells and their labels in both orientations,
// peak colours, leading zeros, marks, falling ranges, degenerate tick counts
// and stored forms read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/instruments/ZyScale.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 40;
constexpr int kTop = 8;

class ScaleTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 300, 260, clWhite);
    scale = Place(new TZyScale(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kLeft + x, kTop + y);
  }
  // True when cell r of the scale shows text as DrawText puts it into a
  // cell of that size (centred, one line, unclipped) in colour c on the
  // scale's Color; the comparison covers the cell's rows and the columns
  // of the text's box.
  bool ShowsLabel(const TRect& cell, const std::string& text, TColor c) {
    form->PaintPending();
    TBitmap ref;
    ref.SetWidth(cell.Right - cell.Left);
    ref.SetHeight(cell.Bottom - cell.Top);
    TCanvas* canvas = ref.Canvas();
    canvas->Brush()->SetColor(scale->Color());
    canvas->FillRect(TRect(0, 0, ref.Width(), ref.Height()));
    canvas->SetFont(scale->Font());
    canvas->Font()->SetColor(c);
    TRect r(0, 0, ref.Width(), ref.Height());
    DrawText(canvas, text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    int ink = 0;
    for (int y = 0; y < ref.Height(); ++y)
      for (int x = 0; x < ref.Width(); ++x) {
        const TColor want = canvas->Pixel(x, y);
        if (At(cell.Left + x, cell.Top + y) != want) return false;
        ink += want == c;
      }
    return ink > 0;
  }
  int Count(TColor c, const TRect& r) {
    form->PaintPending();
    return testing::CountColor(*form->Buffer()->Canvas(), OffsetRect(r, kLeft, kTop), c);
  }
  static TRect OffsetRect(TRect r, int dx, int dy) {
    return TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
  }

  TZyScale* scale = nullptr;
};

TEST_F(ScaleTest, Defaults) {
  EXPECT_EQ(scale->Width(), 215);
  EXPECT_EQ(scale->Height(), 11);
  EXPECT_EQ(scale->Color(), clBlack);
  EXPECT_FALSE(scale->ParentColor());
  EXPECT_TRUE(scale->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(scale->Font()->Name(), "Arial");
  EXPECT_EQ(scale->Font()->Size(), 7);
  EXPECT_EQ(scale->Font()->Color(), clGreen);
  EXPECT_EQ(scale->Min(), 0);
  EXPECT_EQ(scale->Max(), 100);
  EXPECT_EQ(scale->Ticks(), 5);
  EXPECT_EQ(scale->Orientation(), voHorizontal);
  EXPECT_FALSE(scale->ScaleVisible());
  EXPECT_FALSE(scale->LeadingZero());
  EXPECT_EQ(scale->Digits(), 3);
  EXPECT_EQ(scale->Alignment(), taCenter);
  EXPECT_EQ(scale->Layout(), tlCenter);
  EXPECT_EQ(scale->ScaleColor(), clGreen);
  EXPECT_EQ(scale->PeakLevel(), 80);
  EXPECT_EQ(scale->PeakColor(), clLime);
}

// 215 x 11 with 5 ticks: six cells of 35 pixels from x = 0, values 20
// apart; 80 and 100 are peaks; columns 210 .. 214 stay background.
TEST_F(ScaleTest, LabelsFillEqualCells) {
  const char* const labels[] = {"0", "20", "40", "60", "80", "100"};
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(ShowsLabel(Bounds(35 * i, 0, 35, 11), labels[i], i >= 4 ? clLime : clGreen)) << labels[i];
  EXPECT_EQ(Count(clBlack, TRect(210, 0, 215, 11)), 55);

  struct Case {
    int min, max, ticks;
    std::vector<std::string> labels;
    int peaks;  // how many of the last labels are peaks
  } cases[] = {
      {0, 10, 3, {"0", "3", "6", "9"}, 0},              // the end 10 is never written
      {100, 0, 4, {"100", "75", "50", "25", "0"}, -1},  // a falling range: only 100 peaks
      {-50, 50, 2, {"-50", "0", "50"}, 0},
      {INT_MIN, INT_MAX, 1, {"-2147483648", "2147483647"}, 1},  // the span in 64 bits
  };
  for (const auto& c : cases) {
    scale->SetMin(c.min);
    scale->SetMax(c.max);
    scale->SetTicks(c.ticks);
    const int n = static_cast<int>(c.labels.size());
    const int w = 215 / n;
    for (int i = 0; i < n; ++i) {
      const bool peak = c.peaks < 0 ? i == 0 : i >= n - c.peaks;
      EXPECT_TRUE(ShowsLabel(Bounds(w * i, 0, w, 11), c.labels[i], peak ? clLime : clGreen)) << c.labels[i];
    }
  }
}

TEST_F(ScaleTest, LeadingZerosAndPlacement) {
  scale->SetLeadingZero(true);
  const char* const labels[] = {"000", "020", "040", "060", "080", "100"};
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(ShowsLabel(Bounds(35 * i, 0, 35, 11), labels[i], i >= 4 ? clLime : clGreen)) << labels[i];
  scale->SetMin(-5);
  scale->SetMax(95);
  EXPECT_TRUE(ShowsLabel(Bounds(0, 0, 35, 11), "-005", clGreen));
  scale->SetDigits(5);
  EXPECT_TRUE(ShowsLabel(Bounds(35, 0, 35, 11), "00015", clGreen));
  // No padding for Digits of 0 or less.
  scale->SetDigits(-2);
  EXPECT_TRUE(ShowsLabel(Bounds(35, 0, 35, 11), "15", clGreen));

  // Left alignment puts the text's first ink near the cell's left edge.
  scale->SetLeadingZero(false);
  scale->SetHeight(30);
  auto firstInk = [&](int cellLeft) {
    for (int x = cellLeft; x < cellLeft + 35; ++x)
      if (Count(clBlack, TRect(x, 0, x + 1, 30)) < 30) return x - cellLeft;
    return -1;
  };
  auto inkRows = [&](int cellLeft) {
    int top = -1, bottom = -1;
    for (int y = 0; y < 30; ++y)
      if (Count(clBlack, TRect(cellLeft, y, cellLeft + 35, y + 1)) < 35) {
        if (top < 0) top = y;
        bottom = y;
      }
    return std::pair<int, int>(top, bottom);
  };
  const int centred = firstInk(35);
  scale->SetAlignment(taLeftJustify);
  EXPECT_LT(firstInk(35), centred);
  EXPECT_LE(firstInk(35), 2);
  scale->SetAlignment(taRightJustify);
  EXPECT_GT(firstInk(35), centred);
  const auto middle = inkRows(35);
  scale->SetLayout(tlTop);
  EXPECT_LT(inkRows(35).first, middle.first);
  scale->SetLayout(tlBottom);
  EXPECT_GT(inkRows(35).second, middle.second);
  EXPECT_LE(inkRows(35).second, 29);
}

// Marks at the cell centres, x = 17 + 35i; in an 11-pixel strip the two
// marks of a cell join into one line from y = 1 to 7, over the labels.
TEST_F(ScaleTest, MarksStandAtTheCellCentres) {
  scale->SetScaleColor(clRed);
  EXPECT_EQ(Count(clRed, TRect(0, 0, 215, 11)), 0);
  scale->SetScaleVisible(true);
  for (int i = 0; i < 6; ++i) {
    const int x = 17 + 35 * i;
    for (int y = 0; y < 11; ++y) EXPECT_EQ(At(x, y) == clRed, y >= 1 && y <= 7) << x << "," << y;
  }
  EXPECT_EQ(Count(clRed, TRect(0, 0, 215, 11)), 6 * 7);
  // On a taller strip the two marks stand apart: 4 .. 7 and H - 10 .. H - 7.
  scale->SetHeight(30);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(At(17, y) == clRed, (y >= 4 && y <= 7) || (y >= 20 && y <= 23)) << y;
}

TEST_F(ScaleTest, VerticalScaleRunsUpwards) {
  scale->SetOrientation(voVertical);
  EXPECT_EQ(scale->Width(), 11);
  EXPECT_EQ(scale->Height(), 215);
  EXPECT_EQ(scale->Left(), kLeft);
  EXPECT_EQ(scale->Top(), kTop);
  scale->SetWidth(40);
  // Cells of 35 rows from the bottom: Min in (0, 180, 40, 215).
  EXPECT_TRUE(ShowsLabel(Bounds(0, 180, 40, 35), "0", clGreen));
  EXPECT_TRUE(ShowsLabel(Bounds(0, 5, 40, 35), "100", clLime));
  EXPECT_EQ(Count(clBlack, TRect(0, 0, 40, 5)), 200);
  scale->SetScaleColor(clRed);
  scale->SetScaleVisible(true);
  // Marks at y = cell top + 17: the lines 4 .. 7 and 30 .. 33.
  for (int x = 0; x < 40; ++x)
    EXPECT_EQ(At(x, 197) == clRed, (x >= 4 && x <= 7) || (x >= 30 && x <= 33)) << x;
}

// Ticks 0 gives one cell holding Min; -1 and below, or more cells than
// pixels, leave only the background.
TEST_F(ScaleTest, DegenerateTickCounts) {
  scale->SetTicks(0);
  EXPECT_TRUE(ShowsLabel(Bounds(0, 0, 215, 11), "0", clGreen));
  scale->SetScaleVisible(true);
  scale->SetScaleColor(clRed);
  EXPECT_EQ(At(107, 4), clRed);
  for (int ticks : {-1, -2, INT_MIN, 215, INT_MAX}) {
    scale->SetTicks(ticks);
    EXPECT_EQ(Count(clBlack, TRect(0, 0, 215, 11)), 215 * 11) << ticks;
  }
  scale->SetTicks(214);  // 215 cells of one pixel: still drawn
  EXPECT_LT(Count(clBlack, TRect(0, 0, 215, 11)), 215 * 11);
  scale->SetTicks(5);
  scale->SetWidth(0);
  form->PaintPending();
}

// --- Stored forms ------------------------------------------------------------------------

TEST(ScaleTable, PublishedInDeclaredOrder) {
  const TClassInfo& info = GetClass("TZyScale");
  std::vector<std::string> names;
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  const std::vector<std::string> expected = {
      "Min",        "Max",         "Ticks",       "Orientation", "ScaleVisible",   "LeadingZero",
      "Digits",     "Alignment",   "Layout",      "ScaleColor",  "PeakLevel",      "PeakColor",
      "Color",      "ParentColor", "Align",       "Anchors",     "Constraints",    "DragCursor",
      "DragKind",   "DragMode",    "Font",        "ParentFont",  "ParentShowHint", "PopupMenu",
      "ShowHint",   "Visible",     "OnClick",     "OnDblClick",  "OnDragDrop",     "OnDragOver",
      "OnEndDock",  "OnEndDrag",   "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnStartDock",
      "OnStartDrag"};
  const auto first = std::find(names.begin(), names.end(), "Min");
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
}

TEST_F(ScaleTest, StoredValuesRoundTrip) {
  scale->SetName("Scale1");
  const std::string defaults = WriteComponentText(form.get());
  for (const char* name : {"Min", "Max", "Ticks", "Orientation", "ScaleVisible", "LeadingZero", "Digits",
                           "Alignment", "Layout", "ScaleColor", "PeakLevel", "PeakColor", "ParentColor"})
    EXPECT_EQ(defaults.find(std::string(name) + " ="), std::string::npos) << name << " in\n" << defaults;
  scale->SetMin(500);  // no cross-check: a falling range is stored as is
  scale->SetMax(-500);
  scale->SetTicks(-1);
  scale->SetOrientation(voVertical);
  scale->SetScaleVisible(true);
  scale->SetLeadingZero(true);
  scale->SetDigits(0);
  scale->SetAlignment(taRightJustify);
  scale->SetLayout(tlBottom);
  scale->SetScaleColor(clTeal);
  scale->SetPeakLevel(INT_MIN);
  scale->SetPeakColor(clFuchsia);
  const std::string text = WriteComponentText(form.get());
  std::unique_ptr<TForm> copy(static_cast<TForm*>(ReadComponentText(text, nullptr)));
  auto* back = dynamic_cast<TZyScale*>(copy->FindComponent("Scale1"));
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->Min(), 500);
  EXPECT_EQ(back->Max(), -500);
  EXPECT_EQ(back->Ticks(), -1);
  EXPECT_EQ(back->Orientation(), voVertical);
  EXPECT_EQ(back->Width(), 11);
  EXPECT_EQ(back->Height(), 215);
  EXPECT_TRUE(back->ScaleVisible());
  EXPECT_TRUE(back->LeadingZero());
  EXPECT_EQ(back->Digits(), 0);
  EXPECT_EQ(back->Alignment(), taRightJustify);
  EXPECT_EQ(back->Layout(), tlBottom);
  EXPECT_EQ(back->ScaleColor(), clTeal);
  EXPECT_EQ(back->PeakLevel(), INT_MIN);
  EXPECT_EQ(back->PeakColor(), clFuchsia);
  EXPECT_EQ(WriteComponentText(copy.get()), text);
}

}  // namespace
}  // namespace zuvovez
