// TZyProgressBar on a headless form: block and smooth fills in both
// orientations, the gradient each block cuts out of the bar, the range and
// step rules, bars too thin for blocks, and stored forms read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/instruments/ZyProgressBar.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

class ProgressBarTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 260, 240, clWhite);
    bar = Place(new TZyProgressBar(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kLeft + x, kTop + y);
  }
  // Row y (or, for a vertical bar, column y) from `from` to `to` inclusive:
  // '#' for a filled pixel (neither the background nor the bevel), '.' for
  // the black background.
  std::string Fill(int y, int from, int to) {
    std::string out;
    const bool vertical = bar->Orientation() == voVertical;
    for (int i = from; i <= to; ++i) {
      const TColor c = vertical ? At(y, i) : At(i, y);
      out += c == clBlack ? '.' : '#';
    }
    return out;
  }
  // Blocks of `width` filled pixels with 2-pixel gaps, `count` of them,
  // the last one `last` pixels wide, padded with background to `length`.
  static std::string Blocks(int count, int width, int last, int length) {
    std::string out;
    for (int k = 0; k < count; ++k) {
      out += std::string(k + 1 < count ? width : last, '#');
      if (k + 1 < count) out += "..";
    }
    return out + std::string(length - out.size(), '.');
  }
  // The gradient the bar cuts its fill out of: W x H from start to end.
  std::unique_ptr<TBitmap> Gradient(int w, int h, TColor start, TColor end, TZyOrientation o) {
    auto g = std::make_unique<TBitmap>();
    g->SetWidth(w);
    g->SetHeight(h);
    DrawGradient(g->Canvas(), TRect(0, 0, w, h), start, end, o, 1);
    return g;
  }

  TZyProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, Defaults) {
  EXPECT_EQ(bar->Width(), 200);
  EXPECT_EQ(bar->Height(), 16);
  EXPECT_EQ(bar->Color(), clBlack);
  EXPECT_FALSE(bar->ParentColor());
  EXPECT_TRUE(bar->ControlStyle().Contains(csOpaque));
  EXPECT_FALSE(bar->ControlStyle().Contains(csSetCaption));
  EXPECT_EQ(bar->Min(), 0);
  EXPECT_EQ(bar->Max(), 100);
  EXPECT_EQ(bar->Position(), 100);
  EXPECT_EQ(bar->StartColor(), clNavy);
  EXPECT_EQ(bar->EndColor(), clAqua);
  EXPECT_FALSE(bar->PlainColors());
  EXPECT_FALSE(bar->Smooth());
  EXPECT_EQ(bar->Orientation(), voHorizontal);
  EXPECT_EQ(bar->Step(), 10);
  EXPECT_EQ(bar->Bevel()->InnerStyle(), bsNone);
  EXPECT_EQ(bar->Bevel()->OuterStyle(), bsLowered);
}

// Inner rectangle (1, 1, 199, 15), blocks of (14 div 3) * 2 = 8: block k
// covers columns 2 + 8k .. 7 + 8k and rows 2 .. 13; the last block stops one
// pixel short of the inner right edge.
TEST_F(ProgressBarTest, HorizontalBlocksAndSmoothFill) {
  struct Case {
    int position;
    bool smooth;
    std::string row;  // columns 2 .. 198
  } cases[] = {
      {100, false, Blocks(25, 6, 4, 197)},
      {50, false, Blocks(13, 6, 6, 197)},  // the last block, 98 .. 103, passes column 100
      {1, false, std::string(197, '.')},   // f = 1: nothing
      {2, false, Blocks(1, 6, 6, 197)},    // f = 3 reaches into the first block
      {0, false, std::string(197, '.')},
      {50, true, std::string(98, '#') + std::string(99, '.')},  // 2 .. 99
      {100, true, std::string(196, '#') + "."},                 // 2 .. 197
      {1, true, std::string(197, '.')},
  };
  for (const auto& c : cases) {
    bar->SetSmooth(c.smooth);
    bar->SetPosition(c.position);
    EXPECT_EQ(Fill(2, 2, 198), c.row) << c.position << (c.smooth ? " smooth" : "");
    EXPECT_EQ(Fill(13, 2, 198), c.row) << c.position;
    EXPECT_EQ(Fill(1, 2, 198), std::string(197, '.'));
    EXPECT_EQ(Fill(14, 2, 198), std::string(197, '.'));
    EXPECT_EQ(At(1, 5), clBlack);
  }
}

