// TZyTrackBar and its thumb through their real paths: setters, Paint into
// the form's buffer, injected mouse and keys on the headless backend, and
// form files.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/inputs/ZyTrackBar.h"

namespace zuvovez {
namespace {

constexpr int kX = 10, kY = 20;  // where the track bar stands on the form

// Each test starts with one track bar at its defaults, owned by the form. Setters and injected
// input drive it; Run lets the application handle the messages, after which the tests compare
// Position, the thumb's bounds, the painted pixels and changes, the positions reported so far in
// order.
class TrackBarTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 250, clTeal);
    bar = new TZyTrackBar(form.get());
    bar->OnChange = [this](TObject*) { changes.push_back(bar->Position()); };
    Place(bar, kX, kY);
  }
  // A pixel of the form's buffer in the track bar's client coordinates.
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kX + x, kY + y);
  }
  // Part of the track bar as text: t background, k black, d/h bevel
  // shadow/highlight, w white, s silver, g grey, r red.
  std::string Art(const TRect& r) {
    form->PaintPending();
    return testing::Dump(*form->Buffer()->Canvas(),
                         TRect(kX + r.Left, kY + r.Top, kX + r.Right, kY + r.Bottom),
                         {{clTeal, 't'},
                          {clBlack, 'k'},
                          {ColorToRGB(clBtnShadow), 'd'},
                          {ColorToRGB(clBtnHighlight), 'h'},
                          {clSilver, 's'},
                          {clRed, 'r'}});
  }
  // The columns of row y (or rows of column x) that are black.
  std::vector<int> BlackColumns(int y) {
    std::vector<int> xs;
    // Ticks, the inside of the gutter and the thumb's outline are all black by default, so a scan
    // finds ticks alone only in a row clear of the gutter and the thumb, such as 0 or 24.
    for (int x = 0; x < bar->Width(); ++x)
      if (At(x, y) == clBlack) xs.push_back(x);
    return xs;
  }
  std::vector<int> BlackRows(int x) {
    std::vector<int> ys;
    for (int y = 0; y < bar->Height(); ++y)
      if (At(x, y) == clBlack) ys.push_back(y);
    return ys;
  }
  void Key(TKey k) {
    ws->KeyDown(k);
    ws->KeyUp(k);
    Application()->ProcessMessages();
  }
  void Run() { Application()->ProcessMessages(); }

  TZyTrackBar* bar = nullptr;
  std::vector<int> changes;
};

// Ten positions across 150 pixels with a thumb 6 wide leave 144 of travel, so the steps are 144 /
// 9 = 16 apart. The last tick stands at 147, one pixel past that spacing.
const std::vector<int> kDefaultTicks = {2, 18, 34, 50, 66, 82, 98, 114, 130, 147};

TEST_F(TrackBarTest, DefaultsGutterTicksAndThumb) {
  EXPECT_EQ(bar->Width(), 150);
  EXPECT_EQ(bar->Height(), 25);
  EXPECT_FALSE(bar->TabStop());
  EXPECT_TRUE(bar->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(bar->Style(), tsBar2);
  EXPECT_EQ(bar->GutterWidth(), 6);
  EXPECT_EQ(bar->Orientation(), voHorizontal);
  EXPECT_EQ(bar->Min(), 1);
  EXPECT_EQ(bar->Max(), 10);
  EXPECT_EQ(bar->Position(), 1);
  EXPECT_EQ(bar->TickStyle(), tsBoth);
  EXPECT_EQ(bar->Bevel()->InnerStyle(), bsNone);
  EXPECT_EQ(bar->Bevel()->OuterStyle(), bsLowered);

  TZyTrackBarThumb* thumb = bar->Thumb();
  EXPECT_EQ(thumb->Owner(), bar);
  EXPECT_EQ(thumb->Parent(), bar);
  EXPECT_FALSE(thumb->ControlStyle().Contains(csOpaque));
  // The gutter starts at row 9 and is 6 high, so a thumb 12 high is centred on it at 9 + (6 - 12)
  // / 2 = 6.
  EXPECT_EQ(thumb->BoundsRect(), Bounds(0, 6, 6, 12));

  // A column without tick or thumb: the lowered bevel in rows 9 and 14 of
  // the gutter (9, 15), black inside.
  EXPECT_EQ(Art(TRect(60, 0, 61, 25)),
            "t\nt\nt\nt\nt\nt\nt\nt\nt\nd\nk\nk\nk\nk\nh\nt\nt\nt\nt\nt\nt\nt\nt\nt\nt\n");
  // A tick column: rows 0-3 above and 21-24 below.
  EXPECT_EQ(BlackRows(50), (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13, 21, 22, 23, 24}));
  EXPECT_EQ(BlackColumns(0), kDefaultTicks);
  EXPECT_EQ(BlackColumns(24), kDefaultTicks);
  EXPECT_TRUE(BlackColumns(4).empty());
  // The thumb: black outline, white highlight, silver face, grey shadow.
  EXPECT_EQ(Art(TRect(0, 6, 6, 8)), "kkkkkk\nkhhhdk\n");
  EXPECT_EQ(At(2, 9), clSilver);

  bar->SetPosition(10);
  // The last position puts the thumb flush with the right end: 150 - 6 = 144.
  EXPECT_EQ(thumb->Left(), 144);
  EXPECT_EQ(thumb->Top(), 6);
  EXPECT_EQ(Art(TRect(140, 6, 150, 7)), "ttttkkkkkk\n");
  EXPECT_EQ(At(0, 6), clTeal);  // the old place shows the track bar again
  EXPECT_EQ(changes, (std::vector<int>{10}));
}

