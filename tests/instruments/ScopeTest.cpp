// TZyScope on a headless form: the grid and base line, trace coordinates,
// the sample buffer and its bound, setter rules, frames reached by scrolling
// compared with frames drawn whole, degenerate settings, and stored forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/instruments/ZyScope.h"

namespace zuvovez {
namespace {

// The scope with its buffer, grid phase and frame mode in reach.
class TScopeProbe : public TZyScope {
 public:
  using TZyScope::GridPhase;
  using TZyScope::Sample;
  using TZyScope::SampleCount;
  using TZyScope::SetIncrementalFrames;
  using TZyScope::TZyScope;
};

constexpr int kLeft = 10;
constexpr int kTop = 10;
constexpr TColor kGrid = clGreen;                // 0x008000
constexpr TColor kRedOnGrid = TColor(0x0080FF);  // red OR green
constexpr TColor kRedOnBase = clYellow;          // red OR lime

class ScopeTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 560, 320, clWhite);
    scope = Place(new TScopeProbe(form.get()), kLeft, kTop);
    scope->Pen()->SetColor(clRed);
  }
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }
  // The columns of row y (or the rows of column x) in colour c.
  std::vector<int> RowIn(int y, TColor c) const {
    std::vector<int> out;
    for (int x = 0; x < scope->Width(); ++x)
      if (At(x, y) == c) out.push_back(x);
    return out;
  }
  std::vector<int> ColumnIn(int x, TColor c) const {
    std::vector<int> out;
    for (int y = 0; y < scope->Height(); ++y)
      if (At(x, y) == c) out.push_back(y);
    return out;
  }
  static std::vector<int> Every(int first, int step, int last) {
    std::vector<int> out;
    for (int v = first; v <= last; v += step) out.push_back(v);
    return out;
  }

  TScopeProbe* scope = nullptr;
};

