/*
 * Tests the message loop on a headless window system whose clock is virtual, so waits of seconds
 * cost no real time and tick counts are exact. Input is queued on the window system, then one of
 * the loop's entry points delivers it to a window client, fires due timers and asks for damage to
 * be painted. Tests that use the client first process messages to get its activation out of the
 * way and then clear what was recorded. ProcessMessages handles what is there and returns,
 * HandleMessage may sleep until the next timer, and Run and RunModal repeat until an end condition
 * holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

using K = TWindowEvent::Kind;

// A window client with damage of its own: it presents its dirty rectangle
// when the loop asks it to paint.
class PaintingClient : public TWindowClient {
 public:
  // The pixels are filled before the window is created, since the window system gets a pointer to
  // this client and the window is shown at once.
  explicit PaintingClient(THeadlessWindowSystem& ws) : ws_(ws), pixels_(100 * 100, 0x00FF00) {
    TWindowParams p;
    p.Bounds = Bounds(10, 10, 100, 100);
    id = ws.CreateWindow(p, this);
    ws.ShowWindow(id, true);
  }
  // Destroying the window here keeps the window system from calling a client that no longer
  // exists. The client is a local of the test body, so it goes before TearDown resets the
  // application.
  ~PaintingClient() override { ws_.DestroyWindow(id); }
  void HandleWindowEvent(const TWindowEvent& e) override {
    // The kind is recorded before the handler runs, so an event whose handler throws is still
    // listed.
    kinds.push_back(e.kind);
    if (onEvent) onEvent(e);
  }
  void PaintPending() override {
    ++paints;
    TSurface s{pixels_.data(), 100, 100, 100};
    ws_.Present(id, s, std::span<const TRect>(&dirty, 1));
    // Emptying the rectangle ends the pending state; otherwise HasPendingPaint would stay true
    // after the paint.
    dirty = TRect{};
  }
  bool HasPendingPaint() const override { return !IsRectEmpty(dirty); }
  // Replaces the damage instead of joining it, so a second call before the paint discards the
  // first rectangle.
  void Invalidate(TRect r) { dirty = r; }

  TWindowId id = 0;
  TRect dirty;
  int paints = 0;
  std::vector<K> kinds;
  std::function<void(const TWindowEvent&)> onEvent;

 private:
  THeadlessWindowSystem& ws_;
  std::vector<TPixel> pixels_;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
  }
  void TearDown() override { ResetApplication(); }
  THeadlessWindowSystem* ws = nullptr;
};

TEST_F(ApplicationTest, ProcessMessagesDeliversInputThenPaintsOnlyWhatIsDamaged) {
  PaintingClient c(*ws);
  Application()->ProcessMessages();  // activation
  c.kinds.clear();
  ws->ResetCounters();
  c.onEvent = [&](const TWindowEvent& e) {
    if (e.kind == K::MouseDown) c.Invalidate(Rect(0, 0, 10, 5));
  };
  // The point is in screen coordinates and falls inside the window, which starts at (10, 10). The
  // pointer was elsewhere, so enter and move come before the button events.
  ws->Click({15, 15});
  Application()->ProcessMessages();
  EXPECT_EQ(c.kinds, (std::vector<K>{K::MouseEnter, K::MouseMove, K::MouseDown, K::MouseUp}));
  EXPECT_EQ(c.paints, 1);
  EXPECT_EQ(ws->PresentCalls(), 1u);
  // Only the damaged 10 by 5 rectangle is copied, 50 pixels, although the client's whole buffer is
  // green.
  EXPECT_EQ(ws->PresentedPixels(), 50u);
  EXPECT_EQ(ws->WindowPixel(c.id, 9, 4), 0x00FF00u);
  // The right edge is exclusive: x = 9 is the last painted column, and x = 10 keeps the window's
  // initial 0.
  EXPECT_EQ(ws->WindowPixel(c.id, 10, 4), 0u);
}

TEST_F(ApplicationTest, IdleMeansIdle) {
  PaintingClient c(*ws);
  TComponent owner(nullptr);
  auto* t = new TTimer(&owner);
  t->SetInterval(250);
  int ticks = 0;
  t->OnTimer = [&](TObject*) { ++ticks; };
  Application()->ProcessMessages();
  ws->ResetCounters();
  // The first paint count is kept as the baseline, so only paints made by the idle turns would
  // show.
  const int paints = c.paints;

  // Nothing due, no input: nothing painted or presented, and no sleep.
  for (int i = 0; i < 5; ++i) Application()->ProcessMessages();
  EXPECT_EQ(c.paints, paints);
  EXPECT_EQ(ws->PresentCalls(), 0u);
  EXPECT_EQ(ws->IdleWaits(), 0u);

  // Each turn of the loop sleeps exactly until the next tick.
  for (int i = 0; i < 8; ++i) Application()->HandleMessage();
  EXPECT_EQ(ticks, 8);
  EXPECT_EQ(ws->IdleWaits(), 8u);
  // Eight turns each sleep a full interval on the virtual clock: 8 * 250 = 2000 ms, with one wait
  // per tick and no polling in between.
  EXPECT_EQ(ws->IdleWaitMs(), 2000);
  EXPECT_EQ(ws->LastWaitTimeout(), 250);
  EXPECT_EQ(ws->PresentCalls(), 0u);

  // Without timers the loop waits without limit.
  t->SetEnabled(false);
  Application()->HandleMessage();
  // A timeout of -1 means no limit. The headless window system returns from such a wait, so the
  // test does not hang.
  EXPECT_EQ(ws->LastWaitTimeout(), -1);
  EXPECT_EQ(Application()->TimeToNextTimer(), -1);
}

TEST_F(ApplicationTest, RunEndsOnTerminateAndWhenNothingCanHappen) {
  TComponent owner(nullptr);
  auto* t = new TTimer(&owner);
  t->SetInterval(100);
  int ticks = 0;
  t->OnTimer = [&](TObject*) {
    if (++ticks == 5) Application()->Terminate();
  };
  Application()->Run();
  EXPECT_EQ(ticks, 5);
  EXPECT_TRUE(Application()->Terminated());
  // Five ticks of 100 ms end at 500, so Terminate inside the handler stops the loop without
  // another wait.
  EXPECT_EQ(ws->MonotonicMs(), 500);

  // A fresh application with no timers and no input: Run returns at once
  // on the virtual clock instead of waiting for ever.
  ResetApplication();
  // The timer has outlived the reset, so it is switched off to leave Run with nothing that could
  // ever come due.
  t->SetEnabled(false);
  Application()->Run();
  EXPECT_FALSE(Application()->Terminated());
}

// Exceptions are caught for each event separately, so a failing handler costs neither the
// following events nor the loop.
TEST_F(ApplicationTest, AnExceptionFromAnEventHandlerIsReportedAndTheLoopGoesOn) {
  PaintingClient c(*ws);
  Application()->ProcessMessages();
  c.kinds.clear();
  std::vector<std::string> reports;
  Application()->OnException = [&](TObject* sender, const std::exception& e) {
    reports.push_back(e.what());
    EXPECT_EQ(sender, Application());
  };
  c.onEvent = [&](const TWindowEvent& e) {
    if (e.kind == K::KeyDown) throw EListError("key failed");
    // Thrown values that are not derived from std::exception still reach OnException, wrapped with
    // a fixed text.
    if (e.kind == K::Char) throw 42;  // not even an exception class
  };
  ws->PressKey('X');
  ws->Char("x");
  ws->PressKey('Y');
  Application()->ProcessMessages();
  // Each key press gives a down and an up, and only the down throws. The two presses and the
  // character between them make three reports in the order of input, while all five events are
  // delivered.
  EXPECT_EQ(reports, (std::vector<std::string>{"key failed", "Unknown exception", "key failed"}));
  EXPECT_EQ(c.kinds, (std::vector<K>{K::KeyDown, K::KeyUp, K::Char, K::KeyDown, K::KeyUp}));
}

TEST_F(ApplicationTest, DefaultReportGoesToStderr) {
  Application()->SetTitle("Demo");
  ::testing::internal::CaptureStderr();
  try {
    throw EConvertError("'x' is not a valid integer value");
  } catch (...) {
    // HandleException takes no exception argument; it works on the one being handled, so it has to
    // be called inside a catch block.
    Application()->HandleException(nullptr);
  }
  // The report is the title, a colon, the message and an added full stop.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Demo: 'x' is not a valid integer value.\n");
}

TEST_F(ApplicationTest, RunModalRunsUntilDoneAndNests) {
  TComponent owner(nullptr);
  auto* t = new TTimer(&owner);
  t->SetInterval(10);
  int ticks = 0;
  std::vector<int> levels;
  t->OnTimer = [&](TObject*) {
    ++ticks;
    levels.push_back(Application()->ModalLevel());
    // The inner loop starts from within the timer's own handler, so the timer must be able to fire
    // again before that handler has returned.
    if (ticks == 2) Application()->RunModal([&] { return ticks >= 4; });
  };
  Application()->RunModal([&] { return ticks >= 6; });
  EXPECT_EQ(ticks, 6);
  // Ticks 1 and 2 log level 1, the second just before it opens the inner loop. Ticks 3 and 4 run
  // at level 2, the inner condition then holds, and ticks 5 and 6 are back at level 1.
  EXPECT_EQ(levels, (std::vector<int>{1, 1, 2, 2, 1, 1}));
  EXPECT_EQ(Application()->ModalLevel(), 0);
}

TEST_F(ApplicationTest, TimersAndInputMixInTimeOrderWhileTheClockAdvances) {
  PaintingClient c(*ws);
  Application()->ProcessMessages();
  c.kinds.clear();
  TComponent owner(nullptr);
  auto* t = new TTimer(&owner);
  t->SetInterval(100);
  std::vector<std::string> log;
  t->OnTimer = [&](TObject*) {
    log.push_back("tick");
    c.Invalidate(Rect(0, 0, 1, 1));
  };
  c.onEvent = [&](const TWindowEvent&) { log.push_back("key"); };
  ws->PressKey('A');
  // The queued key is delivered before time moves. Ticks then come at 100 and 200 ms, and the
  // remaining 50 ms are too short for a third.
  Application()->AdvanceClock(250);
  EXPECT_EQ(log, (std::vector<std::string>{"key", "key", "tick", "tick"}));
  // Both ticks damage the same pixel, so a count of 2 shows that the clock stops to paint at each
  // tick; a single jump to the end would paint once.
  EXPECT_EQ(c.paints, 2);  // painted after each tick
}

}  // namespace
}  // namespace zuvovez
