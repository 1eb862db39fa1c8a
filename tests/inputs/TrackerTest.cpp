// TZyTracker and its thumb through their real paths: setters, Paint into the
// form's buffer, injected mouse input on the headless backend, and form files.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/inputs/ZyTracker.h"

namespace zuvovez {
namespace {

constexpr int kX = 10, kY = 20;  // where the tracker stands on the form

class TrackerTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 250, clTeal);
    tracker = new TZyTracker(form.get());
    tracker->OnChange = [this](TObject*) { changes.push_back(tracker->Position()); };
    Place(tracker, kX, kY);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kX + x, kY + y);
  }
  // One column (or row) of the tracker as text: k black, o the dither's
  // Low, X High, t the form, s silver, w white, d grey.
  std::string Art(const TRect& r) {
    form->PaintPending();
    return testing::Dump(*form->Buffer()->Canvas(),
                         TRect(kX + r.Left, kY + r.Top, kX + r.Right, kY + r.Bottom),
                         {{clTeal, 't'},
                          {clBlack, 'k'},
                          {clGreen, 'o'},
                          {clLime, 'X'},
                          {clSilver, 's'},
                          {clWhite, 'w'},
                          {clGray, 'd'},
                          {clRed, 'r'},
                          {clNavy, 'n'}});
  }
  // The rows of column x, beside the thumb, whose pixel is not the
  // tracker's black.
  std::vector<int> CellRows(int x) {
    std::vector<int> ys;
    const TRect thumb = tracker->Thumb()->BoundsRect();
    for (int y = 0; y < tracker->Height(); ++y)
      if ((y < thumb.Top || y >= thumb.Bottom) && At(x, y) != clBlack) ys.push_back(y);
    return ys;
  }
  void Run() { Application()->ProcessMessages(); }

  TZyTracker* tracker = nullptr;
  std::vector<int> changes;
};

