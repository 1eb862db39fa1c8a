// TZyGauge on a headless form: tick layout and colours in both orientations,
// the range and position rules, degenerate steps and margins, and stored
// forms read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/instruments/ZyGauge.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

class GaugeTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 240, 200, clWhite);
    gauge = Place(new TZyGauge(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kLeft + x, kTop + y);
  }
  // One line of the gauge across its length, one character per pixel:
  // 'L' lit, 'd' unlit Low, '.' background black, '?' anything else. A
  // vertical gauge is read down column x, a horizontal one along row x.
  std::string Line(int at) {
    form->PaintPending();
    const bool vertical = gauge->Orientation() == voVertical;
    const int n = vertical ? gauge->Height() : gauge->Width();
    std::string out;
    for (int i = 0; i < n; ++i) {
      const TColor c = vertical ? At(at, i) : At(i, at);
      out += c == gauge->Palette()->High()  ? 'L'
             : c == gauge->Palette()->Low() ? 'd'
             : c == clBlack                 ? '.'
                                            : '?';
    }
    return out;
  }
  // The expected line: `gaps` background pixels, then n ticks of th pixels
  // with sp-pixel gaps, `unlitFirst` of them unlit when the unlit ticks come
  // first; each unlit tick row reads `unlitRow(r)` for its row r.
  static std::string Ticks(int lead, int n, int lit, bool litFirst, int th, int sp, int length,
                           const std::string& unlitRows) {
    std::string out(lead, '.');
    for (int k = 0; k < n; ++k) {
      const bool isLit = litFirst ? k < lit : k >= n - lit;
      for (int r = 0; r < th; ++r) out += isLit ? 'L' : unlitRows[r % unlitRows.size()];
      if (k + 1 < n) out += std::string(sp, '.');
    }
    out += std::string(length - out.size(), '.');
    return out;
  }

  TZyGauge* gauge = nullptr;
};