TEST_F(TrackBarTest, TickStyleChoosesTheSides) {
  struct Case {
    TZyTrackBarTickStyle style;
    bool top, bottom;
  };
  for (Case c : {Case{tsNone, false, false}, Case{tsTopLeft, true, false}, Case{tsBottomRight, false, true},
                 Case{tsBoth, true, true}}) {
    bar->SetTickStyle(c.style);
    // The top and bottom rows are reached by the ticks but not by the thumb, which spans rows 6 to
    // 17, so each scan answers for one side.
    EXPECT_EQ(BlackColumns(0), c.top ? kDefaultTicks : std::vector<int>{}) << c.style;
    EXPECT_EQ(BlackColumns(24), c.bottom ? kDefaultTicks : std::vector<int>{}) << c.style;
  }
  // Turned upright, the top-left side is the left one, column 0, and the bottom-right side is
  // column 24.
  bar->SetOrientation(voVertical);
  bar->SetTickStyle(tsTopLeft);
  EXPECT_FALSE(BlackRows(0).empty());
  EXPECT_TRUE(BlackRows(24).empty());
  bar->SetTickColor(clRed);
  bar->SetTickStyle(tsBottomRight);
  EXPECT_TRUE(BlackRows(0).empty());
  // Row 6 holds the uppermost tick of a vertical track bar of this size.
  EXPECT_EQ(At(24, 6), clRed);
}

TEST_F(TrackBarTest, VerticalSwapsTheSizeAndPutsMaxAtTheTop) {
  bar->SetOrientation(voVertical);
  EXPECT_EQ(bar->BoundsRect(), Bounds(kX, kY, 25, 150));
  EXPECT_EQ(bar->Style(), tsBar2);
  // The thumb keeps its 6 by 12 shape when the bar turns, so the travel is now 150 - 12 = 138.
  // Position 1, the minimum, sits at the bottom with Top 138.
  EXPECT_EQ(bar->Thumb()->BoundsRect(), Bounds(9, 138, 6, 12));
  // Ticks 6 to 10 pixels left of the gutter (9, 0)-(15, 150), f = 138 / 9.
  const std::vector<int> ys = {6, 20, 36, 51, 66, 82, 97, 112, 128, 143};
  std::vector<int> left;
  // The outermost columns hold nothing but ticks, so both sides can be compared with the same
  // list.
  for (int y = 0; y < 150; ++y)
    if (At(0, y) == clBlack) left.push_back(y);
  EXPECT_EQ(left, ys);
  std::vector<int> right;
  for (int y = 0; y < 150; ++y)
    if (At(24, y) == clBlack) right.push_back(y);
  EXPECT_EQ(right, ys);
  bar->SetPosition(10);
  EXPECT_EQ(bar->Thumb()->Top(), 0);
  bar->SetPosition(4);  // v = Round(3 * 138 / 9) = 46
  EXPECT_EQ(bar->Thumb()->Top(), 150 - 46 - 12);
  bar->SetOrientation(voHorizontal);
  EXPECT_EQ(bar->BoundsRect(), Bounds(kX, kY, 150, 25));
  EXPECT_EQ(bar->Thumb()->Top(), 6);
}