TEST_F(TrackerTest, DefaultsCellsAndThumb) {
  EXPECT_EQ(tracker->BoundsRect(), Bounds(kX, kY, 30, 130));
  EXPECT_EQ(tracker->Color(), clBlack);
  EXPECT_FALSE(tracker->ParentColor());
  EXPECT_TRUE(tracker->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(tracker->Palette()->Low(), clGreen);
  EXPECT_EQ(tracker->Palette()->High(), clLime);
  EXPECT_EQ(tracker->Min(), 0);
  EXPECT_EQ(tracker->Max(), 100);
  EXPECT_EQ(tracker->Position(), 0);
  EXPECT_EQ(tracker->Orientation(), voVertical);
  EXPECT_FALSE(tracker->SolidFill());
  EXPECT_EQ(tracker->BarWidth(), 20);
  EXPECT_EQ(tracker->TickHeight(), 2);

  TZyTrackerThumb* thumb = tracker->Thumb();
  EXPECT_EQ(thumb->Owner(), tracker);
  EXPECT_EQ(thumb->Parent(), tracker);
  EXPECT_EQ(thumb->Cursor(), 1);
  EXPECT_TRUE(Screen()->HasCursor(1));
  EXPECT_EQ(thumb->BoundsRect(), Bounds(2, 122, 26, 8));
  tracker->SetPosition(100);
  EXPECT_EQ(thumb->Top(), 0);
  tracker->SetPosition(50);
  EXPECT_EQ(thumb->BoundsRect(), Bounds(2, 61, 26, 8));
  // The cap: white top edge, grey bottom edge, the black groove in rows 3-4.
  EXPECT_EQ(Art(TRect(8, 61, 9, 69)), "w\ns\nd\nk\nk\nw\ns\nd\n");

  // 43 cells of 20 x 2 at x 5 .. 24, y 0, 3, ..., 126 (the thumb covers
  // rows 61 to 68); with 50 the top 22 are unlit and the bottom 21 lit.
  std::vector<int> rows;
  for (int i = 0; i < 43; ++i)
    for (int y : {3 * i, 3 * i + 1})
      if (y < 61 || y > 68) rows.push_back(y);
  tracker->SetSolidFill(true);
  EXPECT_EQ(CellRows(5), rows);
  EXPECT_EQ(CellRows(24), rows);
  tracker->SetSolidFill(false);
  // Unlit cells are a Low/black checkerboard starting with Low; lit cells are High.
  EXPECT_EQ(Art(TRect(4, 0, 11, 3)), "kokokok\nkkokoko\nkkkkkkk\n");
  EXPECT_EQ(Art(TRect(20, 57, 26, 61)), "kokokk\nokokok\nkkkkkk\nkokokk\n");  // cells 19 and 20, x 20 .. 24
  EXPECT_EQ(Art(TRect(5, 69, 8, 72)), "XXX\nXXX\nkkk\n");                     // cell 23
  EXPECT_EQ(Art(TRect(5, 126, 8, 130)), "XXX\nXXX\nkkk\nkkk\n");
  EXPECT_EQ(Art(TRect(0, 0, 2, 1)), "kk\n");
  EXPECT_EQ(changes, (std::vector<int>{100, 50}));
}

TEST_F(TrackerTest, FillAndPaletteRules) {
  tracker->SetSolidFill(true);
  EXPECT_EQ(Art(TRect(5, 0, 9, 2)), "oooo\noooo\n");
  tracker->SetSolidFill(false);
  tracker->SetTickHeight(1);  // one-pixel cells are solid whatever SolidFill says
  EXPECT_EQ(Art(TRect(5, 0, 9, 3)), "oooo\nkkkk\noooo\n");
  tracker->SetTickHeight(2);
  tracker->Palette()->SetLow(clNavy);
  tracker->Palette()->SetHigh(clRed);
  tracker->SetPosition(100);
  EXPECT_EQ(Art(TRect(5, 126, 7, 127)), "rr\n");
  tracker->SetPosition(0);
  EXPECT_EQ(Art(TRect(5, 120, 9, 122)), "nknk\nknkn\n");
  tracker->SetBarWidth(10);  // cells x 10 .. 19
  EXPECT_EQ(Art(TRect(9, 0, 21, 1)), "knknknknknkk\n");
  for (int bad : {0, -5}) {
    tracker->SetBarWidth(bad);
    tracker->SetTickHeight(bad);
  }
  EXPECT_EQ(tracker->BarWidth(), 10);
  EXPECT_EQ(tracker->TickHeight(), 2);
}

TEST_F(TrackerTest, HorizontalLayout) {
  tracker->SetOrientation(voHorizontal);
  EXPECT_EQ(tracker->BoundsRect(), Bounds(kX, kY, 130, 30));
  EXPECT_EQ(tracker->Thumb()->BoundsRect(), Bounds(0, 2, 8, 26));
  tracker->SetPosition(100);
  EXPECT_EQ(tracker->Thumb()->Left(), 122);
  tracker->SetPosition(50);
  EXPECT_EQ(tracker->Thumb()->Left(), 61);
  // Cells of 2 x 20 at y 5 .. 24 and x 0, 3, 6, ...: lit from the left.
  EXPECT_EQ(Art(TRect(0, 4, 9, 7)), "kkkkkkkkk\nXXkXXkXXk\nXXkXXkXXk\n");
  EXPECT_EQ(Art(TRect(126, 5, 130, 7)), "okkk\nkokk\n");
  EXPECT_EQ(At(0, 25), clBlack);
}

TEST_F(TrackerTest, PositionMinAndMaxRules) {
  tracker->SetPosition(150);
  tracker->SetPosition(150);
  EXPECT_EQ(tracker->Position(), 100);
  tracker->SetPosition(-3);
  EXPECT_EQ(changes, (std::vector<int>{100, 0}));
  tracker->SetMin(100);  // not below Max
  tracker->SetMax(0);    // not above Min
  EXPECT_EQ(tracker->Min(), 0);
  EXPECT_EQ(tracker->Max(), 100);
  tracker->SetPosition(50);
  changes.clear();
  tracker->SetMax(40);  // pulls Position in without OnChange
  EXPECT_EQ(tracker->Position(), 40);
  EXPECT_EQ(tracker->Thumb()->Top(), 0);
  tracker->SetMin(-40);
  tracker->SetMin(20);
  EXPECT_EQ(tracker->Position(), 40);
  tracker->SetMax(60);
  tracker->SetMin(50);
  EXPECT_EQ(tracker->Position(), 50);
  EXPECT_EQ(tracker->Thumb()->Top(), 122);
  EXPECT_TRUE(changes.empty());
}

TEST_F(TrackerTest, DragMapsThePointerConfinesItAndForwards) {
  std::vector<std::string> events;
  tracker->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
    events.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  tracker->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  tracker->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  MouseMoveAt(tracker->Thumb(), {3, 3});
  Run();
  EXPECT_TRUE(events.empty());            // moves without a press are not forwarded
  MouseDownAt(tracker->Thumb(), {3, 3});  // the tracker's (5, 125)
  Run();
  EXPECT_TRUE(tracker->Thumb()->Dragging());
  ASSERT_TRUE(ws->CursorClip().has_value());
  EXPECT_EQ(*ws->CursorClip(), Bounds(100 + kX, 100 + kY, 30, 130));
  EXPECT_TRUE(changes.empty());  // the press itself sets nothing
  struct Step {
    int y, position;
  };
  // Max - R * P.Y div (CH - 8 - 2): 120 pixels of travel.
  for (Step s :
       {Step{60, 50}, Step{0, 100}, Step{1, 100}, Step{2, 99}, Step{119, 1}, Step{120, 0}, Step{129, 0}}) {
    MouseMoveAt(tracker, {12, s.y});
    Run();
    EXPECT_EQ(tracker->Position(), s.position) << s.y;
  }
  EXPECT_EQ(changes, (std::vector<int>{50, 100, 99, 1, 0}));
  MouseUpAt(tracker, {12, 40});
  Run();
  EXPECT_FALSE(tracker->Thumb()->Dragging());
  EXPECT_FALSE(ws->CursorClip().has_value());
  EXPECT_EQ(tracker->Position(), 0);  // the release sets nothing either
  EXPECT_EQ(events.front(), "down 0 5,125");
  EXPECT_EQ(events.back(), "up 12,40");
  EXPECT_EQ(events.size(), 9u);

  // Horizontal: Min + R * P.X div (CW - 8 div 2).
  tracker->SetOrientation(voHorizontal);
  form->PaintPending();
  MouseDownAt(tracker->Thumb(), {2, 2}, mbRight);  // any button drags
  MouseMoveAt(tracker, {63, 10});
  Run();
  EXPECT_EQ(tracker->Position(), 50);
  MouseMoveAt(tracker, {129, 10});
  Run();
  EXPECT_EQ(tracker->Position(), 100);
  MouseUpAt(tracker, {129, 10}, mbRight);
  Run();
  EXPECT_FALSE(ws->CursorClip().has_value());
}

// A press or release on the cap changes nothing and redraws nothing; a step
// of the drag redraws the tracker alone.
TEST_F(TrackerTest, OnlyAChangeRedrawsAndOnlyTheTracker) {
  form->PaintPending();
  ws->ResetCounters();
  MouseDownAt(tracker->Thumb(), {3, 3});
  Run();
  form->PaintPending();
  EXPECT_EQ(ws->PresentedPixels(), 0u);
  MouseMoveAt(tracker, {12, 60});
  Run();
  form->PaintPending();
  EXPECT_EQ(tracker->Position(), 50);
  EXPECT_GT(ws->PresentedPixels(), 0u);
  for (TRect r : ws->LastDamage()) {
    EXPECT_GE(r.Left, kX);
    EXPECT_GE(r.Top, kY);
    EXPECT_LE(r.Right, kX + 30);
    EXPECT_LE(r.Bottom, kY + 130);
  }
  ws->ResetCounters();
  MouseUpAt(tracker, {12, 60});
  Run();
  form->PaintPending();
  EXPECT_EQ(ws->PresentedPixels(), 0u);
}

TEST_F(TrackerTest, EveryWayADragEndsReleasesThePointer) {
  struct Way {
    const char* name;
    std::function<void()> end;
  };
  const Way ways[] = {
      {"release",
       [&] {
         MouseUpAt(tracker, {5, 5});
       }},
      {"capture taken away", [&] { form->Hide(); }},
      {"hidden", [&] { tracker->SetVisible(false); }},
      {"disabled", [&] { tracker->SetEnabled(false); }},
      {"freed", [&] { delete tracker; }},
  };
  for (const Way& w : ways) {
    if (!form->Visible()) form->Show();
    tracker = new TZyTracker(form.get());
    Place(tracker, kX, kY);
    TComponentRef<TZyTracker> ref(tracker);
    MouseDownAt(tracker->Thumb(), {3, 3});
    Run();
    ASSERT_TRUE(ws->CursorClip().has_value()) << w.name;
    w.end();
    Run();
    EXPECT_FALSE(ws->CursorClip().has_value()) << w.name;
    if (ref) {
      EXPECT_FALSE(ref->Thumb()->Dragging()) << w.name;
      // Moves after the end change nothing.
      ref->OnChange = [](TObject*) { FAIL(); };
      MouseMoveAt(form.get(), {kX + 5, kY + 5});
      Run();
      delete ref.Get();
    }
    MouseUpAt(form.get(), {1, 1});
    Run();
  }
}

TEST_F(TrackerTest, HandlersMayFreeTheTrackerMidDrag) {
  tracker->OnChange = [this](TObject*) { delete tracker; };
  TComponentRef<TZyTracker> ref(tracker);
  MouseDownAt(tracker->Thumb(), {3, 3});
  MouseMoveAt(tracker, {12, 30});
  Run();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ws->CursorClip().has_value());
  MouseUpAt(form.get(), {12, 30});
  Run();

  tracker = new TZyTracker(form.get());
  Place(tracker, kX, kY);
  tracker->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { delete tracker; };
  ref = tracker;
  MouseDownAt(tracker->Thumb(), {3, 3});
  Run();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ws->CursorClip().has_value());
}

