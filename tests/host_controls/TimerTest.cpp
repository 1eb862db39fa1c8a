/*
 * Runs timers on the headless window system's virtual clock, so each tick falls at an exact
 * millisecond and nothing waits in real time. The fixture picks that window system, resets the
 * application around each test and offers a log that the tick handlers append to. A test sets its
 * timers up, moves time with AdvanceClock, which runs the handlers that fall due, and then
 * compares the log. Timers are mostly owned by a local component and are destroyed with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/controls/TimerQueue.h"
#include "zuvovez/host/core/DateTime.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/platform/Clock.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = &UseHeadless();
    ResetApplication();
  }
  void TearDown() override { ResetApplication(); }
  std::int64_t Now() const { return ws->MonotonicMs(); }
  // A timer that logs "<name>@<ms>" on each tick.
  TTimer* Logged(TComponent* owner, const std::string& name, int interval) {
    auto* t = new TTimer(owner);
    t->SetInterval(interval);
    // The name is captured by value because the handler runs long after this call has returned.
    t->OnTimer = [this, name](TObject*) { log.push_back(name + "@" + std::to_string(Now())); };
    return t;
  }
  THeadlessWindowSystem* ws = nullptr;
  std::vector<std::string> log;
};

TEST_F(TimerTest, DefaultsAndScheduling) {
  TComponent owner(nullptr);
  auto* t = new TTimer(&owner);
  EXPECT_EQ(t->Interval(), 1000);
  EXPECT_TRUE(t->Enabled());
  EXPECT_TRUE(t->Scheduled());
  // A zero interval unschedules the timer, and the positive one below schedules it again with no
  // call to SetEnabled.
  t->SetInterval(0);
  EXPECT_FALSE(t->Scheduled());
  t->SetInterval(-5);  // ignored
  EXPECT_EQ(t->Interval(), 0);
  t->SetInterval(50);
  EXPECT_TRUE(t->Scheduled());
  t->SetEnabled(false);
  EXPECT_FALSE(t->Scheduled());
  // The owner is still alive here, so the queue is empty because the timer was unscheduled, not
  // because it was destroyed.
  EXPECT_EQ(TimerQueue().Count(), 0u);
}

TEST_F(TimerTest, TicksInDueOrderWithTiesInSchedulingOrder) {
  TComponent owner(nullptr);
  Logged(&owner, "a", 300);
  Logged(&owner, "b", 200);
  Logged(&owner, "c", 300);  // due with a, scheduled after it
  // At 600 a and c come first: they were rescheduled at 300, b at 400.
  Application()->AdvanceClock(650);
  EXPECT_EQ(log, (std::vector<std::string>{"b@200", "a@300", "c@300", "b@400", "a@600", "c@600", "b@600"}));
  // The clock ends at the requested 650, not at the last tick at 600.
  EXPECT_EQ(Now(), 650);
}

TEST_F(TimerTest, ChangesRearmFromNow) {
  TComponent owner(nullptr);
  TTimer* t = Logged(&owner, "t", 1000);
  Application()->AdvanceClock(600);
  t->SetInterval(500);  // due at 1100 now, not at 1000
  Application()->AdvanceClock(600);
  t->SetInterval(500);  // the same value keeps the running interval
  t->SetEnabled(false);
  Application()->AdvanceClock(5000);
  // Re-enabled at 600 + 600 + 5000 = 6200, so a full 500 ms leads to 6700. Ticks missed while
  // disabled are not made up.
  t->SetEnabled(true);
  Application()->AdvanceClock(500);
  EXPECT_EQ(log, (std::vector<std::string>{"t@1100", "t@6700"}));
}

TEST_F(TimerTest, SpinButtonRepeatPattern) {
  // First repeat after 400 ms, then every 100 ms, set from inside the handler.
  TComponent owner(nullptr);
  auto* t = new TTimer(&owner);
  t->SetEnabled(false);
  t->OnTimer = [&](TObject* sender) {
    // The first tick, at 400, shortens the interval and so re-arms for 500. Later ticks set the
    // same value, which changes nothing.
    static_cast<TTimer*>(sender)->SetInterval(100);
    log.push_back(std::to_string(Now()));
  };
  t->SetInterval(400);
  t->SetEnabled(true);
  Application()->AdvanceClock(1000);
  t->SetEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"400", "500", "600", "700", "800", "900", "1000"}));
  // A new press re-arms at 400.
  log.clear();
  t->SetInterval(400);
  t->SetEnabled(true);
  // Pressed at 1000, due at 1400; stopping at 1450 stays short of the repeat at 1500.
  Application()->AdvanceClock(450);
  EXPECT_EQ(log, (std::vector<std::string>{"1400"}));
}

TEST_F(TimerTest, NeverTicksWhileDesigning) {
  TComponent form(nullptr);
  TTimer* t = Logged(&form, "t", 100);
  form.SetDesigning(true);
  Application()->AdvanceClock(1000);
  EXPECT_TRUE(log.empty());
  form.SetDesigning(false);
  // The ten intervals spent designing leave no backlog: one tick comes, at 1100.
  Application()->AdvanceClock(100);
  EXPECT_EQ(log, std::vector<std::string>{"t@1100"});
  (void)t;
}

TEST_F(TimerTest, DeletingTheTimerOrItsOwnerInsideOnTimerIsSafe) {
  auto* owner = new TComponent(nullptr);
  TTimer* other = Logged(owner, "other", 100);  // due with the one that deletes
  auto* killer = new TTimer(owner);
  killer->SetInterval(100);
  killer->OnTimer = [&](TObject*) {
    log.push_back("kill");
    // Must be the last statement, since it destroys the timer whose handler is running.
    delete owner;  // takes both timers with it
  };
  // Has no owner, so deleting the killer's owner leaves it alone and it still gets its tick at
  // 100.
  auto* self = new TTimer(nullptr);
  self->SetInterval(100);
  self->OnTimer = [&](TObject* sender) {
    log.push_back("self");
    delete sender;
  };
  Application()->AdvanceClock(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"other@100", "kill", "self"}));
  EXPECT_EQ(TimerQueue().Count(), 0u);
  (void)other;
}

TEST_F(TimerTest, AnExceptionInOnTimerIsReportedAndTheTimerGoesOn) {
  TComponent owner(nullptr);
  auto* t = new TTimer(&owner);
  t->SetInterval(100);
  int ticks = 0;
  t->OnTimer = [&](TObject*) {
    // The count rises before the throw, so the failed tick is among the four expected.
    if (++ticks == 2) throw EConvertError("bad tick");
  };
  std::vector<std::string> reports;
  // Captures locals by reference, so it must not be called once this test has ended.
  Application()->OnException = [&](TObject* sender, const std::exception& e) {
    reports.push_back(std::string(e.what()) + (sender == t ? " from the timer" : " from elsewhere"));
  };
  Application()->AdvanceClock(400);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(reports, std::vector<std::string>{"bad tick from the timer"});
}

TEST_F(TimerTest, EachTickComesBetweenOtherEvents) {
  // Two timers due at once; the first one's handler queues input, which is
  // delivered before the second tick.
  struct Client : TWindowClient {
    // A local struct has no access to the fixture, so it needs its own pointer to the log.
    std::vector<std::string>* log;
    void HandleWindowEvent(const TWindowEvent&) override { log->push_back("event"); }
  } client;
  // Set before the window exists, so no event can arrive while the pointer is unset.
  client.log = &log;
  TWindowParams p;
  p.Bounds = Bounds(0, 0, 10, 10);
  TWindowId id = ws->CreateWindow(p, &client);
  TComponent owner(nullptr);
  auto* a = new TTimer(&owner);
  a->SetInterval(100);
  a->OnTimer = [&](TObject* s) {
    log.push_back("a");
    // Only queues the event: "event" is logged after this handler returns, yet ahead of b, which
    // is due at the same time.
    ws->RequestClose(id);
    static_cast<TTimer*>(s)->SetEnabled(false);
  };
  auto* b = Logged(&owner, "b", 100);
  Application()->AdvanceClock(100);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "event", "b@100"}));
  // The client is a local object, so the window that refers to it has to go first.
  ws->DestroyWindow(id);
  (void)b;
}

TEST_F(TimerTest, AClockReadsTheVirtualTimeOfDay) {
  // A seconds clock as the digital clock builds it: Now, DecodeTime, Format.
  ws->SetNow(EncodeDate(2021, 12, 31) + EncodeTime(23, 59, 58, 0));
  TComponent owner(nullptr);
  // Keeps the default interval of 1000 ms, hence one tick per second: three ticks from 23:59:58
  // cross midnight.
  auto* t = new TTimer(&owner);
  t->OnTimer = [&](TObject*) {
    int h, m, s, ms;
    // Qualified because the fixture's own Now, which returns monotonic milliseconds, hides the
    // function that gives the date and time.
    DecodeTime(zuvovez::Now(), h, m, s, ms);
    log.push_back(Format("%.2d:%.2d", h, m) + Format(":%.2d", s));
  };
  Application()->AdvanceClock(3000);
  EXPECT_EQ(log, (std::vector<std::string>{"23:59:59", "00:00:00", "00:00:01"}));
  // The time of day can be set to any value while the clock runs.
  ws->SetTimeOfDay(7, 5, 0);
  Application()->AdvanceClock(1000);
  EXPECT_EQ(log.back(), "07:05:01");
}

TEST_F(TimerTest, AdvanceClockNeedsVirtualTime) {
  // Time cannot be moved backwards, even on the virtual clock.
  EXPECT_THROW(Application()->AdvanceClock(-1), EInvalidOperation);
}

}  // namespace
}  // namespace zuvovez