TEST_F(TrackBarTest, StyleResizesTheThumbAndRecentresIt) {
  struct Case {
    TZyTrackBarThumbStyle style;
    int w, h;
  };
  for (Case c : {Case{tsBar1, 5, 10}, Case{tsBar3, 10, 5}, Case{tsBar4, 12, 6}, Case{tsCircle1, 8, 8},
                 Case{tsSquare1, 8, 8}, Case{tsDiamond1, 8, 8}, Case{tsDiamond2, 12, 12},
                 Case{tsDiamond3, 9, 9}, Case{tsDiamond4, 11, 11}, Case{tsBar2, 6, 12}}) {
    bar->SetStyle(c.style);
    EXPECT_EQ(bar->Thumb()->Width(), c.w) << c.style;
    EXPECT_EQ(bar->Thumb()->Height(), c.h) << c.style;
    // The division truncates toward zero, which matters for odd heights: 9 gives 9 + (-3) / 2 = 8,
    // and 11 gives 9 + (-5) / 2 = 7.
    EXPECT_EQ(bar->Thumb()->Top(), 9 + (6 - c.h) / 2) << c.style;
  }
  // The diamond's yellow corners are left unpainted: the track bar shows.
  bar->SetStyle(tsDiamond2);
  bar->SetPosition(10);
  // Read after the style and position are set: a thumb 12 wide at the last position starts at 150
  // - 12 = 138, not at 144.
  const TRect t = bar->Thumb()->BoundsRect();
  EXPECT_EQ(At(t.Left, t.Top), clTeal);
  EXPECT_EQ(At(t.Left + 6, t.Top), clBlack);
  for (int y = t.Top; y < t.Bottom; ++y)
    for (int x = t.Left; x < t.Right; ++x) EXPECT_NE(At(x, y), clYellow) << x << "," << y;
}

TEST_F(TrackBarTest, DraggingMapsThePointerAndConfinesIt) {
  // Press on the thumb (its point (3, 6) is the track bar's (3, 12)).
  MouseDownAt(bar->Thumb(), {3, 6});
  Run();
  EXPECT_TRUE(bar->Thumb()->Dragging());
  ASSERT_TRUE(ws->CursorClip().has_value());
  // The whole track bar, not just the gutter, in screen coordinates: the form's 100 plus the bar's
  // place.
  EXPECT_EQ(*ws->CursorClip(), Bounds(100 + kX, 100 + kY, 150, 25));
  EXPECT_TRUE(changes.empty());  // 3 / 147 * 9 + 1 rounds to the current 1
  EXPECT_FALSE(bar->Focused());

  struct Step {
    int x, position;
  };
  // Position is x / 147 * 9 + 1 rounded, where 147 is the width less half a thumb. So 8 gives 1.49
  // and stays at 1, while 9 gives 1.55 and becomes 2; 73 and 74 straddle 5.5 in the same way.
  // Beyond 147 the result is held at Max.
  for (Step s : {Step{8, 1}, Step{9, 2}, Step{73, 5}, Step{74, 6}, Step{146, 10}, Step{147, 10}, Step{0, 1},
                 Step{400, 10}}) {
    MouseMoveAt(bar, {s.x, 12});
    Run();
    EXPECT_EQ(bar->Position(), s.position) << s.x;
  }
  // Eight moves, six reports: the first leaves Position at 1, and 146 and 147 both stand for 10.
  EXPECT_EQ(changes, (std::vector<int>{2, 5, 6, 10, 1, 10}));
  EXPECT_EQ(bar->Thumb()->Left(), 144);
  // No move comes before this release, so the release itself has to map the pointer and set
  // Position.
  MouseUpAt(bar, {40, 12});
  Run();
  EXPECT_FALSE(bar->Thumb()->Dragging());
  EXPECT_FALSE(ws->CursorClip().has_value());
  EXPECT_EQ(bar->Position(), 3);  // 40 / 147 * 9 + 1 = 3.45
  // Without a press, moving over the thumb does nothing.
  MouseMoveAt(bar, {bar->Thumb()->Left() + 2, 12});
  MouseMoveAt(bar, {120, 12});
  Run();
  EXPECT_EQ(bar->Position(), 3);
}

