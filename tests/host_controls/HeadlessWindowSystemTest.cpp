/*
 * Checks the in-memory window system that the other host tests stand on: presenting pixels,
 * routing mouse, keys and focus, the virtual clock, popup menus, and which backend gets selected.
 * Input calls only queue events; WaitAndDispatch hands them to each window's client, so the tests
 * give input first, dispatch, and then compare what a RecordingClient has collected. Screen
 * positions turn into client coordinates on the way. Time moves only through waits and explicit
 * calls, so results do not depend on the speed of the machine. The selection test at the end
 * replaces the global window system and has to restore it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "zuvovez/host/core/DateTime.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/Clock.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

using K = TWindowEvent::Kind;

// Records what the window system delivers to one window.
class RecordingClient : public TWindowClient {
 public:
  void HandleWindowEvent(const TWindowEvent& event) override {
    events.push_back(event);
    // Runs after the event is stored, so an event whose callback throws is still on record. The
    // failing handler test counts on this order.
    if (onEvent) onEvent(event);
  }
  std::vector<K> Kinds() const {
    std::vector<K> k;
    for (const auto& e : events) k.push_back(e.kind);
    return k;
  }
  std::vector<TWindowEvent> events;
  std::function<void(const TWindowEvent&)> onEvent;
};

class HeadlessTest : public ::testing::Test {
 protected:
  // Each test starts on its own window system; the clock and counter tests rely on values that
  // begin at zero.
  void SetUp() override { ws = &UseHeadless(); }
  // Opens a shown, focused window and dispatches at once, so that its activation events can be
  // thrown away and a test sees just what it causes itself. Only this client's list is cleared: a
  // window opened earlier keeps the FocusOut it receives here.
  TWindowId Open(RecordingClient& c, TRect bounds, bool popup = false) {
    TWindowParams p;
    p.Bounds = bounds;
    p.Popup = popup;
    TWindowId id = ws->CreateWindow(p, &c);
    ws->ShowWindow(id, true);
    ws->WaitAndDispatch(0);  // activation events
    c.events.clear();
    return id;
  }
  THeadlessWindowSystem* ws = nullptr;
};

TEST_F(HeadlessTest, PresentCopiesOnlyTheDamageAndCountsIt) {
  RecordingClient c;
  TWindowId id = Open(c, Bounds(100, 50, 40, 30));
  std::vector<TPixel> pixels(40 * 30, 0x112233);
  TSurface s{pixels.data(), 40, 30, 40};
  const TRect damage[] = {Rect(2, 3, 12, 8), Rect(35, 25, 60, 60)};  // the second is cut to the window
  ws->Present(id, s, damage);
  EXPECT_EQ(ws->PresentCalls(), 1u);
  // The first rectangle is 10 x 5. The second, cut at 40 x 30, leaves 5 x 5, so 75 pixels or 300
  // bytes in all.
  EXPECT_EQ(ws->PresentedPixels(), 10u * 5 + 5 * 5);
  EXPECT_EQ(ws->PresentedBytes(), ws->PresentedPixels() * 4);
  EXPECT_EQ(ws->WindowPixel(id, 2, 3), 0x112233u);
  EXPECT_EQ(ws->WindowPixel(id, 11, 7), 0x112233u);
  EXPECT_EQ(ws->WindowPixel(id, 12, 7), 0u);  // outside the damage: not on screen yet
  EXPECT_EQ(ws->WindowPixel(id, 1, 3), 0u);
  EXPECT_EQ(ws->WindowPixel(id, 39, 29), 0x112233u);

  TBitmap bmp;
  ws->WindowToBitmap(id, bmp);
  ASSERT_EQ(bmp.Width(), 40);
  ASSERT_EQ(bmp.Height(), 30);
  EXPECT_EQ(bmp.GetPixelColor(5, 5), TColor(0x332211));  // TColor is $BBGGRR
  EXPECT_EQ(bmp.GetPixelColor(20, 20), clBlack);

  TBitmap screen;
  ws->ScreenToBitmap(screen);
  // With the window at (100, 50) this is its pixel (5, 5), inside the damage. The next one is (4,
  // 2), a row above the damage, which starts at row 3.
  EXPECT_EQ(screen.GetPixelColor(105, 55), TColor(0x332211));
  EXPECT_EQ(screen.GetPixelColor(104, 52), clBlack);

  ws->ResetCounters();
  // An empty damage list means nothing to copy, not the whole window.
  ws->Present(id, s, {});
  EXPECT_EQ(ws->PresentedPixels(), 0u);
}

// A window squeezed to no width or no height holds an empty frame; every
// path that copies frame rows must cope with it (the sanitizer build checks
// the indexing) and the window must grow back normally.
TEST_F(HeadlessTest, AWindowOfNoWidthOrHeightKeepsWorking) {
  RecordingClient c;
  TWindowId id = Open(c, Bounds(10, 10, 40, 30));
  std::vector<TPixel> pixels(40 * 30, 0x445566);
  const TRect all[] = {Rect(0, 0, 40, 30)};
  ws->Present(id, TSurface{pixels.data(), 40, 30, 40}, all);
  // Each round squeezes the window, reads it both alone and as part of the screen, and grows it
  // back, so every size starts from a normal frame.
  for (TRect b : {Bounds(10, 10, 0, 30), Bounds(10, 10, 40, 0), Bounds(10, 10, 0, 0)}) {
    ws->SetWindowBounds(id, b);
    TBitmap bmp;
    ws->WindowToBitmap(id, bmp);
    EXPECT_EQ(bmp.Width(), b.Width());
    EXPECT_EQ(bmp.Height(), b.Height());
    TBitmap screen;
    ws->ScreenToBitmap(screen);
    ws->SetWindowBounds(id, Bounds(10, 10, 40, 30));
  }
  ws->SetWindowBounds(id, Bounds(10, 10, 0, 30));
  // The damage still says 40 x 30 while the window has no width, so it must be cut down to nothing
  // before rows are copied.
  ws->Present(id, TSurface{pixels.data(), 0, 30, 40}, all);
  ws->SetWindowBounds(id, Bounds(10, 10, 40, 30));
  ws->Present(id, TSurface{pixels.data(), 40, 30, 40}, all);
  // The bottom right pixel proves that the regrown frame has its full size again.
  EXPECT_EQ(ws->WindowPixel(id, 39, 29), 0x445566u);
}

TEST_F(HeadlessTest, MouseGoesToTheTopmostWindowInClientCoordinatesAndStaysWithThePress) {
  RecordingClient back, front;
  TWindowId b = Open(back, Bounds(0, 0, 300, 300));
  TWindowId f = Open(front, Bounds(100, 100, 50, 50));
  ASSERT_EQ(ws->WindowAt({120, 120}), f);
  ASSERT_EQ(ws->WindowAt({20, 20}), b);
  back.events.clear();  // the focus moved to the front window

  ws->MouseMove({20, 30});
  ws->MouseDown({120, 130}, mbLeft);
  ws->MouseMove({10, 10});  // dragged out: the pressed window keeps the mouse
  ws->MouseUp({10, 10}, mbLeft);
  ws->MouseMove({11, 10});
  // Five calls make ten events, because crossing from one window to the other adds a leave and an
  // enter. All of them wait in the queue until the dispatch below.
  EXPECT_EQ(ws->PendingEvents(), 10u);
  ws->WaitAndDispatch(0);

  EXPECT_EQ(back.Kinds(),
            (std::vector<K>{K::MouseEnter, K::MouseMove, K::MouseLeave, K::MouseEnter, K::MouseMove}));
  EXPECT_EQ(back.events[1].Pos, Point(20, 30));
  // No leave while the press lasts; it comes with the release.
  EXPECT_EQ(front.Kinds(),
            (std::vector<K>{K::MouseEnter, K::MouseDown, K::MouseMove, K::MouseUp, K::MouseLeave}));
  EXPECT_EQ(front.events[1].Pos, Point(20, 30));
  EXPECT_TRUE(front.events[1].Shift.Contains(ssLeft));
  // Screen (10, 10) less the window's origin (100, 100). While the button is held, client
  // coordinates may be negative.
  EXPECT_EQ(front.events[2].Pos, Point(-90, -90));
  EXPECT_TRUE(front.events[2].Shift.Contains(ssLeft));
  EXPECT_FALSE(front.events[3].Shift.Contains(ssLeft));  // the release reports the state after it
  EXPECT_EQ(ws->CursorPos(), Point(11, 10));
}

TEST_F(HeadlessTest, ClicksDoubleClicksWheelAndKeys) {
  RecordingClient c;
  TWindowId id = Open(c, Bounds(10, 10, 100, 100));
  ws->DoubleClick({20, 20}, mbLeft, {ssCtrl});
  ws->MouseWheel({30, 30}, -120);
  ws->KeyDown(VK_SHIFT);
  ws->KeyDown('A');
  // The last two bytes are one character in UTF-8, so the text arrives as two events, not three.
  ws->TypeText("A\xC3\xA9");
  ws->KeyUp('A');
  ws->KeyUp(VK_SHIFT);
  ws->PressKey(VK_TAB);
  ws->WaitAndDispatch(0);
  std::vector<TWindowEvent> mouse;
  // Presses are checked apart from the rest, since the double click consists of two of them and
  // only the second counts as double.
  for (const auto& e : c.events)
    if (e.kind == K::MouseDown) mouse.push_back(e);
  ASSERT_EQ(mouse.size(), 2u);
  EXPECT_EQ(mouse[0].ClickCount, 1);
  EXPECT_FALSE(mouse[0].Shift.Contains(ssDouble));
  EXPECT_EQ(mouse[1].ClickCount, 2);
  EXPECT_TRUE(mouse[1].Shift.Contains(ssDouble));
  EXPECT_TRUE(mouse[1].Shift.Contains(ssCtrl));
  EXPECT_EQ(mouse[1].Pos, Point(10, 10));

  std::vector<TWindowEvent> rest;
  for (const auto& e : c.events)
    if (e.kind != K::MouseDown && e.kind != K::MouseUp && e.kind != K::MouseMove && e.kind != K::MouseEnter)
      rest.push_back(e);
  // In order: wheel, Shift down, A down, the two texts, A up, Shift up, Tab down, Tab up. Pressing
  // the A key yields no text of its own; only TypeText does.
  ASSERT_EQ(rest.size(), 9u);
  EXPECT_EQ(rest[0].kind, K::MouseWheel);
  EXPECT_EQ(rest[0].WheelDelta, -120);
  EXPECT_EQ(rest[2].Key, 'A');
  EXPECT_TRUE(rest[2].Shift.Contains(ssShift));  // Shift is held
  EXPECT_EQ(rest[3].Text, "A");
  EXPECT_EQ(rest[4].Text, "\xC3\xA9");
  EXPECT_EQ(rest[6].kind, K::KeyUp);
  EXPECT_EQ(rest[6].Key, VK_SHIFT);
  EXPECT_EQ(rest[7].Key, VK_TAB);
  EXPECT_FALSE(rest[7].Shift.Contains(ssShift));  // released before
  EXPECT_EQ(rest[8].kind, K::KeyUp);
  (void)id;
}

TEST_F(HeadlessTest, FocusFollowsShowingAndKeysGoToTheFocusedWindow) {
  RecordingClient a, b;
  TWindowId ida = Open(a, Bounds(0, 0, 10, 10));
  TWindowId idb = Open(b, Bounds(0, 0, 10, 10));
  EXPECT_EQ(ws->FocusedWindow(), idb);
  // Showing b took the focus from a, after a's own list had been cleared.
  EXPECT_EQ(a.Kinds(), std::vector<K>{K::FocusOut});
  a.events.clear();
  ws->FocusWindow(ida);
  ws->KeyDown(VK_RETURN);
  ws->ShowWindow(ida, false);  // focus passes on to b
  ws->RequestClose(idb);
  ws->WaitAndDispatch(0);
  // The key was addressed when it was pressed, so it still reaches a, although a is hidden before
  // the loop runs.
  EXPECT_EQ(a.Kinds(), (std::vector<K>{K::FocusIn, K::KeyDown, K::FocusOut}));
  // FocusOut when a is focused, FocusIn when a is hidden, then the close request, which is only
  // reported: b stays open and keeps the focus.
  EXPECT_EQ(b.Kinds(), (std::vector<K>{K::FocusOut, K::FocusIn, K::Close}));
  EXPECT_EQ(ws->FocusedWindow(), idb);
}

TEST_F(HeadlessTest, EventsOfADestroyedWindowAreDroppedAndAFailingHandlerKeepsTheRestQueued) {
  RecordingClient a, b;
  TWindowId ida = Open(a, Bounds(0, 0, 10, 10));
  TWindowId idb = Open(b, Bounds(20, 0, 10, 10));
  a.events.clear();
  ws->MouseMove({5, 5});
  ws->MouseMove({25, 5});
  ws->MouseMove({26, 5});
  // The moves above have already queued events for a; destroying the window discards them.
  ws->DestroyWindow(ida);
  b.onEvent = [&](const TWindowEvent& e) {
    if (e.kind == K::MouseEnter) throw Exception("boom");
  };
  // The exception passes through the dispatch to the caller. The event that failed is used up and
  // not delivered again, while the two moves behind it stay queued for the next call.
  EXPECT_THROW(ws->WaitAndDispatch(0), Exception);
  EXPECT_EQ(b.events.size(), 1u);
  EXPECT_TRUE(ws->WaitAndDispatch(0));
  EXPECT_EQ(b.Kinds(), (std::vector<K>{K::MouseEnter, K::MouseMove, K::MouseMove}));
  EXPECT_TRUE(a.events.empty());
  (void)idb;
}

TEST_F(HeadlessTest, ClipCursorConfinesThePointer) {
  TRect clip = Rect(100, 200, 150, 260);
  ws->SetCursorPos({10, 10});
  ws->ClipCursor(&clip);
  EXPECT_EQ(ws->CursorPos(), Point(100, 200));  // pulled inside at once
  ASSERT_TRUE(ws->CursorClip().has_value());
  EXPECT_EQ(*ws->CursorClip(), clip);
  ws->MouseMove({500, 500});
  EXPECT_EQ(ws->CursorPos(), Point(149, 259));  // right and bottom are exclusive
  ws->MouseMove({120, 230});
  EXPECT_EQ(ws->CursorPos(), Point(120, 230));
  ws->ClipCursor(nullptr);
  EXPECT_FALSE(ws->CursorClip().has_value());
  ws->MouseMove({5000, -7});
  // Both axes are limited on their own: 5000 becomes the last column and -7 becomes 0.
  EXPECT_EQ(ws->CursorPos(), Point(1919, 0));  // the screen still bounds it
  ws->SetScreenSize(800, 600);
  EXPECT_EQ(ws->ScreenSize(), Point(800, 600));
  // Shrinking the screen pulls the pointer in at once, without a mouse event: 1919 becomes 799.
  EXPECT_EQ(ws->CursorPos(), Point(799, 0));
}

TEST_F(HeadlessTest, CursorShapesAreRecorded) {
  RecordingClient c;
  TWindowId id = Open(c, Bounds(0, 0, 10, 10));
  TCursorShape s;
  s.SystemId = -21;
  ws->SetCursorShape(id, s);
  EXPECT_EQ(ws->Window(id)->Cursor.SystemId, -21);
  // The shape can be read back from the window and as the last one set anywhere.
  EXPECT_EQ(ws->LastCursorShape().SystemId, -21);
  EXPECT_EQ(ws->CursorShapeChanges(), 1u);
}

TEST_F(HeadlessTest, VirtualClockOnlyMovesWhenAskedAndWaitsNeverBlock) {
  const double start = ws->Now();
  EXPECT_EQ(ws->MonotonicMs(), 0);
  EXPECT_FALSE(ws->WaitAndDispatch(0));
  EXPECT_FALSE(ws->WaitAndDispatch(-1));  // nothing can arrive: returns at once
  EXPECT_EQ(ws->MonotonicMs(), 0);
  EXPECT_FALSE(ws->WaitAndDispatch(250));  // sleeps 250 virtual ms
  EXPECT_EQ(ws->MonotonicMs(), 250);
  // The endless wait and the 250 ms wait count as idle waits, the wait of 0 as a poll. Only the
  // 250 ms add to the idle time, as the endless wait returned without sleeping.
  EXPECT_EQ(ws->IdleWaits(), 2u);
  EXPECT_EQ(ws->Polls(), 1u);
  EXPECT_EQ(ws->IdleWaitMs(), 250);
  ws->AdvanceTime(750);
  // 250 ms slept and 750 ms advanced: the wall clock moves along with the monotonic one.
  EXPECT_EQ(DateTimeToMSecs(ws->Now()) - DateTimeToMSecs(start), 1000);

  // With input queued, a wait delivers it and does not sleep.
  RecordingClient c;
  TWindowId id = Open(c, Bounds(0, 0, 10, 10));
  ws->RequestClose(id);
  EXPECT_TRUE(ws->WaitAndDispatch(5000));
  // Still at 1000; had the wait slept its timeout, the clock would show 6000.
  EXPECT_EQ(ws->MonotonicMs(), 1000);
}

TEST_F(HeadlessTest, WallClockIsSettableAndReadThroughNowAndTime) {
  ws->SetNow(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 500));
  // 600 ms after 23:59:59.500 is 00:00:00.100 on the next day, and as 2024 is a leap year that day
  // is 1 March.
  ws->AdvanceTime(600);
  int y, mo, d, h, mi, s, ms;
  DecodeDate(Now(), y, mo, d);
  DecodeTime(Now(), h, mi, s, ms);
  EXPECT_EQ(y * 10000 + mo * 100 + d, 20240301);
  EXPECT_EQ(h * 10000000 + mi * 100000 + s * 1000 + ms, 100);
  ws->SetTimeOfDay(13, 14, 15, 16);
  DecodeTime(Time(), h, mi, s, ms);
  // The fields are packed as decimal digits, hours first and three digits for milliseconds, so one
  // comparison covers all four: 13:14:15.016 reads 131415016.
  EXPECT_EQ(h * 10000000 + mi * 100000 + s * 1000 + ms, 131415016);
  DecodeDate(Date(), y, mo, d);
  // Setting the time of day leaves the date alone.
  EXPECT_EQ(y * 10000 + mo * 100 + d, 20240301);
  EXPECT_LT(Time(), 1.0);
  // Setting the wall clock does not touch the tick count; it holds just the 600 ms that were
  // advanced.
  EXPECT_EQ(GetTickCount(), 600);
}

TEST_F(HeadlessTest, PopupMenusAreRecordedAndAChoiceArrivesThroughTheLoop) {
  std::vector<std::vector<int>> chosen;
  TPopupMenuRequest r;
  r.Pos = {40, 50};
  r.Items = {{"&Open", true, false, true, {}},
             {"-", true, false, true, {}},
             {"Off", false, false, true, {}},
             {"More", true, false, true, {{"A && B", true, true, true, {}}}}};
  r.Choose = [&](const std::vector<int>& path) { chosen.push_back(path); };
  ws->ShowPopupMenu(r);
  ASSERT_NE(ws->OpenPopup(), nullptr);
  EXPECT_EQ(ws->OpenPopup()->Pos, Point(40, 50));
  // A path holds one index for each menu level. Refused choices, even an index past the end,
  // return false and leave the menu open for the next attempt.
  EXPECT_FALSE(ws->ChoosePopupItem(std::vector<int>{2}));  // disabled
  EXPECT_FALSE(ws->ChoosePopupItem(std::vector<int>{1}));  // separator
  EXPECT_FALSE(ws->ChoosePopupItem(std::vector<int>{3}));  // a submenu opens, it is not chosen
  EXPECT_FALSE(ws->ChoosePopupItem(std::vector<int>{9}));
  // Captions are matched as the user sees them: a single & is dropped and && stands for one &. The
  // search goes into submenus, so this finds the path {3, 0}.
  EXPECT_TRUE(ws->ChoosePopupItem(std::string("A & B")));
  EXPECT_EQ(ws->OpenPopup(), nullptr);
  EXPECT_TRUE(chosen.empty());  // not before the loop runs
  ws->WaitAndDispatch(0);
  EXPECT_EQ(chosen, (std::vector<std::vector<int>>{{3, 0}}));
  EXPECT_FALSE(ws->ChoosePopupItem(std::string("Open")));  // the menu is closed
  ws->ShowPopupMenu(r);
  EXPECT_TRUE(ws->ChoosePopupItem(std::string("Open")));
  ws->WaitAndDispatch(0);
  EXPECT_EQ(chosen.back(), std::vector<int>{0});
  // Counts the menus shown, not the choices made or refused.
  EXPECT_EQ(ws->PopupCount(), 2);
}

// A display backend that can be told whether a display is available.
class FakeDisplay : public THeadlessWindowSystem {
 public:
  std::string Name() const override { return "fake"; }
};
bool gFakeAvailable = false;
// Registers while the program's globals are initialised, before a test runs. The factory reads the
// flag each time it is called, and a null result means that no display is available.
const bool kFakeRegistered = RegisterDisplayBackend("fake", []() -> std::unique_ptr<TWindowSystem> {
  if (!gFakeAvailable) return nullptr;
  return std::make_unique<FakeDisplay>();
});

TEST(WindowSystemSelection, RegisteredBackendWhenAvailableElseHeadlessAndTheEnvironmentDecides) {
  ASSERT_TRUE(kFakeRegistered);
  // The destructor also runs when an assertion leaves the test early, so neither the variable nor
  // the fake backend leaks into later tests.
  struct Restore {
    ~Restore() {
      gFakeAvailable = false;
      unsetenv("ZUVOVEZ_BACKEND");
      UseHeadless();
    }
  } restore;
  auto pick = []() {
    // Drops the current window system, so that the next WindowSystem() call selects afresh;
    // otherwise the earlier choice would stay.
    ResetWindowSystem();
    return WindowSystem().Name();
  };
  gFakeAvailable = false;
  EXPECT_EQ(pick(), "headless");
  gFakeAvailable = true;
  EXPECT_EQ(pick(), "fake");
  setenv("ZUVOVEZ_BACKEND", "headless", 1);
  EXPECT_EQ(pick(), "headless");
  setenv("ZUVOVEZ_BACKEND", "nosuch", 1);
  // An unknown name falls back to headless, not to the fake display, which is available at this
  // point.
  EXPECT_EQ(pick(), "headless");
  setenv("ZUVOVEZ_BACKEND", "fake", 1);
  EXPECT_EQ(pick(), "fake");
  gFakeAvailable = false;
  EXPECT_EQ(pick(), "headless");  // forced but unavailable
}

}  // namespace
}  // namespace zuvovez
