// TZyAnalogClock on a headless form with a virtual clock: hand and dot
// positions, the stretched picture, ticks once a second or once a minute,
// the design state, and stored forms read back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/displays/ZyAnalog.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

class AnalogClockTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 260, 140, clGray);
    ws->SetTimeOfDay(3, 0, 0);
    clock = Place(new TZyAnalogClock(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kLeft + x, kTop + y);
  }
  std::vector<int> RowIn(int y, TColor c) {
    std::vector<int> out;
    for (int x = 0; x < clock->Width(); ++x)
      if (At(x, y) == c) out.push_back(x);
    return out;
  }
  std::vector<int> ColumnIn(int x, TColor c) {
    std::vector<int> out;
    for (int y = 0; y < clock->Height(); ++y)
      if (At(x, y) == c) out.push_back(y);
    return out;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int v = from; v <= to; ++v) out.push_back(v);
    return out;
  }
  int Count(TColor c) {
    form->PaintPending();
    return testing::CountColor(*form->Buffer()->Canvas(),
                               Bounds(kLeft, kTop, clock->Width(), clock->Height()), c);
  }

  TZyAnalogClock* clock = nullptr;
};

TEST_F(AnalogClockTest, Defaults) {
  EXPECT_EQ(clock->Width(), 90);
  EXPECT_EQ(clock->Height(), 90);
  EXPECT_EQ(clock->Color(), clBlack);
  EXPECT_FALSE(clock->ParentColor());
  EXPECT_TRUE(clock->ControlStyle().Contains(csOpaque));
  EXPECT_FALSE(clock->Active());
  EXPECT_TRUE(clock->SecondsIndicator());
  EXPECT_TRUE(clock->HourMarks());
  EXPECT_TRUE(clock->Glyph()->Empty());
  EXPECT_EQ(clock->Palette()->Low(), clGreen);
  EXPECT_EQ(clock->Palette()->High(), clLime);
  ASSERT_NE(clock->Timer(), nullptr);
  EXPECT_FALSE(clock->Timer()->Enabled());
  EXPECT_EQ(clock->Timer()->Interval(), 1000u);
  // The time of its making.
  EXPECT_EQ(clock->Hours(), 3);
  EXPECT_EQ(clock->Minutes(), 0);
  EXPECT_EQ(clock->Seconds(), 0);
}

// 90 x 90: centre (45, 45), R = 35. At 3:00:00 the minute hand runs up to
// (45, 14), the hour hand right to (69, 45) and the seconds hand from its
// tail at (45, 55) up to (45, 10), drawn last; end points are left out.
TEST_F(AnalogClockTest, HandsAtThreeOClock) {
  clock->SetHourMarks(false);
  EXPECT_EQ(ColumnIn(45, clGreen), Range(11, 55));
  EXPECT_EQ(RowIn(45, clLime), Range(46, 68));
  EXPECT_EQ(Count(clLime), 23);
  clock->SetSecondsIndicator(false);
  EXPECT_EQ(ColumnIn(45, clLime), Range(15, 45));
  EXPECT_EQ(RowIn(45, clLime), Range(45, 68));
  EXPECT_EQ(Count(clGreen), 0);

  // 10:15:30: the minute hand points right (31 pixels), the hour hand a
  // quarter of the way from 10 to 11, the seconds hand down with its tail
  // above the centre.
  ws->SetTimeOfDay(10, 15, 30);
  clock->SetSecondsIndicator(true);
  clock->OnTimerEvent(nullptr);
  EXPECT_EQ(RowIn(45, clLime), Range(46, 75));
  EXPECT_EQ(ColumnIn(45, clGreen), Range(35, 79));
  const double a = (10 + 9 + 15 / 60.0) * 2 * M_PI / 12;
  const int hx = 45 + static_cast<int>(std::nearbyint(std::cos(a) * 24));
  const int hy = 45 + static_cast<int>(std::nearbyint(std::sin(a) * 24));
  EXPECT_EQ(hx, 26);  // 217.5 degrees, 24 pixels
  EXPECT_EQ(hy, 30);
  EXPECT_NE(At(hx, hy), clLime);
  EXPECT_EQ(At(27, 31), clLime);
}

// Twelve 2 x 2 dots on the circle of radius 35, from the bottom on.
TEST_F(AnalogClockTest, HourDotsAndFaceSizes) {
  clock->SetSecondsIndicator(false);
  clock->Palette()->SetHigh(clRed);
  for (TPoint p : {TPoint(45, 80), TPoint(10, 45), TPoint(45, 10), TPoint(80, 45), TPoint(27, 75)})
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(At(p.X + dx, p.Y + dy), clRed) << p.X << "," << p.Y;
  const int withDots = Count(clRed);
  clock->SetHourMarks(false);
  EXPECT_EQ(withDots - Count(clRed), 48);

  // A wide clock takes the smaller half-side: 200 x 90 has R = 35 round
  // (100, 45).
  clock->SetWidth(200);
  EXPECT_EQ(RowIn(45, clRed), Range(100, 123));
  EXPECT_EQ(ColumnIn(100, clRed), Range(15, 45));
  // Below 20 pixels the radius is negative and the face is drawn mirrored:
  // on 16 x 16, R = -2, the hour hand points left.
  clock->SetHourMarks(true);
  clock->SetBounds(kLeft, kTop, 16, 16);
  EXPECT_EQ(At(8, 8), clRed);
  EXPECT_EQ(At(6, 8), clRed);  // the dot of three o'clock now lies at the left
  clock->SetBounds(kLeft, kTop, 0, 0);
  form->PaintPending();
}