TEST_F(TrackBarTest, HidingTheTrackBarMidDragReleasesThePointer) {
  MouseDownAt(bar->Thumb(), {3, 6});
  Run();
  ASSERT_TRUE(bar->Thumb()->Dragging());
  ASSERT_TRUE(ws->CursorClip().has_value());
  // No button is released here. Hiding the parent has to end the thumb's drag, or the pointer
  // would stay confined to a control that can't be seen.
  bar->SetVisible(false);
  Run();
  EXPECT_FALSE(bar->Thumb()->Dragging());
  EXPECT_FALSE(ws->CursorClip().has_value());
}

TEST_F(TrackBarTest, VerticalDragMapsFromTheBottom) {
  bar->SetOrientation(voVertical);
  bar->SetPosition(10);
  form->PaintPending();
  MouseDownAt(bar->Thumb(), {3, 3});
  Run();
  EXPECT_EQ(bar->Position(), 10);  // c = 144: (144 - 3) / 144 * 9 + 1 = 9.8
  MouseMoveAt(bar, {12, 72});      // 72 / 144 * 9 + 1 = 5.5, to even
  Run();
  EXPECT_EQ(bar->Position(), 6);
  // Row 149 is below the last mapped point, 144. The formula gives (144 - 149) / 144 * 9 + 1 =
  // 0.69, which still rounds to 1.
  MouseUpAt(bar, {12, 149});
  Run();
  EXPECT_EQ(bar->Position(), 1);
}

TEST_F(TrackBarTest, GutterClickStepsTowardTheReleaseOnRelease) {
  bar->SetPosition(5);  // thumb Left 64, centre 67
  changes.clear();
  MouseDownAt(bar, {120, 12});
  Run();
  EXPECT_EQ(bar->Position(), 5);  // nothing happens on the press
  // 120 is right of the centre at 67, so Position goes up by one; the distance makes no
  // difference.
  MouseUpAt(bar, {120, 12});
  Run();
  EXPECT_EQ(bar->Position(), 6);
  // Rows 10 and 14 are both inside the gutter, which covers 9 to 14. Each click left of the thumb
  // takes one step down, from 6 to 4.
  ClickAt(bar, {2, 10});
  ClickAt(bar, {2, 14});
  Run();
  EXPECT_EQ(bar->Position(), 4);
  const int centre = bar->Thumb()->Left() + 3;
  ClickAt(bar, {centre, 9});  // on the centre, inside the gutter: unchanged
  ClickAt(bar, {120, 8});     // above the gutter
  ClickAt(bar, {120, 15});    // below it
  ClickAt(bar, {120, 12}, mbRight);
  Run();
  EXPECT_EQ(bar->Position(), 4);
  EXPECT_EQ(changes, (std::vector<int>{6, 5, 4}));
  // Released outside the gutter after a press inside still counts.
  MouseDownAt(bar, {120, 12});
  // The press decides whether the click counts and the release gives the direction: 140 is right
  // of the thumb, so 4 becomes 5, although row 1 is outside the gutter.
  MouseUpAt(bar, {140, 1});
  Run();
  EXPECT_EQ(bar->Position(), 5);
  // At the ends the step is clamped.
  bar->SetPosition(1);
  ClickAt(bar, {0, 12});
  Run();
  EXPECT_EQ(bar->Position(), 1);

  bar->SetOrientation(voVertical);
  bar->SetPosition(5);  // Top = 150 - 61 - 12 = 77, centre 83
  form->PaintPending();
  // Upright, a click above the thumb's centre steps toward Max and one below it toward Min.
  ClickAt(bar, {12, 20});
  Run();
  EXPECT_EQ(bar->Position(), 6);
  ClickAt(bar, {12, 148});
  Run();
  EXPECT_EQ(bar->Position(), 5);
}

TEST_F(TrackBarTest, GutterPressTakesTheFocusOnlyWithTabStop) {
  ClickAt(bar, {120, 12});
  Run();
  EXPECT_FALSE(bar->Focused());
  bar->SetTabStop(true);
  ClickAt(bar, {120, 8});  // outside the gutter
  Run();
  EXPECT_FALSE(bar->Focused());
  ClickAt(bar->Thumb(), {2, 2});  // the thumb never focuses
  Run();
  EXPECT_FALSE(bar->Focused());
  MouseDownAt(bar, {120, 12});
  Run();
  // The focus arrives with the press, while the step waits for the release.
  EXPECT_TRUE(bar->Focused());
  MouseUpAt(bar, {120, 12});
  Run();
}