// Each block shows the gradient of its own place: screen column x shows
// gradient column x - 1, whatever the position.
TEST_F(ProgressBarTest, BlocksCutTheGradientAtTheirPlace) {
  const auto g = Gradient(198, 14, clNavy, clAqua, voHorizontal);
  for (int position : {100, 50}) {
    bar->SetPosition(position);
    for (int x = 98; x <= 103; ++x) EXPECT_EQ(At(x, 7), g->Canvas()->Pixel(x - 1, 0)) << x;
    EXPECT_EQ(At(2, 7), g->Canvas()->Pixel(1, 0));
  }
  bar->SetStartColor(clRed);
  bar->SetEndColor(clYellow);
  const auto g2 = Gradient(198, 14, clRed, clYellow, voHorizontal);
  EXPECT_EQ(At(2, 7), g2->Canvas()->Pixel(1, 0));
  EXPECT_EQ(At(103, 7), g2->Canvas()->Pixel(102, 0));
  // Plain colours fill with the highlight colour.
  bar->SetPlainColors(true);
  const TColor highlight = Color2RGB(clHighlight);
  EXPECT_EQ(At(2, 7), highlight);
  EXPECT_EQ(At(103, 7), highlight);
  // A new size rebuilds the gradient for the new inner width.
  bar->SetPlainColors(false);
  bar->SetWidth(100);
  const auto g3 = Gradient(98, 14, clRed, clYellow, voHorizontal);
  EXPECT_EQ(At(42, 7), g3->Canvas()->Pixel(41, 0));
}

// 16 x 200: inner (1, 1, 15, 199), blocks of 8 rising from the bottom, the
// first on rows 192 .. 197 and columns 2 .. 13, the topmost cut to rows
// 2 .. 5. Block rows show gradient rows two above them (End at the top).
TEST_F(ProgressBarTest, VerticalBlocksRiseFromTheBottom) {
  bar->SetOrientation(voVertical);
  EXPECT_EQ(bar->Width(), 16);
  EXPECT_EQ(bar->Height(), 200);
  auto column = [&](int x) {
    std::string s;
    for (int y = 2; y <= 198; ++y) s += At(x, y) == clBlack ? '.' : '#';
    return s;
  };
  std::string full = "####";  // the cut topmost block, then gaps and blocks
  for (int k = 23; k >= 0; --k) full += "..######";
  full += ".";
  EXPECT_EQ(column(2), full);
  EXPECT_EQ(column(13), full);
  EXPECT_EQ(column(1), std::string(197, '.'));
  EXPECT_EQ(column(14), std::string(197, '.'));
  const auto g = Gradient(14, 198, clAqua, clNavy, voVertical);
  for (int y : {192, 197, 2, 5}) EXPECT_EQ(At(7, y), g->Canvas()->Pixel(0, y - 2)) << y;

  // Smooth at 50: f = 99, one piece from row 199 - 99 = 100 down to the
  // inner bottom edge.
  bar->SetSmooth(true);
  bar->SetPosition(50);
  EXPECT_EQ(column(2), std::string(98, '.') + std::string(99, '#'));
  // A smooth vertical bar shows one row already at a fill of 1 pixel.
  bar->SetPosition(1);
  EXPECT_EQ(column(5), std::string(196, '.') + "#");
}

TEST_F(ProgressBarTest, RangeAndStepRules) {
  bar->SetPosition(95);
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 100);
  bar->StepBy(-200);
  EXPECT_EQ(bar->Position(), 0);
  bar->SetStep(-30);
  bar->SetPosition(50);
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 20);
  bar->SetPosition(100);
  bar->SetMax(60);
  EXPECT_EQ(bar->Position(), 60);
  bar->SetMin(70);
  EXPECT_EQ(bar->Min(), 0);
  bar->SetMin(40);
  bar->SetPosition(0);
  EXPECT_EQ(bar->Position(), 40);
  bar->SetMax(40);
  EXPECT_EQ(bar->Max(), 60);
  // Steps that would overflow the int range saturate at the bounds.
  bar->SetMax(INT_MAX);
  bar->SetPosition(INT_MAX - 1);
  bar->StepBy(INT_MAX);
  EXPECT_EQ(bar->Position(), INT_MAX);
  bar->SetMin(INT_MIN);
  bar->SetPosition(INT_MIN + 1);
  bar->StepBy(INT_MIN);
  EXPECT_EQ(bar->Position(), INT_MIN);
  // The full int range: the middle is half a bar.
  bar->SetPosition(0);
  EXPECT_EQ(Fill(7, 2, 198), Blocks(13, 6, 6, 197));
}