TEST_F(AnalogClockTest, TicksOncePerSecondWhileActive) {
  int changes = 0;
  clock->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, clock);
    ++changes;
  };
  Application()->AdvanceClock(3000);
  EXPECT_EQ(changes, 0);  // not active
  clock->SetActive(true);
  EXPECT_TRUE(clock->Timer()->Enabled());
  ws->SetTimeOfDay(10, 15, 30);
  Application()->AdvanceClock(1000);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clock->Seconds(), 31);
  // The seconds hand at 31 s runs from (46, 35) down to (41, 80).
  EXPECT_EQ(At(45, 70), clBlack);
  EXPECT_EQ(At(42, 70), clGreen);
  Application()->AdvanceClock(4000);
  EXPECT_EQ(changes, 5);
  // Without the seconds hand it goes at once, and the clock repaints only
  // when the minute changes: 10:15:35 .. 10:15:59, then 10:16:00.
  clock->SetSecondsIndicator(false);
  EXPECT_EQ(Count(clGreen), 0);
  Application()->AdvanceClock(24000);
  EXPECT_EQ(changes, 5);
  Application()->AdvanceClock(1000);
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(clock->Minutes(), 16);
  clock->SetActive(false);
  Application()->AdvanceClock(120000);
  EXPECT_EQ(changes, 6);
  // A handler may free the clock.
  clock->SetSecondsIndicator(true);
  clock->SetActive(true);
  clock->OnChange = [&](TObject* sender) { delete static_cast<TZyAnalogClock*>(sender); };
  Application()->AdvanceClock(1000);
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(AnalogClockTest, NeverTicksWhileDesigning) {
  clock->SetDesigning(true);
  clock->SetActive(true);
  EXPECT_TRUE(clock->Active());
  EXPECT_FALSE(clock->Timer()->Enabled());
  int changes = 0;
  clock->OnChange = [&](TObject*) { ++changes; };
  Application()->AdvanceClock(5000);
  EXPECT_EQ(changes, 0);
}

// The picture is stretched nearest-neighbour over the whole control: a 2 x 2
// picture fills the quadrants, columns and rows 0 .. 44 and 45 .. 89.
TEST_F(AnalogClockTest, GlyphIsStretchedOverTheFace) {
  TBitmap picture;
  picture.SetSize(2, 2);
  picture.Canvas()->SetPixel(0, 0, clRed);
  picture.Canvas()->SetPixel(1, 0, clBlue);
  picture.Canvas()->SetPixel(0, 1, clYellow);
  picture.Canvas()->SetPixel(1, 1, clFuchsia);
  clock->SetGlyph(&picture);
  EXPECT_FALSE(clock->Glyph()->Empty());
  for (auto [x, y, c] : std::vector<std::tuple<int, int, TColor>>{{0, 0, clRed},
                                                                  {44, 5, clRed},
                                                                  {45, 5, clBlue},
                                                                  {89, 0, clBlue},
                                                                  {5, 44, clRed},
                                                                  {5, 45, clYellow},
                                                                  {89, 89, clFuchsia},
                                                                  {60, 70, clFuchsia}})
    EXPECT_EQ(At(x, y), c) << x << "," << y;
  // An empty picture leaves the plain Color.
  TBitmap empty;
  clock->SetGlyph(&empty);
  EXPECT_TRUE(clock->Glyph()->Empty());
  EXPECT_EQ(At(0, 0), clBlack);
}

// --- Stored forms ------------------------------------------------------------------------

TEST(AnalogClockTable, PublishedInDeclaredOrder) {
  const TClassInfo& info = GetClass("TZyAnalogClock");
  std::vector<std::string> names;
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  const std::vector<std::string> expected = {
      "Active",      "SecondsIndicator", "HourMarks",      "Palette",     "Glyph",      "OnChange",
      "Align",       "Anchors",          "Constraints",    "Color",       "DragCursor", "DragKind",
      "DragMode",    "ParentColor",      "ParentShowHint", "PopupMenu",   "ShowHint",   "Visible",
      "OnClick",     "OnDblClick",       "OnDragDrop",     "OnDragOver",  "OnEndDock",  "OnEndDrag",
      "OnMouseDown", "OnMouseMove",      "OnMouseUp",      "OnStartDock", "OnStartDrag"};
  const auto first = std::find(names.begin(), names.end(), "Active");
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
}

TEST_F(AnalogClockTest, StoredClockStartsAtRunTime) {
  clock->SetName("Clock1");
  clock->SetActive(true);
  clock->SetSecondsIndicator(false);
  clock->SetHourMarks(false);
  clock->Palette()->SetHigh(clWhite);
  TBitmap picture;
  picture.SetSize(3, 2);
  picture.Canvas()->SetPixel(2, 1, clTeal);
  clock->SetGlyph(&picture);
  const std::string text = WriteComponentText(form.get());
  std::unique_ptr<TForm> copy(static_cast<TForm*>(ReadComponentText(text, nullptr)));
  auto* back = dynamic_cast<TZyAnalogClock*>(copy->FindComponent("Clock1"));
  ASSERT_NE(back, nullptr) << text;
  EXPECT_TRUE(back->Active());
  EXPECT_TRUE(back->Timer()->Enabled());
  EXPECT_FALSE(back->SecondsIndicator());
  EXPECT_FALSE(back->HourMarks());
  EXPECT_EQ(back->Palette()->High(), clWhite);
  ASSERT_EQ(back->Glyph()->Width(), 3);
  EXPECT_EQ(back->Glyph()->Canvas()->Pixel(2, 1), clTeal);
  EXPECT_EQ(WriteComponentText(copy.get()), text);
  // The timer is not a stored child.
  EXPECT_EQ(text.find("TTimer"), std::string::npos) << text;
}

}  // namespace
}  // namespace zuvovez