TEST_F(TrackBarTest, FocusSwitchesTheGutterColour) {
  auto* other = new TZyTrackBar(form.get());
  other->SetTop(100);
  other->SetParent(form.get());
  bar->SetFocusColor(clRed);
  // Column 60 has neither a tick nor the thumb, and row 11 is inside the gutter, so this pixel
  // shows the gutter's own colour.
  EXPECT_EQ(At(60, 11), clBlack);
  bar->SetFocus();
  EXPECT_EQ(At(60, 11), clRed);
  EXPECT_EQ(At(60, 9), ColorToRGB(clBtnShadow));  // the bevel stays
  other->SetFocus();
  EXPECT_EQ(At(60, 11), clBlack);
  bar->SetGutterColor(clSilver);
  EXPECT_EQ(At(60, 11), clSilver);
}

TEST_F(TrackBarTest, KeysFollowTheTableAndKeepTheFocus) {
  auto* other = new TZyTrackBar(form.get());
  other->SetTop(100);
  // A second control that can take the focus is needed: if the form used an arrow key for
  // navigation, the focus would move here and the check in the loop would fail.
  other->SetTabStop(true);
  other->SetParent(form.get());
  bar->SetTabStop(true);
  bar->SetFocus();
  EXPECT_EQ(bar->Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
  int keyDowns = 0, keyUps = 0;
  bar->OnKeyDown = [&](TObject*, TKey&, TShiftState) { ++keyDowns; };
  bar->OnKeyUp = [&](TObject*, TKey&, TShiftState) { ++keyUps; };

  struct Case {
    TZyOrientation orientation;
    int min, max, start;
    TKey key;
    int expected;
  };
  // Up raises and Page Up lowers the value in both orientations, but Home and End swap: on a
  // vertical bar Home means the top, which is Max. Paging moves by 10 in 0..100 and by 1 in the
  // short ranges, and a page past an end stops there, as 7 does at 0.
  const Case cases[] = {
      {voHorizontal, 1, 10, 5, VK_RIGHT, 6},    {voHorizontal, 1, 10, 5, VK_UP, 6},
      {voHorizontal, 1, 10, 5, VK_LEFT, 4},     {voHorizontal, 1, 10, 5, VK_DOWN, 4},
      {voHorizontal, 1, 10, 10, VK_RIGHT, 10},  {voHorizontal, 1, 10, 1, VK_LEFT, 1},
      {voHorizontal, 1, 10, 5, VK_HOME, 1},     {voHorizontal, 1, 10, 5, VK_END, 10},
      {voVertical, 1, 10, 5, VK_HOME, 10},      {voVertical, 1, 10, 5, VK_END, 1},
      {voVertical, 1, 10, 5, VK_PRIOR, 4},      {voVertical, 1, 10, 5, VK_UP, 6},
      {voHorizontal, 0, 5, 3, VK_PRIOR, 2},     {voHorizontal, 0, 5, 3, VK_NEXT, 4},
      {voHorizontal, 0, 100, 50, VK_PRIOR, 40}, {voHorizontal, 0, 100, 50, VK_NEXT, 60},
      {voHorizontal, 0, 100, 7, VK_PRIOR, 0},   {voHorizontal, 0, 100, 95, VK_NEXT, 100},
      {voHorizontal, 0, 100, 10, VK_PRIOR, 0},  {voHorizontal, 1, 10, 5, 'A', 5},
  };
  for (const Case& c : cases) {
    bar->SetOrientation(c.orientation);
    // SetMin refuses a value that is not below Max, so Max is raised out of the way before the
    // case's own bounds go in.
    bar->SetMax(1000);
    bar->SetMin(c.min);
    bar->SetMax(c.max);
    bar->SetPosition(c.start);
    Key(c.key);
    EXPECT_EQ(bar->Position(), c.expected)
        << "key " << c.key << " from " << c.start << " in " << c.min << ".." << c.max;
    EXPECT_TRUE(bar->Focused());
  }
  // None of the key presses reaches OnKeyDown, not even the 'A' that moves nothing, while each
  // release still reaches OnKeyUp.
  EXPECT_EQ(keyDowns, 0);
  EXPECT_EQ(keyUps, static_cast<int>(std::size(cases)));
}

TEST_F(TrackBarTest, MinMaxAndPositionRules) {
  // A position outside the range is ignored, not clamped: a clamped 11 would have become 10 and
  // been reported.
  for (int v : {0, 11, 1}) bar->SetPosition(v);
  EXPECT_EQ(bar->Position(), 1);
  EXPECT_TRUE(changes.empty());
  bar->SetMin(10);  // not below Max
  bar->SetMax(1);   // not above Min
  EXPECT_EQ(bar->Min(), 1);
  EXPECT_EQ(bar->Max(), 10);
  bar->SetMin(20);  // raising both bounds needs Max first
  EXPECT_EQ(bar->Min(), 1);
  // A bound that passes Position takes it along and reports it, here from 1 to 5. Lowering Max to
  // 25 further down does the same to 30.
  bar->SetMin(5);
  EXPECT_EQ(bar->Min(), 5);
  EXPECT_EQ(bar->Position(), 5);
  EXPECT_EQ(changes, (std::vector<int>{5}));
  bar->SetMax(30);
  bar->SetMin(20);
  EXPECT_EQ(bar->Position(), 20);
  bar->SetPosition(30);
  bar->SetMax(25);
  EXPECT_EQ(bar->Position(), 25);
  EXPECT_EQ(changes, (std::vector<int>{5, 20, 30, 25}));
  // Position now equals Max, so the thumb is at the far end of its travel.
  EXPECT_EQ(bar->Thumb()->Left(), 144);
  bar->SetMin(24);  // Position stays, the thumb keeps its end
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(TrackBarTest, NoLongerThanHalfAThumbNeverFails) {
  // With no travel (W - tw div 2 <= 0) every point stands for Min.
  bar->SetPosition(6);
  // Width 3 less half of the 6 pixel thumb leaves 0 to divide by, and the thumb is wider than the
  // bar, so its Left is held at 0. The press must yield Min instead of dividing: Position falls
  // from 6 to 1.
  bar->SetWidth(3);
  form->PaintPending();
  EXPECT_EQ(bar->Thumb()->Left(), 0);
  MouseDownAt(bar, {1, 12});
  Run();
  MouseDownAt(bar->Thumb(), {0, 0});
  Run();
  EXPECT_EQ(bar->Position(), 1);
  MouseUpAt(bar->Thumb(), {0, 0});
  Run();
  for (int w : {0, 1, 2}) {
    bar->SetWidth(w);
    bar->SetPosition(7);
    form->PaintPending();
    EXPECT_EQ(bar->Thumb()->Left(), 0);
  }
  bar->SetOrientation(voVertical);  // 25 x 2 ... and a flat one
  // The same limit upright: a height of 6 less half of the thumb's 12 leaves nothing, so the press
  // below again gives Min.
  bar->SetHeight(6);
  bar->SetPosition(9);
  form->PaintPending();
  EXPECT_EQ(bar->Thumb()->Top(), 0);
  MouseDownAt(bar->Thumb(), {1, 1});
  Run();
  EXPECT_EQ(bar->Position(), 1);
  MouseUpAt(bar->Thumb(), {1, 1});
  Run();
  // No expectation follows: the test only asks that painting with a gutter of no width, or of a
  // negative width, gets through.
  bar->SetGutterWidth(0);
  bar->SetGutterWidth(-4);
  form->PaintPending();
}

// The thumb is centred across any gutter width, down to the lowest int:
// (12 - INT_MIN div 2) + (INT_MIN - 12) div 2 = 6, with no overflow between.
TEST_F(TrackBarTest, ExtremeGutterWidthsCentreTheThumb) {
  // The two halves must truncate alike for odd widths too. For INT_MAX the sum is 12 - 1073741823
  // + 1073741817 = 6; upright, with the thumb's width of 6 in place of 12, it is 12 - 1073741823 +
  // 1073741820 = 9.
  for (int gw : {INT_MIN, INT_MIN + 1, INT_MAX}) {
    bar->SetOrientation(voHorizontal);
    bar->SetGutterWidth(gw);
    form->PaintPending();
    EXPECT_EQ(bar->Thumb()->Top(), 6) << gw;
    bar->SetOrientation(voVertical);
    form->PaintPending();
    EXPECT_EQ(bar->Thumb()->Left(), 9) << gw;
  }
}

TEST_F(TrackBarTest, HugeRangePaintsEveryColumnQuickly) {
  bar->SetMin(-2000000000);
  // The span is now 4000000000, which does not fit a 32-bit int, so the mapping between pixels and
  // positions has to work in something wider.
  bar->SetMax(2000000000);
  const auto start = std::chrono::steady_clock::now();
  bar->Repaint();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LT(ms.count(), 5000);  // not four billion lines
  // Ticks closer than a pixel cover every column from the first to the last.
  std::vector<int> all;
  // The ticks cover the same stretch as the default ones, first at 2 and last at 147, with no gaps
  // left between them.
  for (int x = 2; x <= 146; ++x) all.push_back(x);
  all.push_back(147);
  EXPECT_EQ(BlackColumns(0), all);
  bar->SetPosition(2000000000);
  EXPECT_EQ(bar->Thumb()->Left(), 144);
  MouseDownAt(bar->Thumb(), {3, 6});
  // Both points lie far outside the bar and map to values far beyond an int. They have to be held
  // to the range before they become a position, and the release on the left decides the final one,
  // Min.
  MouseMoveAt(bar, {30000, 12});
  MouseUpAt(bar, {-30000, 12});
  Run();
  EXPECT_EQ(bar->Position(), -2000000000);
}

TEST_F(TrackBarTest, HandlersMayDeleteTheTrackBar) {
  struct Way {
    const char* name;
    int max, start;  // Max and Position before the handler is installed
    std::function<void(TZyTrackBar*)> act;
  };
  // The start values make each act change Position once, at the point its name gives. For the
  // release, the press at 3 keeps 1, and only 100 / 147 * 9 + 1 = 7.1 on the way up fires the
  // handler. Each path must return without touching the bar that was just deleted.
  const Way ways[] = {
      {"position", 10, 1, [](TZyTrackBar* b) { b->SetPosition(3); }},
      {"min", 10, 1, [](TZyTrackBar* b) { b->SetMin(4); }},
      {"max", 10, 10, [](TZyTrackBar* b) { b->SetMax(8); }},
      {"drag", 10, 1,
       [this](TZyTrackBar* b) {
         MouseDownAt(b->Thumb(), {3, 6});
         MouseMoveAt(b, {100, 12});
         Run();
       }},
      {"thumb press", 100, 50,  // the thumb's left edge, 71, stands for 49
       [this](TZyTrackBar* b) {
         MouseDownAt(b->Thumb(), {0, 6});
         Run();
       }},
      {"thumb release", 10, 1,
       [this](TZyTrackBar* b) {
         MouseDownAt(b->Thumb(), {3, 6});
         MouseUpAt(b, {100, 12});
         Run();
       }},
      {"gutter", 10, 1,
       [this](TZyTrackBar* b) {
         ClickAt(b, {120, 12});
         Run();
       }},
      {"key", 10, 1,
       [this](TZyTrackBar* b) {
         b->SetFocus();
         Key(VK_END);
       }},
  };
  for (const Way& w : ways) {
    auto* b = new TZyTrackBar(form.get());
    b->SetLeft(kX);
    b->SetTop(kY);
    b->SetParent(form.get());
    // Range and start are set before the handler goes in, otherwise these changes would already
    // delete the bar.
    b->SetMax(w.max);
    b->SetPosition(w.start);
    form->PaintPending();
    b->OnChange = [](TObject* sender) { delete static_cast<TZyTrackBar*>(sender); };
    TComponentRef<TZyTrackBar> ref(b);
    w.act(b);
    EXPECT_FALSE(ref) << w.name;
    // Reached with a bar only when the expectation above has failed; removing it keeps the next
    // round from running into it.
    if (TZyTrackBar* left = ref.Get()) delete left;
    EXPECT_FALSE(ws->CursorClip().has_value()) << w.name;
    // Some acts leave the button down over a bar that no longer exists, so it is released over the
    // form before the next round.
    MouseUpAt(form.get(), {5, 5});
    Run();
    form->PaintPending();
  }
}

TEST_F(TrackBarTest, ThumbIsNotAChildOfTheFormFile) {
  std::vector<TComponent*> children;
  // Asked directly, the bar does not list its thumb either; the thumb is made by the bar itself
  // and must not be stored as a child.
  bar->GetChildren([&](TComponent* c) { children.push_back(c); }, bar);
  EXPECT_TRUE(children.empty());
  children.clear();
  form->GetChildren([&](TComponent* c) { children.push_back(c); }, form.get());
  EXPECT_EQ(children, (std::vector<TComponent*>{bar}));
}

bool ControlTablesRegistered() {
  return FindClass("TCustomControl") && FindClass("TControl");
}

TEST(TrackBarStreamTest, DefaultsAreNotWrittenAndChangesRoundTrip) {
  if (!ControlTablesRegistered()) GTEST_SKIP() << "TCustomControl has no property table yet";
  TZyTrackBar plain(nullptr);
  plain.SetName("TrackBar1");
  const std::string defaults = WriteComponentText(&plain);
  // The line break and indent before Style pin the search to a property of that exact name, so one
  // that merely ends in Style does not match. The last entry would find a thumb written as a
  // nested object.
  for (const char* name :
       {"Bevel", "\n  Style", "GutterWidth", "GutterColor", "Orientation", "Min =", "Max =", "Position",
        "FocusColor", "TickStyle", "TickColor", "TabStop", "object TrackBar1: TZyTrackBar\n  object"})
    EXPECT_EQ(defaults.find(name), std::string::npos) << name << " in\n" << defaults;

  TZyTrackBar bar(nullptr);
  bar.SetName("TrackBar1");
  bar.SetOrientation(voVertical);
  bar.SetStyle(tsDiamond2);
  bar.SetGutterWidth(4);
  bar.SetGutterColor(clNavy);
  // Max goes first because Min 20 is refused while Max is still 10.
  bar.SetMax(30);
  bar.SetMin(20);  // stored Min 20 comes before Max 30 in the file
  bar.SetPosition(27);
  bar.SetFocusColor(clRed);
  bar.SetTickStyle(tsTopLeft);
  bar.SetTickColor(clGray);
  bar.Bevel()->SetOuterStyle(bsRaised);
  bar.Bevel()->SetBorderWidth(2);
  bar.SetTabStop(true);
  const std::string text = WriteComponentText(&bar);
  EXPECT_EQ(text.find("object TrackBar1: TZyTrackBar\n  object"), std::string::npos) << text;
  // The reader meets Min 20 while Max has its default 10, an order the plain setter would refuse.
  // The checks below still want 20, 30 and 27, so the bounds can't be judged one by one as they
  // are read.
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* copy = dynamic_cast<TZyTrackBar*>(back.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Orientation(), voVertical);
  // The stored size is already the upright one, so restoring the orientation must not swap it
  // again.
  EXPECT_EQ(copy->Width(), 25);
  EXPECT_EQ(copy->Height(), 150);
  EXPECT_EQ(copy->Style(), tsDiamond2);
  EXPECT_EQ(copy->GutterWidth(), 4);
  EXPECT_EQ(copy->GutterColor(), clNavy);
  EXPECT_EQ(copy->Min(), 20);
  EXPECT_EQ(copy->Max(), 30);
  EXPECT_EQ(copy->Position(), 27);
  EXPECT_EQ(copy->FocusColor(), clRed);
  EXPECT_EQ(copy->TickStyle(), tsTopLeft);
  EXPECT_EQ(copy->TickColor(), clGray);
  EXPECT_EQ(copy->Bevel()->OuterStyle(), bsRaised);
  EXPECT_EQ(copy->Bevel()->InnerStyle(), bsNone);
  EXPECT_EQ(copy->Bevel()->BorderWidth(), 2);
  EXPECT_TRUE(copy->TabStop());
  EXPECT_EQ(copy->Thumb()->Style(), tsDiamond2);
  EXPECT_EQ(WriteComponentText(copy), text);

  // Bounds below the defaults, and a broken stored range, load as the setters allow.
  for (auto [stored, lo, hi, pos] :
       {std::tuple{"Min = -8\n  Max = -2\n  Position = -5\n", -8, -2, -5},
        std::tuple{"Min = 10\n  Max = 5\n", 1, 5, 1}, std::tuple{"Min = 3\n  Position = 12\n", 3, 10, 3}}) {
    std::unique_ptr<TComponent> c(
        ReadComponentText(std::string("object T: TZyTrackBar\n  ") + stored + "end\n", nullptr));
    auto* t = dynamic_cast<TZyTrackBar*>(c.get());
    ASSERT_NE(t, nullptr);
    // In the second case Min 10 is not below Max 5, so Min keeps its default 1 and Max becomes 5.
    // In the third, Position 12 is above the default Max 10 and is ignored, and Min 3 then lifts
    // the default 1 to 3.
    EXPECT_EQ(t->Min(), lo) << stored;
    EXPECT_EQ(t->Max(), hi) << stored;
    EXPECT_EQ(t->Position(), pos) << stored;
  }
}

}  // namespace
}  // namespace zuvovez
