// Hints with injected input on a headless form: the pause before a hint
// shows, where its window appears and what it shows, ShowHint and
// ParentShowHint, and the moves, presses and keys that hide it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/HintWindow.h"

namespace zuvovez {
namespace {

// Two controls side by side differ only in ShowHint, and a panel holds a child with no hint of its
// own, so a test picks its case by where it moves the pointer.
class HintTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 200, clWhite);
    level = Make("Level", 10, 10, true);
    quiet = Make("Quiet", 150, 10, false);
    panel = Make("", 10, 100, true);
    panel->SetHint("Panel");
    inner = new TCustomControl(form.get());
    inner->SetBounds(5, 5, 40, 30);
    inner->SetParent(panel);
  }
  // The form owns every control made here, so the tests keep plain pointers and free nothing
  // unless the deletion itself is under test.
  TCustomControl* Make(const std::string& hint, int left, int top, bool show) {
    auto* c = new TCustomControl(form.get());
    c->SetBounds(left, top, 100, 60);
    c->SetParent(form.get());
    c->SetHint(hint);
    c->SetShowHint(show);
    return c;
  }
  // Takes a point in the control's own client coordinates and drains the queue before returning,
  // so the move has been handled when the next Wait starts.
  void MoveTo(TControl* c, int x = 20, int y = 20) {
    ws->MouseMove(c->ClientToScreen({x, y}));
    Application()->ProcessMessages();
  }
  // Advances the application's clock instead of sleeping, which lets 499 ms and then 1 ms land
  // exactly on either side of a 500 ms pause.
  void Wait(int ms) { Application()->AdvanceClock(ms); }
  void TearDown() override {
    // The hint ends first, while the control it points to and the form still exist.
    CancelHint();
    testing::THeadlessFormTest::TearDown();
  }

  TCustomControl* level = nullptr;
  TCustomControl* quiet = nullptr;
  TCustomControl* panel = nullptr;
  TCustomControl* inner = nullptr;
};

TEST_F(HintTest, AHintShowsAfterThePauseBelowThePointer) {
  EXPECT_TRUE(Application()->ShowHint());
  EXPECT_EQ(Application()->HintPause(), 500);
  MoveTo(level);
  Wait(499);
  EXPECT_FALSE(CurrentHint().Showing);
  Wait(1);
  const THintInfo hint = CurrentHint();
  ASSERT_TRUE(hint.Showing);
  EXPECT_EQ(hint.Text, "Level");
  EXPECT_EQ(hint.Control, level);
  const auto* window = ws->Window(hint.Window->WindowId());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible);
  EXPECT_TRUE(window->Params.Popup);
  const TPoint cursor = level->ClientToScreen({20, 20});
  // The window's left edge is at the pointer and its top 20 pixels beneath it.
  EXPECT_EQ(hint.Window->BoundsRect().Left, cursor.X);
  EXPECT_EQ(hint.Window->BoundsRect().Top, cursor.Y + 20);
  // The form keeps the keyboard; the window shows the text on the info colour.
  EXPECT_EQ(ws->FocusedWindow(), form->WindowId());
  // The mask drops the top byte, so only the colour is compared; (0, 0) is on the black edge and
  // (2, 2) already inside it.
  EXPECT_EQ(ws->WindowPixel(hint.Window->WindowId(), 0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(ws->WindowPixel(hint.Window->WindowId(), 2, 2),
            ColorToPixel(ColorToRGB(hint.Window->Picture().GetPixelColor(2, 2))));
  EXPECT_EQ(hint.Window->Picture().GetPixelColor(2, 2), ColorToRGB(clInfoBk));
  if (const char* dir = std::getenv("ZY_SCREENSHOT_DIR")) {
    ws->SaveWindowPng(hint.Window->WindowId(), std::string(dir) + "/hint.png");
  }
  // Moving inside the control keeps it.
  MoveTo(level, 30, 25);
  EXPECT_TRUE(CurrentHint().Showing);
}

TEST_F(HintTest, MovingOutPressingOrTypingHidesIt) {
  MoveTo(level);
  Wait(500);
  ASSERT_TRUE(CurrentHint().Showing);
  MoveTo(quiet);  // ShowHint off: no hint there
  EXPECT_FALSE(CurrentHint().Showing);
  // Twice the pause, so a hint merely delayed would have appeared by now.
  Wait(1000);
  EXPECT_FALSE(CurrentHint().Showing);

  MoveTo(level);
  Wait(500);
  ASSERT_TRUE(CurrentHint().Showing);
  ws->MouseDown(level->ClientToScreen({20, 20}));
  ws->MouseUp(level->ClientToScreen({20, 20}));
  Application()->ProcessMessages();
  EXPECT_FALSE(CurrentHint().Showing);
  Wait(1000);
  EXPECT_FALSE(CurrentHint().Showing);  // not again until the pointer comes back

  // The pointer has to leave and enter again, since the press ended the hint for this stay.
  MoveTo(quiet);
  MoveTo(level);
  Wait(500);
  ASSERT_TRUE(CurrentHint().Showing);
  ws->PressKey(VK_SPACE);
  Application()->ProcessMessages();
  EXPECT_FALSE(CurrentHint().Showing);
}

TEST_F(HintTest, ChildrenShowTheirParentsHintAndShowHintGoesDownWithParentShowHint) {
  EXPECT_TRUE(inner->ShowHint());  // from the panel, through ParentShowHint
  MoveTo(inner, 5, 5);
  Wait(500);
  ASSERT_TRUE(CurrentHint().Showing);
  EXPECT_EQ(CurrentHint().Text, "Panel");
  // The hint names the control whose text it shows, not the child under the pointer.
  EXPECT_EQ(CurrentHint().Control, panel);

  // The application's switch turns every hint off.
  CancelHint();
  Application()->SetShowHint(false);
  MoveTo(level);
  Wait(1000);
  EXPECT_FALSE(CurrentHint().Showing);
  Application()->SetShowHint(true);
  Application()->SetHintPause(100);
  // The pointer already rests on level, so it goes out and back to start a new pause, now 100 ms.
  MoveTo(quiet);
  MoveTo(level);
  Wait(100);
  EXPECT_TRUE(CurrentHint().Showing);
}

TEST_F(HintTest, AControlFreedUnderItsHintTakesTheHintAlong) {
  MoveTo(level);
  Wait(500);
  ASSERT_TRUE(CurrentHint().Showing);
  // The control dies while its hint is up; the next move and the wait must neither use it nor
  // bring the hint back.
  delete level;
  level = nullptr;
  MoveTo(quiet);
  EXPECT_FALSE(CurrentHint().Showing);
  Wait(1000);
  EXPECT_FALSE(CurrentHint().Showing);
}

}  // namespace
}  // namespace zuvovez