TEST_F(TrackerTest, DegenerateSizesAndExtremeValuesStaySafe) {
  // A tracker shorter than its thumb plus two pixels has no drag mapping:
  // moves change nothing; fewer than one cell paints no cells.
  tracker->SetPosition(30);
  changes.clear();
  for (int h : {10, 9, 1, 0}) {
    tracker->SetHeight(h);
    form->PaintPending();
    MouseDownAt(tracker->Thumb(), {1, 0});
    MouseMoveAt(tracker, {12, 0});
    MouseMoveAt(tracker, {12, 40});
    MouseUpAt(tracker, {12, 0});
    Run();
    EXPECT_EQ(tracker->Position(), 30) << h;
  }
  tracker->SetOrientation(voHorizontal);
  tracker->SetWidth(4);
  form->PaintPending();
  MouseDownAt(tracker->Thumb(), {1, 1});
  MouseMoveAt(tracker, {3, 1});
  MouseUpAt(tracker, {3, 1});
  Run();
  EXPECT_EQ(tracker->Position(), 30);
  EXPECT_TRUE(changes.empty());

  // The widest range: products and the thumb place stay in range.
  tracker->SetOrientation(voVertical);
  tracker->SetBounds(kX, kY, 30, 130);
  tracker->SetMin(INT_MIN);
  tracker->SetMax(INT_MAX);
  tracker->SetPosition(INT_MAX);
  form->PaintPending();
  EXPECT_EQ(tracker->Thumb()->Top(), 0);
  EXPECT_EQ(At(5, 126), clLime);
  MouseDownAt(tracker->Thumb(), {3, 3});
  MouseMoveAt(tracker, {12, 120});
  Run();
  EXPECT_EQ(tracker->Position(), INT_MIN);
  MouseUpAt(tracker, {12, 120});
  Run();
  // Cells far wider than the control paint only what shows, and a cell
  // longer than the control leaves no whole cell: none is drawn.
  tracker->SetSolidFill(true);
  tracker->SetBarWidth(INT_MAX);
  EXPECT_EQ(Art(TRect(0, 21, 30, 22)), std::string(30, 'o') + "\n");
  tracker->SetSolidFill(false);
  EXPECT_NE(At(0, 21), At(1, 21));  // still the checkerboard
  tracker->SetTickHeight(INT_MAX);
  EXPECT_EQ(At(0, 21), clBlack);
}

