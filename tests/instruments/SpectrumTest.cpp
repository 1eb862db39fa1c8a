// TZySpectrum on a headless form: the column layout, lit, marker and unlit
// ticks, columns that redraw only themselves, the range and count rules,
// degenerate spacings and stored forms read back.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/instruments/ZySpectrum.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

class SpectrumTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 260, 150, clGray);
    spectrum = Place(new TZySpectrum(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }
  // Column x from top to bottom: '.' background, 'g' Low, 'W' marker, 'L'
  // High, '?' anything else.
  std::string Column(int x) {
    form->PaintPending();
    std::string out;
    for (int y = 0; y < spectrum->Height(); ++y) {
      const TColor c = At(x, y);
      out += c == clBlack ? '.' : c == clGreen ? 'g' : c == clWhite ? 'W' : c == clLime ? 'L' : '?';
    }
    return out;
  }
  // t ticks of height h with one-pixel gaps under `lead` empty rows, the
  // top `unlit` of them Low, then the marker, then High.
  static std::string Ticks(int lead, int t, int h, int lit) {
    std::string out(lead, '.');
    for (int k = 0; k < t; ++k) {
      const char c = k < t - lit ? 'g' : k == t - lit ? 'W' : 'L';
      out += std::string(h, c) + ".";
    }
    return out;
  }
  std::vector<TColor> Pixels() {
    form->PaintPending();
    std::vector<TColor> out;
    for (int y = 0; y < spectrum->Height(); ++y)
      for (int x = 0; x < spectrum->Width(); ++x) out.push_back(At(x, y));
    return out;
  }

  TZySpectrum* spectrum = nullptr;
};

TEST_F(SpectrumTest, Defaults) {
  EXPECT_EQ(spectrum->Width(), 217);
  EXPECT_EQ(spectrum->Height(), 117);
  EXPECT_EQ(spectrum->Color(), clBlack);
  EXPECT_FALSE(spectrum->ParentColor());
  EXPECT_TRUE(spectrum->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(spectrum->Columns(), 24);
  EXPECT_EQ(spectrum->GetCount(), 24);
  EXPECT_EQ(spectrum->Max(), 100);
  EXPECT_EQ(spectrum->Min(), 0);
  EXPECT_EQ(spectrum->MarkerColor(), clWhite);
  EXPECT_EQ(spectrum->TickHeight(), 1);
  EXPECT_EQ(spectrum->Spacing(), 1);
  EXPECT_EQ(spectrum->Palette()->Low(), clGreen);
  EXPECT_EQ(spectrum->Palette()->High(), clLime);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(spectrum->GetItem(i)->Index(), i);
    EXPECT_EQ(spectrum->GetItem(i)->Position(), 0);
  }
  EXPECT_THROW(spectrum->GetItem(24), EListError);
  EXPECT_THROW(spectrum->GetItem(-1), EListError);
}

// 217 x 117: columns of 8 with gaps of 1 from x = 1 (column i spans
// 1 + 9i .. 8 + 9i), 58 ticks from y = 1, tick k on row 1 + 2k.
TEST_F(SpectrumTest, ColumnsAndTicks) {
  struct Case {
    int position, lit;
  } cases[] = {{0, 0}, {50, 29}, {100, 58}, {1, 0}, {2, 1}, {99, 57}, {250, 58}, {-40, 0}};
  for (const auto& c : cases) {
    spectrum->GetItem(3)->SetPosition(c.position);
    EXPECT_EQ(Column(1 + 9 * 3), Ticks(1, 58, 1, c.lit)) << c.position;
    EXPECT_EQ(Column(8 + 9 * 3), Ticks(1, 58, 1, c.lit)) << c.position;
  }
  EXPECT_EQ(Column(0), std::string(117, '.'));
  EXPECT_EQ(Column(9), std::string(117, '.'));
  EXPECT_EQ(Column(216), std::string(117, '.'));
  EXPECT_EQ(Column(1 + 9 * 23), Ticks(1, 58, 1, 0));
  // Position 50: Low on rows 1 .. 57, the marker on 59, High 61 .. 115.
  spectrum->GetItem(0)->SetPosition(50);
  EXPECT_EQ(At(1, 57), clGreen);
  EXPECT_EQ(At(1, 59), clWhite);
  EXPECT_EQ(At(1, 61), clLime);
  EXPECT_EQ(At(1, 115), clLime);
  EXPECT_EQ(At(1, 116), clBlack);

  // Three-pixel ticks: 29 of them from y = 1 (1, 5, 9, ...).
  spectrum->SetTickHeight(3);
  spectrum->GetItem(0)->SetPosition(100);
  EXPECT_EQ(Column(1), Ticks(1, 29, 3, 29));
  spectrum->SetTickHeight(0);
  EXPECT_EQ(spectrum->TickHeight(), 3);
}

