/*
 * Drives the global Screen and Application objects on a headless window system and reads the
 * results back from them or from the window system's own windows, pixels and counters. The fixture
 * resets the application around each test, so forms, timers and cursors are set up anew in the
 * test body. Shown or changed forms reach the window only once ProcessMessages has run, which is
 * why the pixel checks follow it. In the tests of Run a timer handler plays the user and asks for
 * windows to be closed, and the tick count shows when the loop ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Resources.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
  }
  // A test may leave a cursor override set, so it is taken back before the application is reset.
  void TearDown() override {
    Screen()->SetCursor(crDefault);
    ResetApplication();
  }
  THeadlessWindowSystem* ws = nullptr;
};

TEST_F(ScreenTest, SizeResolutionAndStandardCursors) {
  EXPECT_EQ(Screen()->Width(), 1920);
  EXPECT_EQ(Screen()->Height(), 1080);
  // The size is changed after Screen has already reported the old one, so a value cached at the
  // first call would fail here.
  ws->SetScreenSize(1024, 768);
  EXPECT_EQ(Screen()->Width(), 1024);
  EXPECT_EQ(Screen()->PixelsPerInch(), 96);
  // A standard cursor is only a system id and has no pixels; Argb is null for it.
  EXPECT_EQ(Screen()->Cursors(crHandPoint).SystemId, crHandPoint);
  EXPECT_EQ(Screen()->Cursors(crIBeam).Argb, nullptr);
  EXPECT_FALSE(Screen()->HasCursor(77));
  EXPECT_EQ(Screen()->Cursors(77).SystemId, crDefault);  // no entry: the arrow
}

// Covers the ways into the cursor table: bitmap with mask, bitmap with a transparent colour, a
// ready shape, and a resource.
TEST_F(ScreenTest, CustomCursorsOwnTheirPixels) {
  TBitmap image(3, 2);
  image.Canvas()->Brush()->SetColor(clRed);
  image.Canvas()->FillRect(Rect(0, 0, 3, 2));
  image.Canvas()->SetPixel(0, 0, clFuchsia);
  {
    // The mask lives only in this block, so the cursor is read after the mask is gone.
    TBitmap mask(3, 2);
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect(Rect(0, 0, 3, 2));
    // Pixels are stored row by row, so (2, 1) in an image 3 wide is index 1 * 3 + 2 = 5, the entry
    // checked below.
    mask.Canvas()->SetPixel(2, 1, clWhite);
    // The hot spot's y of 9 lies outside the two rows, 0 and 1, and so becomes 1.
    Screen()->LoadCursorFromBitmaps(5, image, &mask, 1, 9);
  }
  const TCursorShape& s = Screen()->Cursors(5);
  ASSERT_NE(s.Argb, nullptr);
  EXPECT_EQ(s.Width, 3);
  EXPECT_EQ(s.HotY, 1);  // clamped into the image
  EXPECT_EQ(s.Argb[1], 0xFFFF0000u);
  EXPECT_EQ(s.Argb[5], 0u);  // white in the mask: transparent

  // Without a mask the given colour decides: the fuchsia pixel at index 0 turns transparent, and
  // index 5, cut out by the mask before, is now opaque red.
  Screen()->LoadCursorFromBitmaps(6, image, nullptr, 0, 0, clFuchsia);
  EXPECT_EQ(Screen()->Cursors(6).Argb[0], 0u);
  EXPECT_EQ(Screen()->Cursors(6).Argb[5], 0xFFFF0000u);

  std::vector<std::uint32_t> argb(4, 0xFF00FF00u);
  TCursorShape mine{2, 2, argb.data(), 1, 1, 0};
  Screen()->SetCursors(7, mine);
  argb.assign(4, 0);  // the table holds a copy
  EXPECT_EQ(Screen()->Cursors(7).Argb[3], 0xFF00FF00u);
  // A mask must have the size of its image; 1 by 1 against 3 by 2 is refused.
  TBitmap wrongMask(1, 1);
  EXPECT_THROW(Screen()->LoadCursorFromBitmaps(8, image, &wrongMask, 0, 0), EInvalidGraphic);
  EXPECT_THROW(Screen()->LoadCursorFromResource(1, "NOSUCHCURSOR"), EResNotFound);
  for (const TResourceImage& r : BuiltinResources()) {
    if (r.Kind != TResourceKind::Cursor) continue;
    Screen()->LoadCursorFromResource(1, r.Name);
    EXPECT_EQ(Screen()->Cursors(1).Width, r.Width);
    EXPECT_EQ(Screen()->Cursors(1).HotX, r.HotX);
    // One cursor is enough; the name comes from the resource list so that the test does not depend
    // on a particular one.
    break;
  }
}

TEST_F(ScreenTest, FormsListActiveFormAndTheCursorOverride) {
  auto* a = new TForm(nullptr);
  auto* b = new TForm(nullptr);
  EXPECT_EQ(Screen()->FormCount(), 2);
  EXPECT_EQ(Screen()->Forms(0), a);
  EXPECT_EQ(Screen()->Forms(1), b);
  // Indexes run from 0 to FormCount() - 1. Unlike an unknown cursor number, which falls back to
  // the arrow, a bad form index throws.
  EXPECT_THROW(Screen()->Forms(2), EListError);
  b->Show();
  Application()->ProcessMessages();
  EXPECT_EQ(Screen()->ActiveForm(), b);

  Screen()->SetCursor(crHourGlass);
  // The override reaches the window that is already open at once, with no messages processed in
  // between.
  EXPECT_EQ(ws->Window(b->WindowId())->Cursor.SystemId, crHourGlass);
  // While an override is set, it wins over the cursor asked for; crDefault ends it.
  EXPECT_EQ(Screen()->CursorShape(crIBeam).SystemId, crHourGlass);
  Screen()->SetCursor(crDefault);
  EXPECT_EQ(Screen()->CursorShape(crIBeam).SystemId, crIBeam);
  delete a;
  EXPECT_EQ(Screen()->FormCount(), 1);
  delete b;
  EXPECT_EQ(Screen()->FormCount(), 0);
  // Deleting the active form must also clear ActiveForm, or it would point at a destroyed object.
  EXPECT_EQ(Screen()->ActiveForm(), nullptr);
}

TEST_F(ScreenTest, ProcessMessagesPaintsFormsAndThenStaysIdle) {
  TForm* form = Application()->CreateForm<TForm>();
  EXPECT_EQ(Application()->MainForm(), form);
  form->SetBounds(100, 100, 200, 150);
  form->SetColor(clRed);
  form->Show();
  Application()->ProcessMessages();
  EXPECT_FALSE(form->HasPendingPaint());
  EXPECT_EQ(ws->WindowPixel(form->WindowId(), 10, 10), ColorToPixel(clRed));
  // The counters start again after the first paint, so a present counted below can only come from
  // the two idle calls.
  ws->ResetCounters();
  Application()->ProcessMessages();
  Application()->ProcessMessages();
  EXPECT_EQ(ws->PresentCalls(), 0u);
  form->SetColor(clLime);
  Application()->ProcessMessages();
  EXPECT_GT(ws->PresentCalls(), 0u);
  EXPECT_EQ(ws->WindowPixel(form->WindowId(), 10, 10), ColorToPixel(clLime));
}

TEST_F(ScreenTest, RunEndsWhenTheMainFormIsClosed) {
  TForm* form = Application()->CreateForm<TForm>();
  form->SetBounds(0, 0, 100, 100);
  // The user closes the window after a while; a timer keeps the loop busy.
  TTimer* t = new TTimer(form);
  t->SetInterval(100);
  int ticks = 0;
  t->OnTimer = [&](TObject*) {
    // The close is requested from inside the third tick. A count of exactly 3 afterwards means the
    // loop ended before another tick came.
    if (++ticks == 3) ws->RequestClose(form->WindowId());
  };
  Application()->Run();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(Application()->Terminated());  // ended by the closed main form
}

TEST_F(ScreenTest, RunWithoutAMainFormEndsWhenTheLastVisibleFormIsClosed) {
  // Two forms, neither the main one; a timer outlives both and would keep
  // the loop going. Closing the first leaves the loop running, closing the
  // second ends it.
  TForm first(nullptr), second(nullptr);
  first.SetBounds(0, 0, 100, 100);
  second.SetBounds(120, 0, 100, 100);
  first.Show();
  second.Show();
  // The timer belongs to a plain component, so closing a form cannot take it away.
  TComponent owner(nullptr);
  TTimer* t = new TTimer(&owner);
  t->SetInterval(100);
  int ticks = 0;
  t->OnTimer = [&](TObject*) {
    ++ticks;
    // Tick 2 closes the first form, tick 3 can only come if the loop went on, and tick 4 closes
    // the second. The expected total is therefore 4, well short of the emergency stop at 50.
    if (ticks == 2) ws->RequestClose(first.WindowId());
    if (ticks == 4) ws->RequestClose(second.WindowId());
    if (ticks == 50) Application()->Terminate();  // the loop failed to end by itself
  };
  ASSERT_EQ(Application()->MainForm(), nullptr);
  Application()->Run();
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(first.Visible());
  EXPECT_FALSE(second.Visible());
  EXPECT_FALSE(Application()->Terminated());
}

}  // namespace
}  // namespace zuvovez