// The tracker ignores the wheel; an application steps it through
// OnMouseWheel, which also hears the turns over the thumb.
TEST_F(TrackerTest, WheelTurnsReachOnMouseWheelAlsoOverTheThumb) {
  int turned = 0;
  tracker->OnMouseWheel = [&](TObject* sender, TShiftState, int delta, TPoint, bool& handled) {
    EXPECT_EQ(sender, tracker);
    turned += delta;
    handled = true;
  };
  MouseWheelAt(tracker->Thumb(), {3, 3}, 120);
  MouseWheelAt(tracker, {5, 5}, -240);
  Run();
  EXPECT_EQ(turned, -120);
  EXPECT_EQ(tracker->Position(), 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(TrackerTest, ThumbIsNotAChildOfTheFormFile) {
  std::vector<TComponent*> children;
  form->GetChildren([&](TComponent* c) { children.push_back(c); }, form.get());
  EXPECT_EQ(children, (std::vector<TComponent*>{tracker}));
  children.clear();
  tracker->GetChildren([&](TComponent* c) { children.push_back(c); }, tracker);
  EXPECT_TRUE(children.empty());
}

TEST(TrackerStreamTest, StoredValuesLoadAsStored) {
  TZyTracker plain(nullptr);
  plain.SetName("Tracker1");
  const std::string defaults = WriteComponentText(&plain);
  for (const char* name : {"Palette", "Position", "Max", "Min", "Orientation", "SolidFill", "BarWidth",
                           "TickHeight", "Color", "object Tracker1: TZyTracker\n  object"})
    EXPECT_EQ(defaults.find(name), std::string::npos) << name << " in\n" << defaults;

  TZyTracker tracker(nullptr);
  tracker.SetName("Tracker1");
  tracker.Palette()->SetHigh(clRed);
  tracker.SetMax(300);
  tracker.SetMin(150);
  tracker.SetPosition(250);  // stored before Max and Min
  tracker.SetOrientation(voHorizontal);
  tracker.SetSolidFill(true);
  tracker.SetBarWidth(12);
  tracker.SetTickHeight(3);
  const std::string text = WriteComponentText(&tracker);
  EXPECT_LT(text.find("Position"), text.find("Max"));
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* copy = dynamic_cast<TZyTracker*>(back.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Palette()->High(), clRed);
  EXPECT_EQ(copy->Min(), 150);
  EXPECT_EQ(copy->Max(), 300);
  EXPECT_EQ(copy->Position(), 250);
  EXPECT_EQ(copy->Orientation(), voHorizontal);
  EXPECT_EQ(copy->Width(), 130);  // the stored size, not swapped again
  EXPECT_EQ(copy->Height(), 30);
  EXPECT_TRUE(copy->SolidFill());
  EXPECT_EQ(copy->BarWidth(), 12);
  EXPECT_EQ(copy->TickHeight(), 3);
  EXPECT_EQ(WriteComponentText(copy), text);
}

}  // namespace
}  // namespace zuvovez