TEST_F(GaugeTest, Defaults) {
  EXPECT_EQ(gauge->Width(), 26);
  EXPECT_EQ(gauge->Height(), 150);
  EXPECT_EQ(gauge->Color(), clBlack);
  EXPECT_FALSE(gauge->ParentColor());
  EXPECT_TRUE(gauge->ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(gauge->ControlStyle().Contains(csReplicatable));
  EXPECT_EQ(gauge->Min(), 0);
  EXPECT_EQ(gauge->Max(), 100);
  EXPECT_EQ(gauge->Position(), 0);
  EXPECT_EQ(gauge->Orientation(), voVertical);
  EXPECT_EQ(gauge->TickHeight(), 2);
  EXPECT_EQ(gauge->Spacing(), 1);
  EXPECT_EQ(gauge->BorderWidth(), 1);
  EXPECT_FALSE(gauge->SolidFill());
  EXPECT_EQ(gauge->Palette()->Low(), clGreen);
  EXPECT_EQ(gauge->Palette()->High(), clLime);
}

// 26 x 150: 49 ticks of 24 x 2 at x = 1, from y = 2 to y = 147, a step of 3.
// Unlit ticks show the checkerboard from their own top-left corner: column 1
// (the tick's first) is Low in the tick's first row, column 2 in its second.
TEST_F(GaugeTest, VerticalTicksRiseFromTheBottom) {
  struct Case {
    int position, lit;
  } cases[] = {{0, 0}, {50, 24}, {100, 49}, {99, 48}, {1, 0}, {3, 1}};
  for (const Case& c : cases) {
    gauge->SetPosition(c.position);
    EXPECT_EQ(Line(1), Ticks(2, 49, c.lit, false, 2, 1, 150, "d.")) << c.position;
    EXPECT_EQ(Line(2), Ticks(2, 49, c.lit, false, 2, 1, 150, ".d")) << c.position;
    EXPECT_EQ(Line(24), Ticks(2, 49, c.lit, false, 2, 1, 150, ".d")) << c.position;
    EXPECT_EQ(Line(0), std::string(150, '.'));
    EXPECT_EQ(Line(25), std::string(150, '.'));
  }
  // Position 50: unlit ticks at y = 2 .. 74, lit ones at 77 .. 146.
  gauge->SetPosition(50);
  EXPECT_EQ(At(1, 74), clGreen);
  EXPECT_EQ(At(1, 77), clLime);
  EXPECT_EQ(At(24, 147), clLime);
  EXPECT_EQ(At(24, 148), clBlack);
}

// Only the ticks in the part being painted are drawn; what reaches the
// form is the same as the whole picture's part there, to the pixel.
TEST_F(GaugeTest, AGaugeReachingOffTheFormShowsTheSameTicksWhereItIsSeen) {
  gauge->SetPosition(50);
  const std::string whole = Ticks(2, 49, 24, false, 2, 1, 150, "d.");
  gauge->SetTop(kTop - 100);
  form->PaintPending();
  std::string seen;
  for (int y = 90; y < 150; ++y) {
    const TColor c = form->Buffer()->GetPixelColor(kLeft + 1, kTop - 100 + y);
    seen += c == clLime ? 'L' : c == clGreen ? 'd' : c == clBlack ? '.' : '?';
  }
  EXPECT_EQ(seen, whole.substr(90));
}

TEST_F(GaugeTest, HorizontalTicksGrowFromTheLeft) {
  gauge->SetOrientation(voHorizontal);
  EXPECT_EQ(gauge->Width(), 150);
  EXPECT_EQ(gauge->Height(), 26);
  EXPECT_EQ(gauge->Left(), kLeft);
  gauge->SetPosition(50);
  EXPECT_EQ(Line(1), Ticks(2, 49, 24, true, 2, 1, 150, "d."));
  EXPECT_EQ(Line(2), Ticks(2, 49, 24, true, 2, 1, 150, ".d"));
  EXPECT_EQ(Line(0), std::string(150, '.'));
  // Back to vertical swaps the size again.
  gauge->SetOrientation(voVertical);
  EXPECT_EQ(gauge->Width(), 26);
  EXPECT_EQ(gauge->Height(), 150);
}

TEST_F(GaugeTest, UnlitFillAndTickSizes) {
  gauge->SetPosition(50);
  // Ticks one pixel high are plain Low; so are all ticks with SolidFill.
  gauge->SetTickHeight(1);
  EXPECT_EQ(Line(2), Ticks(1, 74, 37, false, 1, 1, 150, "d"));
  gauge->SetTickHeight(2);
  gauge->SetSolidFill(true);
  EXPECT_EQ(Line(2), Ticks(2, 49, 24, false, 2, 1, 150, "d"));
  // Border 5 leaves an area of 16 x 140; step 5 gives 28 ticks of 16 x 3 at
  // x = 5, centred from y = (150 - 138) div 2 = 6.
  gauge->SetSolidFill(false);
  gauge->SetTickHeight(3);
  gauge->SetSpacing(2);
  gauge->SetBorderWidth(5);
  EXPECT_EQ(Line(5), Ticks(6, 28, 14, false, 3, 2, 150, "d.d"));
  EXPECT_EQ(Line(4), std::string(150, '.'));
  EXPECT_EQ(Line(21), std::string(150, '.'));
  // TickHeight 0 or below is ignored.
  gauge->SetTickHeight(0);
  gauge->SetTickHeight(-4);
  EXPECT_EQ(gauge->TickHeight(), 3);
  // The palette's colours follow at once.
  gauge->Palette()->SetHigh(clRed);
  EXPECT_EQ(At(5, 149 - 6 - 2), clRed);
}

TEST_F(GaugeTest, RangeAndPositionRules) {
  int changes = 0;
  gauge->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, gauge);
    ++changes;
  };
  gauge->SetPosition(150);
  EXPECT_EQ(gauge->Position(), 100);
  EXPECT_EQ(changes, 1);
  gauge->SetPosition(100);
  EXPECT_EQ(changes, 1);
  // A value clamped to the stored position still counts as a change: the
  // comparison is made before clamping.
  gauge->SetPosition(130);
  EXPECT_EQ(changes, 2);
  gauge->SetPosition(50);
  EXPECT_EQ(changes, 3);
  gauge->SetMax(30);
  EXPECT_EQ(gauge->Position(), 30);
  EXPECT_EQ(changes, 3);
  gauge->SetMin(40);  // not below Max
  EXPECT_EQ(gauge->Min(), 0);
  gauge->SetMax(0);
  EXPECT_EQ(gauge->Max(), 30);
  gauge->SetMin(20);
  gauge->SetPosition(0);
  EXPECT_EQ(gauge->Position(), 20);
  gauge->SetMin(25);
  EXPECT_EQ(gauge->Position(), 25);
  EXPECT_EQ(changes, 4);
  // The percentage of a span beyond the int range is worked out in 64 bits.
  gauge->SetMin(INT_MIN);
  gauge->SetMax(INT_MAX);
  gauge->SetPosition(INT_MAX);
  EXPECT_EQ(Line(1), Ticks(2, 49, 49, false, 2, 1, 150, "d."));
  gauge->SetPosition(0);
  EXPECT_EQ(Line(1), Ticks(2, 49, 24, false, 2, 1, 150, "d."));
}