// Bars thinner than three pixels inside the bevel have no room for a block:
// block mode shows no fill, and painting ends.
TEST_F(ProgressBarTest, ThinBarsShowNoBlocks) {
  for (int h : {0, 1, 2, 3, 4, 5, 6, 7}) {
    bar->SetHeight(h);
    form->PaintPending();
    // Inner heights up to 5 give blocks of no width; the first blocks, 2
    // pixels wide, need an inner height of 6.
    const int inner = std::max(0, h - 2);
    EXPECT_EQ(
        testing::CountColor(*form->Buffer()->Canvas(), Bounds(kLeft + 1, kTop + 1, 198, inner), clBlack),
        198 * inner)
        << h;
  }
  bar->SetHeight(8);
  EXPECT_EQ(Fill(2, 2, 198).substr(0, 6), "##..##");
  bar->SetOrientation(voVertical);
  bar->SetBounds(kLeft, kTop, 3, 200);
  form->PaintPending();
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), Bounds(kLeft + 1, kTop + 1, 1, 198), clBlack),
            198);
}

// --- Stored forms ------------------------------------------------------------------------

TEST(ProgressBarTable, PublishedInDeclaredOrder) {
  const TClassInfo& info = GetClass("TZyProgressBar");
  std::vector<std::string> names;
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  const std::vector<std::string> expected = {
      "Bevel",          "Min",         "Max",         "Position",  "StartColor",  "EndColor",
      "PlainColors",    "Smooth",      "Orientation", "Step",      "Align",       "Anchors",
      "Constraints",    "Color",       "DragCursor",  "DragKind",  "DragMode",    "ParentColor",
      "ParentShowHint", "PopupMenu",   "ShowHint",    "Visible",   "OnClick",     "OnDblClick",
      "OnDragDrop",     "OnDragOver",  "OnEndDock",   "OnEndDrag", "OnMouseDown", "OnMouseMove",
      "OnMouseUp",      "OnStartDock", "OnStartDrag"};
  const auto first = std::find(names.begin(), names.end(), "Bevel");
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
  EXPECT_NE(std::find(names.begin(), names.end(), "Hint"), names.end());
}

class ProgressBarStreamTest : public ProgressBarTest {
 protected:
  TZyProgressBar* RoundTrip() {
    bar->SetName("Bar1");
    text = WriteComponentText(form.get());
    copy.reset(static_cast<TForm*>(ReadComponentText(text, nullptr)));
    return dynamic_cast<TZyProgressBar*>(copy->FindComponent("Bar1"));
  }
  std::string text;
  std::unique_ptr<TForm> copy;
};

TEST_F(ProgressBarStreamTest, StoredValuesLoadAsStored) {
  struct Case {
    int min, max, position;
  } cases[] = {{200, 300, 250}, {-100, -50, -70}, {100, 101, 100}, {INT_MIN, INT_MAX, 5}, {0, 100, 0}};
  for (const auto& c : cases) {
    bar->SetMin(INT_MIN);
    bar->SetMax(INT_MAX);
    bar->SetMin(c.min);
    bar->SetMax(c.max);
    bar->SetPosition(c.position);
    TZyProgressBar* back = RoundTrip();
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->Min(), c.min) << text;
    EXPECT_EQ(back->Max(), c.max) << text;
    EXPECT_EQ(back->Position(), c.position) << text;
    EXPECT_EQ(WriteComponentText(copy.get()), text);
  }
  bar->SetStartColor(clMaroon);
  bar->SetEndColor(clOlive);
  bar->SetPlainColors(true);
  bar->SetSmooth(true);
  bar->SetOrientation(voVertical);
  bar->SetStep(-3);
  bar->Bevel()->SetOuterStyle(bsRaised);
  TZyProgressBar* back = RoundTrip();
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->StartColor(), clMaroon);
  EXPECT_EQ(back->EndColor(), clOlive);
  EXPECT_TRUE(back->PlainColors());
  EXPECT_TRUE(back->Smooth());
  EXPECT_EQ(back->Orientation(), voVertical);
  EXPECT_EQ(back->Width(), 16);
  EXPECT_EQ(back->Height(), 200);
  EXPECT_EQ(back->Step(), -3);
  EXPECT_EQ(back->Bevel()->OuterStyle(), bsRaised);
  EXPECT_EQ(WriteComponentText(copy.get()), text);
}

}  // namespace
}  // namespace zuvovez