// A column change draws that column alone, and the column then shows what
// a full paint shows, whatever levels it went through.
TEST_F(SpectrumTest, ColumnsRedrawOnlyThemselves) {
  form->PaintPending();
  // Marks on the other columns and on the gaps survive a column's change.
  TCanvas* buffer = form->Buffer()->Canvas();
  for (int x : {1, 9, 17, 19, 26, 216}) buffer->SetPixel(kLeft + x, kTop + 51, clFuchsia);
  spectrum->GetItem(1)->SetPosition(80);
  for (int x : {1, 9, 19, 26, 216}) EXPECT_EQ(At(x, 51), clFuchsia) << x;
  EXPECT_EQ(At(17, 51), clLime);
  EXPECT_FALSE(form->HasPendingPaint());
  spectrum->Invalidate();
  form->PaintPending();

  std::mt19937 rng(3);
  std::uniform_int_distribution<int> level(-20, 130);
  for (int round = 0; round < 200; ++round) {
    spectrum->GetItem(round % 24)->SetPosition(level(rng));
    if (round % 50 == 0) spectrum->SetGlobalPosition(level(rng));
  }
  const std::vector<TColor> drawn = Pixels();
  spectrum->Invalidate();
  EXPECT_EQ(Pixels(), drawn);
}

TEST_F(SpectrumTest, RangeRules) {
  spectrum->SetGlobalPosition(250);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(spectrum->GetItem(i)->Position(), 100);
  EXPECT_EQ(Column(1), Ticks(1, 58, 1, 58));
  spectrum->Reset(-3);
  EXPECT_EQ(spectrum->GetItem(5)->Position(), 0);
  // Lowering Max sets the columns above it and redraws them; a column below
  // keeps the drawing of the old range until the next paint.
  spectrum->GetItem(0)->SetPosition(70);
  spectrum->GetItem(1)->SetPosition(30);
  const std::string at30 = Column(10);
  spectrum->SetMax(40);
  EXPECT_EQ(spectrum->GetItem(0)->Position(), 40);
  EXPECT_EQ(spectrum->GetItem(1)->Position(), 30);
  EXPECT_EQ(Column(1), Ticks(1, 58, 1, 58));
  EXPECT_EQ(Column(10), at30);
  spectrum->Invalidate();
  EXPECT_EQ(Column(10), Ticks(1, 58, 1, 43));  // 75 % of 58
  spectrum->SetMin(50);
  EXPECT_EQ(spectrum->Min(), 0);
  spectrum->SetMax(0);
  EXPECT_EQ(spectrum->Max(), 40);
  spectrum->SetMin(35);
  EXPECT_EQ(spectrum->GetItem(1)->Position(), 35);
  // The full int range in 64 bits.
  spectrum->SetMin(INT_MIN);
  spectrum->SetMax(INT_MAX);
  spectrum->GetItem(2)->SetPosition(INT_MAX);
  EXPECT_EQ(Column(19), Ticks(1, 58, 1, 58));
  spectrum->GetItem(2)->SetPosition(INT_MIN);
  EXPECT_EQ(Column(19), Ticks(1, 58, 1, 0));
}

TEST_F(SpectrumTest, ColumnCountRules) {
  spectrum->GetItem(0)->SetPosition(60);
  spectrum->SetColumns(10);
  EXPECT_EQ(spectrum->GetCount(), 10);
  EXPECT_EQ(spectrum->GetItem(0)->Position(), 0);
  // (217 - 9) div 10 = 20 wide, margin (217 - 209) div 2 = 4.
  EXPECT_EQ(spectrum->GetItemRect(0), TRect(4, 1, 24, 117));
  EXPECT_EQ(spectrum->GetItemRect(9), TRect(193, 1, 213, 117));
  EXPECT_EQ(Column(4), Ticks(1, 58, 1, 0));
  EXPECT_EQ(Column(3), std::string(117, '.'));
  for (int n : {0, -3, TZySpectrum::kMaxColumns + 1, INT_MAX}) {
    spectrum->SetColumns(n);
    EXPECT_EQ(spectrum->Columns(), 10) << n;
    EXPECT_EQ(spectrum->GetCount(), 10) << n;
  }
}