// A step of zero or less, margins that leave no room, and sizes of zero show
// only the background, and quickly.
TEST_F(GaugeTest, DegenerateStepsAndMarginsShowTheBackground) {
  gauge->SetPosition(60);
  struct Case {
    int tickHeight, spacing, border, width, height;
  } cases[] = {
      {2, -2, 1, 26, 150}, {2, -3, 1, 26, 150},      {1, INT_MIN, 1, 26, 150}, {INT_MAX, INT_MAX, 1, 26, 150},
      {2, 1, 75, 26, 150}, {2, 1, INT_MAX, 26, 150}, {2, 1, INT_MIN, 26, 150}, {2, 1, 1, 0, 0},
      {2, 1, -5, 26, 150}};
  for (const Case& c : cases) {
    gauge->SetTickHeight(c.tickHeight);
    gauge->SetSpacing(c.spacing);
    gauge->SetBorderWidth(c.border);
    gauge->SetBounds(kLeft, kTop, c.width, c.height);
    form->PaintPending();
    const TRect r = Bounds(kLeft, kTop, c.width, c.height);
    const int lit = testing::CountColor(*form->Buffer()->Canvas(), r, clLime);
    if (c.border < 0) {
      // A negative margin widens the area beyond the control: more ticks,
      // clipped at the edges, but still ticks.
      EXPECT_GT(lit, 0);
    } else {
      EXPECT_EQ(lit, 0) << c.tickHeight << " " << c.spacing << " " << c.border;
      EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), r, clBlack), c.width * c.height);
    }
  }
}

// --- Stored forms ------------------------------------------------------------------------

TEST(GaugeTable, PublishedInDeclaredOrder) {
  const TClassInfo& info = GetClass("TZyGauge");
  std::vector<std::string> names;
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  const std::vector<std::string> expected = {
      "Max",         "Min",         "Position",   "Palette",     "Orientation",    "TickHeight",  "Spacing",
      "BorderWidth", "SolidFill",   "OnChange",   "Align",       "Anchors",        "Constraints", "Color",
      "DragCursor",  "DragKind",    "DragMode",   "ParentColor", "ParentShowHint", "PopupMenu",   "ShowHint",
      "Visible",     "OnClick",     "OnDblClick", "OnDragDrop",  "OnDragOver",     "OnEndDock",   "OnEndDrag",
      "OnMouseDown", "OnMouseMove", "OnMouseUp",  "OnStartDock", "OnStartDrag"};
  const auto first = std::find(names.begin(), names.end(), "Max");
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
}

class GaugeStreamTest : public GaugeTest {
 protected:
  TZyGauge* RoundTrip() {
    gauge->SetName("Gauge1");
    text = WriteComponentText(form.get());
    copy.reset(static_cast<TForm*>(ReadComponentText(text, nullptr)));
    return dynamic_cast<TZyGauge*>(copy->FindComponent("Gauge1"));
  }
  std::string text;
  std::unique_ptr<TForm> copy;
};

// Max is read before Min: ranges wholly below 0 or wholly above 100 load as
// they were stored, and so does the position inside them.
TEST_F(GaugeStreamTest, StoredRangesLoadAsStored) {
  struct Case {
    int min, max, position;
  } cases[] = {{-100, -50, -70}, {200, 300, 250}, {100, 101, 101}, {INT_MIN, INT_MAX, 5}, {0, 100, 40}};
  for (const Case& c : cases) {
    gauge->SetMin(INT_MIN);
    gauge->SetMax(INT_MAX);
    gauge->SetMin(c.min);
    gauge->SetMax(c.max);
    gauge->SetPosition(c.position);
    TZyGauge* back = RoundTrip();
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->Min(), c.min) << text;
    EXPECT_EQ(back->Max(), c.max) << text;
    EXPECT_EQ(back->Position(), c.position) << text;
    EXPECT_EQ(WriteComponentText(copy.get()), text);
  }
}

TEST_F(GaugeStreamTest, OtherPropertiesRoundTrip) {
  const std::string defaults = WriteComponentText(form.get());
  for (const char* name : {"Max", "Min", "Position", "Palette", "Orientation", "TickHeight", "Spacing",
                           "BorderWidth", "SolidFill", "ParentColor"})
    EXPECT_EQ(defaults.find(name), std::string::npos) << name << " in\n" << defaults;
  gauge->SetOrientation(voHorizontal);
  gauge->SetTickHeight(4);
  gauge->SetSpacing(-1);
  gauge->SetBorderWidth(0);
  gauge->SetSolidFill(true);
  gauge->Palette()->SetLow(clNavy);
  gauge->Palette()->SetHigh(clYellow);
  TZyGauge* back = RoundTrip();
  ASSERT_NE(back, nullptr) << text;
  // A stored orientation keeps the stored size.
  EXPECT_EQ(back->Orientation(), voHorizontal);
  EXPECT_EQ(back->Width(), 150);
  EXPECT_EQ(back->Height(), 26);
  EXPECT_EQ(back->TickHeight(), 4);
  EXPECT_EQ(back->Spacing(), -1);
  EXPECT_EQ(back->BorderWidth(), 0);
  EXPECT_TRUE(back->SolidFill());
  EXPECT_EQ(back->Palette()->Low(), clNavy);
  EXPECT_EQ(back->Palette()->High(), clYellow);
  EXPECT_EQ(WriteComponentText(copy.get()), text);
}

}  // namespace
}  // namespace zuvovez
