// TZyMeter on a headless form: the tick arc, its zones and tick lengths, the
// labels, the snapping needle, the setter and repaint rules, degenerate
// sizes and counts, and stored forms read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/instruments/ZyMeter.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;  // where the meter lies on the form
constexpr int kTop = 10;

// The centres of the eleven labels of a default-sized meter with TextSteps
// 10: radius 119 around (112, 140) at 30, 42, ..., 150 degrees. Label 0 lies
// at (8.94, 80.5) and rounds to (9, 80) with halves to even.
const TPoint kLabelCentres[11] = {{9, 80},   {24, 60},  {42, 44},  {64, 31},  {87, 24}, {112, 21},
                                  {137, 24}, {160, 31}, {182, 44}, {200, 60}, {215, 80}};

class MeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 260, 150);
    form->SetColor(clWhite);
    meter = new TZyMeter(form.get());
    meter->SetParent(form.get());
    meter->SetLeft(kLeft);
    meter->SetTop(kTop);
    form->Show();
    form->PaintPending();
  }
  void TearDown() override {
    form.reset();
    ResetApplication();
  }
  // A pixel of the meter, in its client coordinates, as painted now.
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kLeft + x, kTop + y);
  }
  int Count(TColor c) {
    form->PaintPending();
    return testing::CountColor(*form->Buffer()->Canvas(),
                               Bounds(kLeft, kTop, meter->Width(), meter->Height()), c);
  }
  // The meter's pixels, for comparing two states.
  std::vector<TColor> Pixels() {
    form->PaintPending();
    std::vector<TColor> out;
    for (int y = 0; y < meter->Height(); ++y)
      for (int x = 0; x < meter->Width(); ++x)
        out.push_back(form->Buffer()->GetPixelColor(kLeft + x, kTop + y));
    return out;
  }
  // True when text, drawn in the meter's font on an opaque cell of the
  // meter's Color, is what the meter shows with its box centred on c.
  bool LabelAt(const std::string& text, TPoint c) {
    form->PaintPending();
    TBitmap ref;
    TCanvas* canvas = ref.Canvas();
    canvas->SetFont(meter->Font());
    const int w = canvas->TextWidth(text), h = canvas->TextHeight(text);
    ref.SetWidth(w);
    ref.SetHeight(h);
    canvas->Brush()->SetColor(meter->Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(TRect(0, 0, w, h));
    canvas->TextOut(0, 0, text);
    const int left = c.X - w / 2, top = c.Y - h / 2;
    int ink = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const TColor want = canvas->Pixel(x, y);
        if (form->Buffer()->GetPixelColor(kLeft + left + x, kTop + top + y) != want) return false;
        ink += want == meter->Font()->Color();
      }
    return ink > 0;
  }
  // Marks a background pixel of the meter on the form buffer; a repaint
  // paints over it.
  void Mark() {
    form->PaintPending();
    form->Buffer()->Canvas()->SetPixel(kLeft, kTop, clFuchsia);
  }
  bool Repainted() { return form->Buffer()->GetPixelColor(kLeft, kTop) != clFuchsia; }

  THeadlessWindowSystem* ws = nullptr;
  std::unique_ptr<TForm> form;
  TZyMeter* meter = nullptr;
};