TEST_F(ScopeTest, Defaults) {
  EXPECT_EQ(scope->Width(), 250);
  EXPECT_EQ(scope->Height(), 135);
  EXPECT_EQ(scope->Color(), clBlack);
  EXPECT_FALSE(scope->ParentColor());
  EXPECT_TRUE(scope->ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(scope->ControlStyle().Contains(csReplicatable));
  EXPECT_EQ(scope->Min(), 0);
  EXPECT_EQ(scope->Max(), 100);
  EXPECT_EQ(scope->LineColor(), clGreen);
  EXPECT_EQ(scope->LineWidth(), 1);
  EXPECT_EQ(scope->Frequency(), 1);
  EXPECT_EQ(scope->BufferSize(), 999);
  EXPECT_EQ(scope->GridSize(), 16);
  EXPECT_EQ(scope->BaseOffset(), 50);
  EXPECT_EQ(scope->BaseColor(), clLime);
  TScopeProbe fresh(nullptr);
  EXPECT_EQ(fresh.Pen()->Color(), clYellow);
  EXPECT_EQ(fresh.Pen()->Style(), psSolid);
  EXPECT_EQ(fresh.Pen()->Width(), 1);
}

// After a paint the grid lies at phase -1: background column x + 1 shows at
// x, so the vertical lines of the background (x = 0, 16, ..., 272) stand at
// 15, 31, ..., 239. Horizontal lines every 16 rows from the base line at
// 135 - Round(67.5) = 67, which is drawn over them in BaseColor.
TEST_F(ScopeTest, GridScrollsWithEachSample) {
  EXPECT_EQ(scope->GridPhase(), -1);
  const std::vector<int> rows = {3, 19, 35, 51, 83, 99, 115, 131};
  EXPECT_EQ(ColumnIn(0, kGrid), rows);
  EXPECT_EQ(RowIn(0, kGrid), Every(15, 16, 239));
  EXPECT_EQ(RowIn(67, clLime), Every(0, 1, 249));
  EXPECT_EQ(RowIn(66, kGrid), Every(15, 16, 239));
  // Each sample moves the grid one pixel left; -17 wraps to -1.
  for (int i = 1; i <= 16; ++i) {
    scope->AddValue(50);
    EXPECT_EQ(scope->GridPhase(), i < 16 ? -1 - i : -1) << i;
  }
  scope->AddValue(50);
  EXPECT_EQ(RowIn(0, kGrid), Every(14, 16, 238));
  // A paint restarts the phase.
  scope->Invalidate();
  form->PaintPending();
  EXPECT_EQ(scope->GridPhase(), -1);
  EXPECT_EQ(RowIn(0, kGrid), Every(15, 16, 239));
}

TEST_F(ScopeTest, BaseLineFollowsBaseOffset) {
  struct Case {
    int offset, base;
  } cases[] = {{0, 135}, {25, 101}, {50, 67}, {75, 34}, {100, 0}};
  for (const auto& c : cases) {
    scope->SetBaseOffset(c.offset);
    if (c.base < 135) {
      EXPECT_EQ(RowIn(c.base, clLime).size(), 250u) << c.offset;
    } else {
      EXPECT_TRUE(ColumnIn(0, clLime).empty());
    }
    // Grid rows stand every 16 rows from the base line both ways.
    for (int y = 0; y < 135; ++y)
      if (y != c.base) {
        EXPECT_EQ(At(0, y) == kGrid, (y - c.base) % 16 == 0) << c.offset << " " << y;
      }
  }
}

// Ten samples of 20 (y = 135 * 20 div 100 = 27): the oldest at x0 = 242,
// reached by a lead-in on the base line from 241 and a stroke up from it;
// the second-newest at x = 250, beyond the last column.
TEST_F(ScopeTest, TraceCoordinates) {
  for (int i = 0; i < 10; ++i) scope->AddValue(20);
  // Grid phase -11: vertical lines at x = 5, 21, ..., 245.
  EXPECT_EQ(RowIn(27, clRed), std::vector<int>({242, 243, 244, 246, 247, 248, 249}));
  EXPECT_EQ(At(245, 27), kRedOnGrid);
  // The stroke from the base line up to the oldest sample, and the pixel
  // where the flat line leaves it.
  std::vector<int> stroke = Every(27, 1, 66);
  for (int gridRow : {35, 51}) stroke.erase(std::find(stroke.begin(), stroke.end(), gridRow));
  EXPECT_EQ(ColumnIn(242, clRed), stroke);
  EXPECT_EQ(At(242, 35), kRedOnGrid);
  EXPECT_EQ(At(242, 51), kRedOnGrid);
  EXPECT_EQ(At(242, 67), kRedOnBase);
  EXPECT_EQ(At(241, 67), kRedOnBase);
  EXPECT_EQ(At(240, 67), clLime);
  EXPECT_EQ(At(242, 68), clBlack);

  // The newest sample is not drawn; the one before it moves to x = 249 and
  // the line towards it shows.
  scope->AddValue(100);
  EXPECT_EQ(RowIn(27, clRed).back(), 249);
  EXPECT_EQ(ColumnIn(249, clRed), std::vector<int>({27}));
  scope->AddValue(0);
  EXPECT_GT(ColumnIn(249, clRed).size(), 20u);
  EXPECT_EQ(ColumnIn(249, clRed).front(), 27);

  // Min on the top edge, Max on the bottom one.
  scope->SetMax(200);  // clears the buffer
  EXPECT_EQ(scope->SampleCount(), 0);
  EXPECT_TRUE(RowIn(27, clRed).empty());
  for (int i = 0; i < 5; ++i) scope->AddValue(0);
  EXPECT_EQ(RowIn(0, clRed), std::vector<int>({247, 248, 249}));
  for (int i = 0; i < 5; ++i) scope->AddValue(200);
  EXPECT_FALSE(RowIn(134, clRed).empty());  // the stroke down towards y = 135
}

TEST_F(ScopeTest, BufferKeepsTheNewestSamples) {
  scope->AddValue(150);
  scope->AddValue(-5);
  EXPECT_EQ(scope->Sample(0), 100);
  EXPECT_EQ(scope->Sample(1), 0);
  scope->SetBufferSize(3);
  EXPECT_EQ(scope->SampleCount(), 0);
  for (int v : {1, 2, 3, 4, 5}) scope->AddValue(v);
  ASSERT_EQ(scope->SampleCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(scope->Sample(i), i + 2);
  // A bound below zero keeps nothing.
  scope->SetBufferSize(-1);
  scope->AddValue(7);
  EXPECT_EQ(scope->SampleCount(), 0);
  // Trimming a long run keeps the last BufferSize + 1 samples in order.
  scope->SetBufferSize(999);
  for (int i = 0; i < 5000; ++i) scope->AddValue(i % 101);
  ASSERT_EQ(scope->SampleCount(), 1000);
  EXPECT_EQ(scope->Sample(0), 4000 % 101);
  EXPECT_EQ(scope->Sample(999), 4999 % 101);
}

TEST_F(ScopeTest, RangeRules) {
  scope->AddValue(5);
  scope->SetMax(0);
  EXPECT_EQ(scope->Max(), 1);
  EXPECT_EQ(scope->SampleCount(), 0);
  scope->SetMax(100);
  scope->AddValue(5);
  scope->SetMin(500);
  EXPECT_EQ(scope->Min(), 99);
  EXPECT_EQ(scope->SampleCount(), 0);
  scope->SetMin(INT_MIN);
  scope->SetMax(INT_MIN);
  EXPECT_EQ(scope->Max(), INT_MIN + 1);
  scope->SetMax(INT_MAX);
  scope->SetMin(INT_MAX);
  EXPECT_EQ(scope->Min(), INT_MAX - 1);
  // The full int range: y = 135 * (v - Min) div (Max - Min) in 64 bits.
  scope->SetMin(INT_MIN);
  for (int i = 0; i < 4; ++i) scope->AddValue(INT_MAX);
  form->PaintPending();
  EXPECT_TRUE(RowIn(0, clRed).empty());
  EXPECT_FALSE(ColumnIn(248, clRed).empty());
}

TEST_F(ScopeTest, PenChangesShowWithTheNextSample) {
  for (int i = 0; i < 10; ++i) scope->AddValue(20);
  TPen blue;
  blue.SetColor(clBlue);
  scope->SetPen(&blue);
  EXPECT_EQ(scope->Pen()->Color(), clBlue);
  EXPECT_EQ(At(245, 27), kRedOnGrid);  // no repaint
  scope->AddValue(20);
  EXPECT_TRUE(RowIn(27, clRed).empty());
  EXPECT_EQ(RowIn(27, clBlue).size(), 8u);  // 241 .. 249 but the grid column 244
}

TEST_F(ScopeTest, FrequencySetsTheStepUpToTheGridSize) {
  scope->SetFrequency(40);
  for (int i = 0; i < 4; ++i) scope->AddValue(20);
  // Step 16: x0 = 266 - 48 = 218; the lead-in from 202 along the base line.
  EXPECT_EQ(At(218, 50), clRed);
  EXPECT_EQ(At(202, 67), kRedOnBase);
  EXPECT_EQ(At(201, 67), clLime);
  // The phase after each frame is -16 - 16 + 16.
  EXPECT_EQ(scope->GridPhase(), -16);
}

// Samples added before the scope was first painted are only buffered; the
// first paint shows them.
TEST_F(ScopeTest, SamplesBeforeTheFirstPaintAreBuffered) {
  auto* hidden = new TScopeProbe(form.get());
  hidden->Pen()->SetColor(clRed);
  for (int i = 0; i < 10; ++i) hidden->AddValue(20);
  EXPECT_EQ(hidden->SampleCount(), 10);
  hidden->SetLeft(280);
  hidden->SetTop(10);
  hidden->SetParent(form.get());
  for (int i = 0; i < 3; ++i) hidden->AddValue(20);  // not painted yet either
  form->PaintPending();
  // Thirteen samples: the oldest at x0 = 239, on a grid column.
  EXPECT_EQ(form->Buffer()->GetPixelColor(280 + 240, 10 + 27), clRed);
  EXPECT_EQ(form->Buffer()->GetPixelColor(280 + 239, 10 + 40), kRedOnGrid);
  EXPECT_EQ(form->Buffer()->GetPixelColor(280 + 238, 10 + 40), clBlack);
}

// Grid sizes below 1 show no grid lines, frequencies below 1 step by one
// pixel, and huge sizes stay cheap: none of them fails or hangs.
TEST_F(ScopeTest, DegenerateSettingsPaintSafely) {
  for (int i = 0; i < 10; ++i) scope->AddValue(20);
  for (int g : {0, -5, INT_MIN}) {
    scope->SetGridSize(g);
    form->PaintPending();
    EXPECT_TRUE(ColumnIn(0, kGrid).empty()) << g;
    EXPECT_TRUE(RowIn(0, kGrid).empty()) << g;
    EXPECT_GE(RowIn(67, clLime).size(), 240u) << g;
    scope->AddValue(20);
    EXPECT_EQ(RowIn(27, clRed).back(), 249) << g;
  }
  scope->SetGridSize(16);
  for (int f : {0, -7, INT_MIN}) {
    scope->SetFrequency(f);
    scope->AddValue(20);
    EXPECT_EQ(At(249, 27), clRed) << f;
    EXPECT_EQ(scope->GridPhase(), -1 - 1) << f;
    scope->Invalidate();
    form->PaintPending();
  }
  // A grid far wider than the control: one line at most, no huge bitmaps.
  scope->SetFrequency(INT_MAX);
  scope->SetGridSize(INT_MAX);
  scope->SetLineWidth(INT_MAX);
  for (int i = 0; i < 5; ++i) scope->AddValue(i * 20);
  form->PaintPending();
  scope->SetLineWidth(-3);
  scope->SetBufferSize(INT_MAX);
  for (int i = 0; i < 5; ++i) scope->AddValue(i * 20);
  scope->SetBounds(kLeft, kTop, 0, 0);
  scope->AddValue(3);
  form->PaintPending();
  scope->SetBounds(kLeft, kTop, 1, 1);
  scope->AddValue(3);
  form->PaintPending();
}

// The frames AddValue reaches by scrolling the previous one are the frames
// drawn whole, pixel for pixel, over long runs: buffers filling and being
// trimmed with their oldest end on screen or off it, the grid wrapping,
// base lines on the edges, on grid rows and between them, steps of 1, 3 and
// the grid size, wide pens and grid lines, pen changes and paints between
// samples.
TEST_F(ScopeTest, ScrolledFramesEqualWholeFrames) {
  auto* whole = Place(new TScopeProbe(form.get()), 280, 10);
  whole->SetIncrementalFrames(false);
  struct Run {
    int width, height, bufferSize, frequency, gridSize, baseOffset, penWidth, lineWidth, samples;
  } runs[] = {
      {120, 60, 999, 1, 16, 50, 1, 1, 600}, {120, 60, 40, 1, 16, 0, 1, 1, 400},
      {120, 60, 30, 3, 7, 100, 1, 1, 400},  {97, 41, 60, 16, 16, 37, 1, 1, 300},
      {120, 60, 50, 2, 9, 75, 3, 1, 400},   {120, 61, 45, 1, 5, 50, 2, 2, 300},
      {64, 50, 20, 5, 12, 13, 1, 3, 200},   {120, 60, 10, 1, 16, 50, 1, 1, 100},
      {120, 60, 35, 2, 16, 50, 6, 1, 300},  {120, 60, 30, 1, 0, 50, 1, 1, 100},
  };
  std::mt19937 rng(7);
  for (const Run& r : runs) {
    SCOPED_TRACE(::testing::Message() << r.width << "x" << r.height << " buffer " << r.bufferSize << " step "
                                      << r.frequency << " grid " << r.gridSize << " base " << r.baseOffset);
    for (TScopeProbe* s : {static_cast<TScopeProbe*>(scope), whole}) {
      s->SetBounds(s->Left(), s->Top(), r.width, r.height);
      s->SetBufferSize(r.bufferSize);
      s->SetFrequency(r.frequency);
      s->SetGridSize(r.gridSize);
      s->SetBaseOffset(r.baseOffset);
      s->SetLineWidth(r.lineWidth);
      s->Pen()->SetWidth(r.penWidth);
      s->Pen()->SetColor(clRed);
    }
    form->PaintPending();
    std::uniform_int_distribution<int> value(-20, 120);
    for (int i = 0; i < r.samples; ++i) {
      const int v = i % 50 < 5 ? 50 : value(rng);  // flat stretches along the base line too
      scope->AddValue(v);
      whole->AddValue(v);
      if (i == r.samples / 2) {
        // A paint between samples, and a pen change after it.
        scope->Invalidate();
        whole->Invalidate();
        form->PaintPending();
        scope->Pen()->SetColor(clAqua);
        whole->Pen()->SetColor(clAqua);
      }
      bool same = true;
      for (int y = 0; y < r.height && same; ++y)
        for (int x = 0; x < r.width && same; ++x)
          same = At(x, y) == form->Buffer()->GetPixelColor(280 + x, 10 + y);
      ASSERT_TRUE(same) << "sample " << i;
    }
  }
}

// --- Stored forms ------------------------------------------------------------------------

TEST(ScopeTable, PublishedInDeclaredOrder) {
  const TClassInfo& info = GetClass("TZyScope");
  std::vector<std::string> names;
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  const std::vector<std::string> expected = {
      "Min",         "Max",        "Pen",         "LineColor",   "LineWidth",      "Frequency", "BufferSize",
      "GridSize",    "BaseOffset", "BaseColor",   "Align",       "Anchors",        "DragKind",  "DragCursor",
      "DragMode",    "Color",      "Constraints", "ParentColor", "ParentShowHint", "PopUpMenu", "ShowHint",
      "Visible",     "OnClick",    "OnDragDrop",  "OnDragOver",  "OnEndDock",      "OnEndDrag", "OnMouseDown",
      "OnMouseMove", "OnMouseUp",  "OnStartDock", "OnStartDrag"};
  const auto first = std::find(names.begin(), names.end(), "Min");
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
}

TEST_F(ScopeTest, StoredValuesLoadAsStored) {
  scope->SetName("Scope1");
  struct Case {
    int min, max;
  } cases[] = {{200, 300}, {100, 101}, {-300, -200}, {INT_MIN, INT_MAX}, {0, 100}};
  for (const auto& c : cases) {
    scope->SetMin(INT_MIN);
    scope->SetMax(INT_MAX);
    scope->SetMin(c.min);
    scope->SetMax(c.max);
    const std::string text = WriteComponentText(form.get());
    std::unique_ptr<TForm> copy(static_cast<TForm*>(ReadComponentText(text, nullptr)));
    auto* back = dynamic_cast<TZyScope*>(copy->FindComponent("Scope1"));
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->Min(), c.min) << text;
    EXPECT_EQ(back->Max(), c.max) << text;
    EXPECT_EQ(WriteComponentText(copy.get()), text);
  }
  scope->Pen()->SetColor(clFuchsia);
  scope->Pen()->SetWidth(2);
  scope->SetLineColor(clNavy);
  scope->SetLineWidth(3);
  scope->SetFrequency(4);
  scope->SetBufferSize(10);
  scope->SetGridSize(-2);
  scope->SetBaseOffset(100);
  scope->SetBaseColor(clTeal);
  const std::string text = WriteComponentText(form.get());
  std::unique_ptr<TForm> copy(static_cast<TForm*>(ReadComponentText(text, nullptr)));
  auto* back = dynamic_cast<TZyScope*>(copy->FindComponent("Scope1"));
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->Pen()->Color(), clFuchsia);
  EXPECT_EQ(back->Pen()->Width(), 2);
  EXPECT_EQ(back->LineColor(), clNavy);
  EXPECT_EQ(back->LineWidth(), 3);
  EXPECT_EQ(back->Frequency(), 4);
  EXPECT_EQ(back->BufferSize(), 10);
  EXPECT_EQ(back->GridSize(), -2);
  EXPECT_EQ(back->BaseOffset(), 100);
  EXPECT_EQ(back->BaseColor(), clTeal);
  EXPECT_EQ(WriteComponentText(copy.get()), text);
}

}  // namespace
}  // namespace zuvovez