// Spacings that leave no column width draw no columns; negative ones make
// columns overlap. Neither fails.
TEST_F(SpectrumTest, DegenerateSpacingsAndSizes) {
  spectrum->SetGlobalPosition(50);
  for (int spacing : {9, 100, INT_MAX}) {
    spectrum->SetSpacing(spacing);
    form->PaintPending();
    EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), Bounds(kLeft, kTop, 217, 117), clBlack),
              217 * 117)
        << spacing;
  }
  for (int spacing : {-5, INT_MIN}) {
    spectrum->SetSpacing(spacing);
    spectrum->GetItem(7)->SetPosition(80);
    form->PaintPending();
  }
  spectrum->SetSpacing(1);
  spectrum->SetColumns(TZySpectrum::kMaxColumns);
  spectrum->SetGlobalPosition(30);
  spectrum->SetBounds(kLeft, kTop, 0, 0);
  form->PaintPending();
}

// --- Stored forms ------------------------------------------------------------------------

TEST(SpectrumTable, PublishedInDeclaredOrder) {
  const TClassInfo& info = GetClass("TZySpectrum");
  std::vector<std::string> names;
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  const std::vector<std::string> expected = {
      "Palette",     "Columns",        "Max",       "Min",         "MarkerColor", "TickHeight", "Spacing",
      "Color",       "Align",          "Anchors",   "Constraints", "DragMode",    "DragKind",   "DragCursor",
      "ParentColor", "ParentShowHint", "ShowHint",  "Visible",     "OnClick",     "OnDblClick", "OnDragOver",
      "OnDragDrop",  "OnEndDock",      "OnEndDrag", "OnMouseMove", "OnMouseDown", "OnMouseUp",  "OnStartDock",
      "OnStartDrag"};
  const auto first = std::find(names.begin(), names.end(), "Palette");
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
  // Cursor is published by every control already and keeps its place.
  EXPECT_NE(std::find(names.begin(), names.end(), "Cursor"), names.end());
}

TEST_F(SpectrumTest, StoredValuesLoadAsStored) {
  spectrum->SetName("Spectrum1");
  struct Case {
    int min, max;
  } cases[] = {{-100, -50}, {200, 300}, {INT_MIN, INT_MAX}, {0, 100}};
  for (const auto& c : cases) {
    spectrum->SetMin(INT_MIN);
    spectrum->SetMax(INT_MAX);
    spectrum->SetMax(c.max);
    spectrum->SetMin(c.min);
    const std::string text = WriteComponentText(form.get());
    std::unique_ptr<TForm> copy(static_cast<TForm*>(ReadComponentText(text, nullptr)));
    auto* back = dynamic_cast<TZySpectrum*>(copy->FindComponent("Spectrum1"));
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->Min(), c.min) << text;
    EXPECT_EQ(back->Max(), c.max) << text;
    EXPECT_EQ(back->GetItem(0)->Position(), std::max(c.min, std::min(0, c.max)));
    EXPECT_EQ(WriteComponentText(copy.get()), text);
  }
  spectrum->SetColumns(16);
  spectrum->SetMarkerColor(clRed);
  spectrum->SetTickHeight(2);
  spectrum->SetSpacing(-1);
  spectrum->Palette()->SetLow(clNavy);
  const std::string text = WriteComponentText(form.get());
  std::unique_ptr<TForm> copy(static_cast<TForm*>(ReadComponentText(text, nullptr)));
  auto* back = dynamic_cast<TZySpectrum*>(copy->FindComponent("Spectrum1"));
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->Columns(), 16);
  EXPECT_EQ(back->GetCount(), 16);
  EXPECT_EQ(back->MarkerColor(), clRed);
  EXPECT_EQ(back->TickHeight(), 2);
  EXPECT_EQ(back->Spacing(), -1);
  EXPECT_EQ(back->Palette()->Low(), clNavy);
  EXPECT_EQ(WriteComponentText(copy.get()), text);
}

}  // namespace
}  // namespace zuvovez