TEST_F(MeterTest, ConstructionDefaults) {
  EXPECT_EQ(meter->Width(), 225);
  EXPECT_EQ(meter->Height(), 115);
  EXPECT_EQ(meter->Color(), clBlack);
  EXPECT_FALSE(meter->ParentColor());
  EXPECT_TRUE(meter->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(meter->Font()->Name(), "Arial");
  EXPECT_EQ(meter->Font()->Size(), 8);
  EXPECT_EQ(meter->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(meter->Font()->Color(), clSilver);
  EXPECT_EQ(meter->MinValue(), 0);
  EXPECT_EQ(meter->MaxValue(), 100);
  EXPECT_EQ(meter->Position(), 0);
  EXPECT_EQ(meter->TicksLow(), 30);
  EXPECT_EQ(meter->TicksMedium(), 20);
  EXPECT_EQ(meter->TicksHigh(), 10);
  EXPECT_EQ(meter->ColorLow(), clGreen);
  EXPECT_EQ(meter->ColorMedium(), clYellow);
  EXPECT_EQ(meter->ColorHigh(), clRed);
  EXPECT_EQ(meter->EnlargeTicks(), 5);
  EXPECT_EQ(meter->TickHeightMin(), 5);
  EXPECT_EQ(meter->TickHeightMax(), 8);
  EXPECT_EQ(meter->TextSteps(), 10);
  EXPECT_EQ(meter->NeedleColor(), clSilver);
  EXPECT_EQ(meter->NeedleWidth(), 1);
}

// Centre (112, 140), radius 99: tick 30 stands at 90 degrees, the long line
// from (112, 41) towards (112, 33), end point left out.
TEST_F(MeterTest, TickThirtyIsTheLongGreenLineAtTheTop) {
  meter->SetPosition(20);  // the needle on tick 12, out of the way
  for (int y = 34; y <= 41; ++y) EXPECT_EQ(At(112, y), clGreen) << y;
  EXPECT_EQ(At(112, 33), clBlack);
  EXPECT_EQ(At(112, 42), clBlack);

  // With six short ticks between the long ones, tick 30 is short: 5 pixels.
  meter->SetEnlargeTicks(6);
  for (int y = 37; y <= 41; ++y) EXPECT_EQ(At(112, y), clGreen) << y;
  EXPECT_EQ(At(112, 36), clBlack);
  // With none between them, every tick is long.
  meter->SetEnlargeTicks(0);
  meter->SetEnlargeTicks(0);
  EXPECT_EQ(At(112, 34), clGreen);
}

// The inner end of each tick (on radius 99) in the colour of its zone: ticks
// 0 to 30 low, 31 to 50 medium, 51 to 60 high. Tick 0's end (26.26, 90.5)
// rounds to (26, 90) with halves to even.
TEST_F(MeterTest, TicksTakeTheirZoneColours) {
  meter->SetPosition(20);
  struct Tick {
    int i;
    TPoint inner, outer;  // outer end: drawn up to, not including
    TColor color;
  };
  const std::vector<Tick> ticks = {{0, {26, 90}, {19, 86}, clGreen},     {1, {28, 88}, {24, 85}, clGreen},
                                   {30, {112, 41}, {112, 33}, clGreen},  {31, {115, 41}, {116, 36}, clYellow},
                                   {50, {176, 64}, {179, 60}, clYellow}, {51, {178, 66}, {182, 63}, clRed},
                                   {60, {198, 90}, {205, 86}, clRed}};
  for (const Tick& t : ticks) {
    EXPECT_EQ(At(t.inner.X, t.inner.Y), t.color) << "tick " << t.i;
    EXPECT_NE(At(t.outer.X, t.outer.Y), t.color) << "tick " << t.i;
  }
  // Moving the zone limits recolours ticks 30 and 31, also when the setter
  // writes the value already there.
  meter->SetTicksLow(29);
  meter->SetTicksMedium(21);
  EXPECT_EQ(At(112, 41), clYellow);
  meter->SetScaleColor(2, clAqua);
  EXPECT_EQ(At(112, 41), clAqua);
  EXPECT_EQ(At(115, 41), clAqua);
  meter->SetColorLow(clBlue);
  meter->SetColorHigh(clFuchsia);
  EXPECT_EQ(At(26, 90), clBlue);
  EXPECT_EQ(At(198, 90), clFuchsia);
}

TEST_F(MeterTest, LabelsStandOutsideTheArc) {
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(LabelAt(IntToStr(i * 10), kLabelCentres[i])) << i;

  // 0 .. 25 in ten steps: 2.5, 7.5, ... round to the even neighbour.
  meter->SetMaxValue(25);
  const char* const texts[] = {"0", "2", "5", "8", "10", "12", "15", "18", "20", "22", "25"};
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(LabelAt(texts[i], kLabelCentres[i])) << texts[i];

  // Negative values carry their sign; "0" stands straight above the centre.
  meter->SetMinValue(-50);
  meter->SetMaxValue(50);
  EXPECT_TRUE(LabelAt("-50", kLabelCentres[0]));
  EXPECT_TRUE(LabelAt("0", kLabelCentres[5]));
  EXPECT_TRUE(LabelAt("50", kLabelCentres[10]));
}

TEST_F(MeterTest, LabelCellsAreOpaqueOverTheTicks) {
  // Short ticks of 30 pixels reach radius 129, through the labels at 119.
  meter->SetTickHeightMin(30);
  meter->SetPosition(20);
  EXPECT_TRUE(LabelAt("50", kLabelCentres[5]));
  EXPECT_TRUE(LabelAt("60", kLabelCentres[6]));
  // Beyond the cells the ticks still show: tick 31 (92 degrees) reaches
  // radius 129 at (117, 11); long tick 30 ends at radius 107.
  EXPECT_EQ(At(117, 12), clYellow);
  EXPECT_EQ(At(112, 12), clBlack);
}

// The needle from the centre (112, 140), outside the control, to the outer
// end of a short tick; the end point is left out.
TEST_F(MeterTest, NeedlePointsAtTheNearestTick) {
  meter->SetNeedleColor(clWhite);
  meter->SetPosition(50);
  for (int y = 37; y < 115; ++y) EXPECT_EQ(At(112, y), clWhite) << y;
  EXPECT_EQ(At(112, 36), clGreen);  // tick 30 beyond the needle's tip

  // Position 0: towards (22, 88), over tick 0.
  meter->SetPosition(0);
  EXPECT_EQ(At(112, 114), clBlack);
  EXPECT_NE(At(22, 88), clWhite);
  EXPECT_EQ(At(23, 88) == clWhite || At(23, 89) == clWhite, true);
  // The line is x-major: one pixel per column, until it leaves the bottom
  // edge near x = 68.
  form->PaintPending();
  for (int x = 0; x < 112; ++x) {
    const int n = testing::CountColor(*form->Buffer()->Canvas(), Bounds(kLeft + x, kTop, 1, 115), clWhite);
    if (x >= 23 && x <= 67) {
      EXPECT_EQ(n, 1) << x;
    } else if (x <= 22 || x >= 70) {
      EXPECT_EQ(n, 0) << x;
    }
  }

  // 0.6 and 1.2 ticks both snap to tick 1; 1.8 to tick 2.
  meter->SetPosition(1);
  const std::vector<TColor> one = Pixels();
  meter->SetPosition(2);
  EXPECT_EQ(Pixels(), one);
  meter->SetPosition(3);
  EXPECT_NE(Pixels(), one);

  // The needle is drawn last, over ticks and labels, in its own width.
  meter->SetPosition(50);
  meter->SetTickHeightMin(40);
  meter->SetNeedleWidth(3);
  EXPECT_EQ(At(112, 21), clWhite);
  EXPECT_EQ(At(111, 60), clWhite);
  EXPECT_EQ(At(113, 60), clWhite);
}

TEST_F(MeterTest, CentredRangeStandsStraightUp) {
  meter->SetNeedleColor(clWhite);
  meter->SetMinValue(-50);
  meter->SetMaxValue(50);
  meter->SetPosition(0);
  EXPECT_EQ(At(112, 37), clWhite);
  EXPECT_EQ(At(112, 100), clWhite);
}

TEST_F(MeterTest, BoundsAndPositionRules) {
  meter->SetPosition(150);
  EXPECT_EQ(meter->Position(), 100);
  meter->SetPosition(-5);
  EXPECT_EQ(meter->Position(), 0);

  for (int v : {100, 101, 0}) {
    meter->SetMinValue(v);
    EXPECT_EQ(meter->MinValue(), 0) << v;
  }
  for (int v : {0, -1, 100}) {
    meter->SetMaxValue(v);
    EXPECT_EQ(meter->MaxValue(), 100) << v;
  }
  meter->SetMinValue(99);
  EXPECT_EQ(meter->MinValue(), 99);
  meter->SetMaxValue(99);
  EXPECT_EQ(meter->MaxValue(), 100);
  meter->SetMinValue(0);

  // Raising MinValue leaves Position below it: k = Round(-20 / 80 * 60) = -15
  // ticks, 0 degrees, the needle along the horizontal through the centre,
  // wholly below the control.
  meter->SetNeedleColor(clWhite);
  meter->SetPosition(50);
  EXPECT_GT(Count(clWhite), 0);
  meter->SetPosition(0);
  meter->SetMinValue(20);
  EXPECT_EQ(meter->Position(), 0);
  EXPECT_EQ(Count(clWhite), 0);
  EXPECT_TRUE(LabelAt("20", kLabelCentres[0]));
  // Setting Position again clamps it.
  meter->SetPosition(0);
  EXPECT_EQ(meter->Position(), 20);
  EXPECT_EQ(At(23, 88) == clWhite || At(23, 89) == clWhite, true);
}

// Which setters repaint when handed the value they already have.
TEST_F(MeterTest, UnchangedValuesRepaintOnlyForTicksAndColours) {
  struct Case {
    const char* name;
    std::function<void(TZyMeter&)> same;
    bool repaints;
  };
  const std::vector<Case> cases = {
      {"TicksLow", [](TZyMeter& m) { m.SetTicksLow(30); }, true},
      {"TicksMedium", [](TZyMeter& m) { m.SetScaleTicks(2, 20); }, true},
      {"TicksHigh", [](TZyMeter& m) { m.SetTicksHigh(10); }, true},
      {"ColorLow", [](TZyMeter& m) { m.SetScaleColor(1, clGreen); }, true},
      {"ColorMedium", [](TZyMeter& m) { m.SetColorMedium(clYellow); }, true},
      {"ColorHigh", [](TZyMeter& m) { m.SetColorHigh(clRed); }, true},
      {"Position", [](TZyMeter& m) { m.SetPosition(0); }, false},
      {"Position clamped to its value", [](TZyMeter& m) { m.SetPosition(-10); }, false},
      {"MinValue", [](TZyMeter& m) { m.SetMinValue(0); }, false},
      {"MaxValue", [](TZyMeter& m) { m.SetMaxValue(100); }, false},
      {"EnlargeTicks", [](TZyMeter& m) { m.SetEnlargeTicks(5); }, false},
      {"TickHeightMin", [](TZyMeter& m) { m.SetTickHeightMin(5); }, false},
      {"TickHeightMax", [](TZyMeter& m) { m.SetTickHeightMax(8); }, false},
      {"TextSteps", [](TZyMeter& m) { m.SetTextSteps(10); }, false},
      {"NeedleColor", [](TZyMeter& m) { m.SetNeedleColor(clSilver); }, false},
      {"NeedleWidth", [](TZyMeter& m) { m.SetNeedleWidth(1); }, false},
      {"index outside 1 .. 3",
       [](TZyMeter& m) {
         m.SetScaleTicks(4, 1);
         m.SetScaleColor(0, clRed);
       },
       false},
  };
  for (const Case& c : cases) {
    Mark();
    c.same(*meter);
    EXPECT_EQ(Repainted(), c.repaints) << c.name;
    EXPECT_FALSE(form->HasPendingPaint()) << c.name;
  }
  EXPECT_EQ(meter->GetScaleTicks(4), 0);
  EXPECT_EQ(meter->TicksLow(), 30);
  // A changed value repaints at once.
  Mark();
  meter->SetPosition(10);
  EXPECT_TRUE(Repainted());
  EXPECT_FALSE(form->HasPendingPaint());
}

// A meter narrower than its height plus 25 takes its radius from the width:
// at 100 x 115, CX = 50 and R = 50 - 8 - 5 = 37.
TEST_F(MeterTest, NarrowMeterTakesItsRadiusFromTheWidth) {
  meter->SetWidth(100);
  meter->SetPosition(100);
  // Tick 30 from (50, 140 - 37) up to, not including, (50, 140 - 45).
  for (int y = 96; y <= 103; ++y) EXPECT_EQ(At(50, y), clGreen) << y;
  EXPECT_EQ(At(50, 95), clBlack);
  EXPECT_EQ(At(50, 104), clBlack);
}

TEST_F(MeterTest, DegenerateCountsAndSizesPaintSafely) {
  meter->SetNeedleColor(clWhite);
  meter->SetPosition(25);
  // No tick intervals: no scale; the needle, with no tick to snap to, shows
  // Position itself (25 % of the span: 60 degrees).
  meter->SetTicksLow(0);
  meter->SetTicksMedium(0);
  meter->SetTicksHigh(0);
  EXPECT_EQ(Count(clGreen) + Count(clYellow) + Count(clRed), 0);
  // Tip at P(60, 104) = (60, 50), left out; the pixel before it is drawn.
  EXPECT_NE(At(60, 50), clWhite);
  EXPECT_EQ(At(61, 52) == clWhite || At(61, 51) == clWhite, true);
  EXPECT_TRUE(LabelAt("50", kLabelCentres[5]));

  // A negative total draws no ticks either.
  meter->SetTicksLow(-70);
  EXPECT_EQ(Count(clGreen) + Count(clYellow) + Count(clRed), 0);

  // No label intervals, or fewer than none: no labels.
  for (int steps : {0, -3}) {
    meter->SetTextSteps(steps);
    EXPECT_EQ(Count(clSilver), 0) << steps;
  }

  // A radius of zero (26 wide: 13 - 8 - 5) or below leaves only the
  // background.
  meter->SetTicksLow(30);
  meter->SetTextSteps(10);
  for (int width : {26, 1, 0}) {
    meter->SetWidth(width);
    EXPECT_EQ(Count(clBlack), width * meter->Height()) << width;
  }
  meter->SetWidth(225);
  meter->SetTickHeightMax(200);
  EXPECT_EQ(Count(clBlack), 225 * 115);
  meter->SetTickHeightMax(8);
  EXPECT_GT(Count(clGreen), 0);
}

// Counts at the end of the int range: a paint draws at most one tick and
// one label per half pixel of arc, so its cost follows the pixels. Each
// drawing operation is counted, and a paint that goes beyond a bound set by
// the control's size is stopped (it used to run 6 billion ticks).
TEST_F(MeterTest, HugeCountsPaintInTimeBoundedByThePixels) {
  const std::int64_t bound = 40 * (std::int64_t{meter->Width()} + meter->Height());
  std::int64_t drawn = 0;
  meter->BitmapCanvas()->OnDraw = [&](const TRect&) {
    if (++drawn > bound) throw std::runtime_error("the paint does not stop");
  };
  struct Case {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      {"TicksLow", [&] { meter->SetTicksLow(INT_MAX); }},
      {"all three zones",
       [&] {
         meter->SetTicksMedium(INT_MAX);
         meter->SetTicksHigh(INT_MAX);
       }},
      {"TextSteps", [&] { meter->SetTextSteps(INT_MAX); }},
      {"EnlargeTicks", [&] { meter->SetEnlargeTicks(INT_MAX); }},
      {"EnlargeTicks below zero", [&] { meter->SetEnlargeTicks(-5); }},
      {"TickHeightMax at INT_MIN", [&] { meter->SetTickHeightMax(INT_MIN); }},
      {"TickHeightMin at INT_MAX", [&] { meter->SetTickHeightMin(INT_MAX); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    drawn = 0;
    ASSERT_NO_THROW(form->Repaint());
  }
  // A dense scale still shows as an arc in each zone's colour, with its labels.
  meter->SetTickHeightMin(5);
  meter->SetTickHeightMax(8);
  meter->SetEnlargeTicks(5);
  meter->SetTicksLow(1000000);
  meter->SetTicksMedium(1000000);
  meter->SetTicksHigh(1000000);
  meter->SetTextSteps(10);
  EXPECT_GT(Count(clGreen), 100);
  EXPECT_GT(Count(clYellow), 100);
  EXPECT_GT(Count(clRed), 100);
  EXPECT_TRUE(LabelAt("50", kLabelCentres[5]));
  meter->BitmapCanvas()->OnDraw = nullptr;
}

// A span wider than the int range: label values are summed in 64 bits.
TEST_F(MeterTest, FullIntegerRangeLabelsItsMiddle) {
  meter->SetMinValue(INT_MIN);
  meter->SetMaxValue(INT_MAX);
  meter->SetPosition(INT_MAX);
  meter->SetTextSteps(2);
  EXPECT_EQ(meter->Position(), INT_MAX);
  // INT_MIN + Round(4294967295 / 2): 2147483647.5 goes to the even
  // 2147483648, so the middle label reads "0".
  EXPECT_TRUE(LabelAt("0", kLabelCentres[5]));
}

// A Position far below a raised MinValue and a tick total far below zero:
// k = Round(-(2^32 - 2) * n) lies beyond 64 bits, yet the needle angle
// 30 - (2^32 - 2) * 120 degrees is well defined and comes round to 150,
// where the needle stands at MaxValue.
TEST_F(MeterTest, NeedleBeyondSixtyFourBitTicksStillPointsTrue) {
  meter->SetNeedleColor(clWhite);
  meter->SetMinValue(INT_MIN);
  meter->SetPosition(INT_MIN);
  meter->SetMaxValue(INT_MAX);
  meter->SetMinValue(INT_MAX - 1);
  ASSERT_EQ(meter->Position(), INT_MIN);
  for (int i = 1; i <= 3; ++i) meter->SetScaleTicks(i, INT_MIN);
  const std::vector<TColor> far = Pixels();
  EXPECT_GT(std::count(far.begin(), far.end(), clWhite), 0);
  meter->SetPosition(INT_MAX);
  EXPECT_EQ(Pixels(), far);
}

TEST_F(MeterTest, ClickHandlerMayDeleteTheMeter) {
  int clicks = 0;
  meter->OnClick = [&](TObject* sender) {
    ++clicks;
    delete static_cast<TZyMeter*>(sender);
  };
  ws->Click({100 + kLeft + 50, 100 + kTop + 50});
  Application()->ProcessMessages();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ControlCount(), 0);
  meter = nullptr;
  form->PaintPending();
  EXPECT_EQ(form->Buffer()->GetPixelColor(kLeft + 50, kTop + 50), clWhite);
}

// --- Stored forms ------------------------------------------------------------------------

// The loading protocol the form reader follows: csLoading while the setters
// run in file order, then Loaded.
TEST_F(MeterTest, LoadedAppliesTheStoredBounds) {
  struct Case {
    int min, max, position;
  };
  for (const Case& c : {Case{200, 300, 250}, Case{-300, -200, -250}, Case{100, 200, 100}, Case{-5, 5, 0}}) {
    SCOPED_TRACE(c.position);
    SetUp();
    meter->SetLoadingState(true);
    meter->SetMinValue(c.min);
    meter->SetMaxValue(c.max);
    meter->SetPosition(c.position);
    meter->Loaded();
    meter->SetLoadingState(false);
    EXPECT_EQ(meter->MinValue(), c.min);
    EXPECT_EQ(meter->MaxValue(), c.max);
    EXPECT_EQ(meter->Position(), c.position);
  }
  // A stored pair that is not a range keeps what the setters accepted.
  SetUp();
  meter->SetLoadingState(true);
  meter->SetMinValue(50);
  meter->SetMaxValue(-50);
  meter->Loaded();
  meter->SetLoadingState(false);
  EXPECT_EQ(meter->MinValue(), 50);
  EXPECT_EQ(meter->MaxValue(), 100);
}

// Form files need the framework's control properties (Align, Color, ...);
// until those tables are registered the round trips cannot run.
bool ControlTablesRegistered() {
  return FindClass("TGraphicControl") && FindClass("TControl");
}

TEST(MeterTable, PublishedInDeclaredOrder) {
  if (!ControlTablesRegistered()) GTEST_SKIP() << "TGraphicControl has no property table yet";
  const TClassInfo& info = GetClass("TZyMeter");
  std::vector<std::string> names;
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  // Hint is published by every control already and keeps its place there;
  // the rest follow in declared order.
  EXPECT_NE(std::find(names.begin(), names.end(), "Hint"), names.end());
  const std::vector<std::string> expected = {
      "MinValue",       "MaxValue",    "Position",    "TicksLow",     "TicksMedium",   "TicksHigh",
      "ColorLow",       "ColorMedium", "ColorHigh",   "EnlargeTicks", "TickHeightMin", "TickHeightMax",
      "TextSteps",      "NeedleColor", "NeedleWidth", "Align",        "Anchors",       "Constraints",
      "Color",          "DragCursor",  "DragKind",    "DragMode",     "Font",          "ParentColor",
      "ParentShowHint", "PopupMenu",   "ParentFont",  "ShowHint",     "Visible",       "OnClick",
      "OnDblClick",     "OnDragDrop",  "OnDragOver",  "OnEndDock",    "OnEndDrag",     "OnMouseDown",
      "OnMouseMove",    "OnMouseUp",   "OnStartDock", "OnStartDrag"};
  const auto first = std::find(names.begin(), names.end(), "MinValue");
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
  EXPECT_EQ(info.FindProperty("TicksMedium")->Index, 2);
  EXPECT_EQ(info.FindProperty("ColorHigh")->Index, 3);
}

class MeterStreamTest : public MeterTest {
 protected:
  void SetUp() override {
    if (!ControlTablesRegistered()) GTEST_SKIP() << "TGraphicControl has no property table yet";
    MeterTest::SetUp();
    meter->SetName("Meter1");
  }
  // Writes the form, reads it back into a new form and returns the meter.
  TZyMeter* RoundTrip() {
    text = WriteComponentText(form.get());
    copy.reset(static_cast<TForm*>(ReadComponentText(text, nullptr)));
    return dynamic_cast<TZyMeter*>(copy->FindComponent("Meter1"));
  }
  std::string text;
  std::unique_ptr<TForm> copy;
};

TEST_F(MeterStreamTest, MinValueBeforeMaxValueLoadsAsStored) {
  struct Case {
    int min, max, position;
  };
  for (const Case& c : {Case{200, 300, 250}, Case{-300, -200, -250}, Case{100, 200, 150}, Case{0, 50, 40},
                        Case{INT_MIN, INT_MAX, 7}}) {
    SCOPED_TRACE(c.min);
    meter->SetMinValue(INT_MIN);
    meter->SetMaxValue(INT_MAX);
    meter->SetMinValue(c.min);
    meter->SetMaxValue(c.max);
    meter->SetPosition(c.position);
    TZyMeter* back = RoundTrip();
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->MinValue(), c.min);
    EXPECT_EQ(back->MaxValue(), c.max);
    EXPECT_EQ(back->Position(), c.position);
    EXPECT_EQ(WriteComponentText(copy.get()), text);
  }
}

TEST_F(MeterStreamTest, DefaultsAreNotWrittenAndChangesRoundTrip) {
  const std::string defaults = WriteComponentText(form.get());
  for (const char* name : {"MinValue", "MaxValue", "Position", "Ticks", "ColorLow", "ColorMedium",
                           "ColorHigh", "EnlargeTicks", "TickHeight", "TextSteps", "Needle", "ParentColor"})
    EXPECT_EQ(defaults.find(name), std::string::npos) << name << " in\n" << defaults;

  meter->SetPosition(42);
  meter->SetTicksLow(12);
  meter->SetTicksMedium(0);
  meter->SetTicksHigh(-3);
  meter->SetColorLow(clNavy);
  meter->SetColorMedium(clTeal);
  meter->SetColorHigh(clMaroon);
  meter->SetEnlargeTicks(3);
  meter->SetTickHeightMin(2);
  meter->SetTickHeightMax(11);
  meter->SetTextSteps(4);
  meter->SetNeedleColor(clLime);
  meter->SetNeedleWidth(2);
  TZyMeter* back = RoundTrip();
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->Position(), 42);
  EXPECT_EQ(back->TicksLow(), 12);
  EXPECT_EQ(back->TicksMedium(), 0);
  EXPECT_EQ(back->TicksHigh(), -3);
  EXPECT_EQ(back->ColorLow(), clNavy);
  EXPECT_EQ(back->ColorMedium(), clTeal);
  EXPECT_EQ(back->ColorHigh(), clMaroon);
  EXPECT_EQ(back->EnlargeTicks(), 3);
  EXPECT_EQ(back->TickHeightMin(), 2);
  EXPECT_EQ(back->TickHeightMax(), 11);
  EXPECT_EQ(back->TextSteps(), 4);
  EXPECT_EQ(back->NeedleColor(), clLime);
  EXPECT_EQ(back->NeedleWidth(), 2);
  EXPECT_EQ(back->Color(), clBlack);
  EXPECT_EQ(back->Font()->Name(), "Arial");
  EXPECT_EQ(WriteComponentText(copy.get()), text);
}

}  // namespace
}  // namespace zuvovez
