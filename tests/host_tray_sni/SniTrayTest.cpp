// The StatusNotifierItem tray against a private session bus started for the
// test, with a small watcher of our own in the same process. Everything is
// asynchronous on both connections, so the test pumps both until the
// expected answer arrives.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SniTestBus.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/tray/sni/SniTrayService.h"

namespace zuvovez {
namespace {

using testing::PrivateBus;
using testing::TestWatcher;

// Runs a tray icon and a watcher over a real D-Bus daemon, with both ends in one thread. The
// fixture connects each end to the same private bus, and neither makes progress unless it is
// pumped, so PumpUntil and the call helpers alternate between them. Tests add an icon, wait until
// it is registered, then look at it from outside through the watcher's connection: its properties,
// its signals and the calls a desktop would make. Actions that come back through the handler
// collect in actions_ in order of arrival.
class SniTrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadless();
    if (!bus_.Running()) GTEST_SKIP() << "dbus-daemon could not be started";
    watcher_ = std::make_unique<TestWatcher>(bus_.Address());
    ASSERT_TRUE(watcher_->Ok());
    tray_ = std::make_unique<TSniTrayService>(bus_.Address());
  }

  // Pumps the tray and the watcher until done() holds, for up to 3 seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    // sd_bus_wait takes microseconds, so 1000 is 1 ms and 3000 rounds make about 3 seconds.
    // Traffic ends a wait early, so a busy bus uses up the rounds sooner.
    for (int i = 0; i < 3000; ++i) {
      tray_->Dispatch();
      if (watcher_) watcher_->Process();
      if (done()) return true;
      // Without a watcher there is no connection to wait on: sleep instead.
      if (watcher_) {
        sd_bus_wait(watcher_->Bus(), 1000);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return false;
  }

  // Calls a method of the item from the watcher's connection and pumps until
  // the reply is there; returns the reply (owned by the caller) or nullptr.
  sd_bus_message* CallItem(TTrayIconId id, const char* interface, const char* member, const char* types,
                           const char* a = nullptr, const char* b = nullptr) {
    // The item is served from this same thread, so a plain blocking call would wait for an answer
    // that only tray_->Dispatch() can produce. The last lambda keeps the tray running during the
    // wait.
    return testing::CallAndWait(
        watcher_->Bus(), tray_->BusName(id), interface, member,
        [&](sd_bus_message* call) {
          // Only "ss" and "ii" add arguments, and both need a and b to be non-null. For "ii" they
          // are decimal text: "10" and "20" are sent as the integers 10 and 20.
          if (std::strcmp(types, "ss") == 0) sd_bus_message_append(call, "ss", a, b);
          if (std::strcmp(types, "ii") == 0) sd_bus_message_append(call, "ii", std::atoi(a), std::atoi(b));
        },
        [this] { tray_->Dispatch(); });
  }

  testing::Pixmap GetPixmap(TTrayIconId id) {
    return testing::GetIconPixmap(watcher_->Bus(), tray_->BusName(id), [this] { tray_->Dispatch(); });
  }

  std::string GetToolTipTitle(TTrayIconId id) {
    sd_bus_message* reply =
        CallItem(id, "org.freedesktop.DBus.Properties", "Get", "ss", "org.kde.StatusNotifierItem", "ToolTip");
    if (!reply) return "<no reply>";
    const char* icon = nullptr;
    const char* title = nullptr;
    const char* text = nullptr;
    // The reply is a variant around a struct of icon name, pixmap array, title and text. A message
    // is read strictly front to back, so the name and the pixmaps must be passed before the title
    // can be read.
    sd_bus_message_enter_container(reply, 'v', "(sa(iiay)ss)");
    sd_bus_message_enter_container(reply, 'r', "sa(iiay)ss");
    sd_bus_message_read(reply, "s", &icon);
    sd_bus_message_skip(reply, "a(iiay)");
    sd_bus_message_read(reply, "ss", &title, &text);
    // title points into the message, so it is copied before the unref. An empty result means an
    // empty or unreadable title, as distinct from "<no reply>".
    std::string result = title ? title : "";
    sd_bus_message_unref(reply);
    return result;
  }

  static TTrayImage Image(int w, int h, std::uint32_t seed) {
    TTrayImage image{w, h, {}};
    // Unsigned arithmetic wraps, and the OR forces the pixel opaque. The first pixel is 0xFF3779B1
    // for seed 1 and 0xFF6EF362 for seed 2, so images of different seeds can be told apart by one
    // byte.
    for (int i = 0; i < w * h; ++i) image.Argb.push_back(0xFF000000u | (seed * 2654435761u + i * 40503u));
    return image;
  }

  // Declared first so that it is destroyed last: the tray and the watcher close their connections
  // while the bus still exists.
  PrivateBus bus_;
  std::unique_ptr<TestWatcher> watcher_;
  std::unique_ptr<TSniTrayService> tray_;
  std::vector<std::pair<TTrayAction, TPoint>> actions_;
  TTrayActionHandler Record() {
    return [this](TTrayAction a, TPoint p) { actions_.push_back({a, p}); };
  }
};

TEST_F(SniTrayTest, RegistersAndPublishesThePictureInNetworkByteOrderAndTheTip) {
  const TTrayImage image = Image(15, 16, 7);
  const TTrayIconId id = tray_->Add(image, "Level", Record());
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(PumpUntil([&] { return tray_->Registered(id); }));
  ASSERT_EQ(watcher_->Items, std::vector<std::string>{tray_->BusName(id)});

  const testing::Pixmap p = GetPixmap(id);
  EXPECT_EQ(p.Width, 15);
  EXPECT_EQ(p.Height, 16);
  ASSERT_EQ(p.Bytes.size(), 15u * 16u * 4u);
  for (std::size_t i = 0; i < image.Argb.size(); ++i) {
    const std::uint32_t v = image.Argb[i];
    // The order is alpha, red, green, blue whatever the host's byte order: 0xFF102030 must arrive
    // as FF 10 20 30.
    ASSERT_EQ(p.Bytes[i * 4 + 0], v >> 24) << i;
    ASSERT_EQ(p.Bytes[i * 4 + 1], (v >> 16) & 0xFF) << i;
    ASSERT_EQ(p.Bytes[i * 4 + 2], (v >> 8) & 0xFF) << i;
    ASSERT_EQ(p.Bytes[i * 4 + 3], v & 0xFF) << i;
  }
  EXPECT_EQ(GetToolTipTitle(id), "Level");
}

TEST_F(SniTrayTest, ChangesAreAnnouncedAndReadBack) {
  const TTrayIconId id = tray_->Add(Image(15, 16, 1), "Level", Record());
  ASSERT_TRUE(PumpUntil([&] { return tray_->Registered(id); }));

  tray_->Modify(id, Image(15, 16, 2), "Level");
  ASSERT_TRUE(PumpUntil([&] { return watcher_->Signals.size() >= 1; }));
  EXPECT_EQ(watcher_->Signals, std::vector<std::string>{"NewIcon"});
  // Byte 3 is the blue of the first pixel: 0x62 for seed 2, where the old picture had 0xB1.
  EXPECT_EQ(GetPixmap(id).Bytes[3], Image(15, 16, 2).Argb[0] & 0xFF);

  // Only the tip changes: no new icon is announced.
  watcher_->Signals.clear();
  tray_->Modify(id, Image(15, 16, 2), "Left channel");
  ASSERT_TRUE(PumpUntil([&] { return watcher_->Signals.size() >= 2; }));
  EXPECT_EQ(watcher_->Signals, (std::vector<std::string>{"NewToolTip", "NewTitle"}));
  EXPECT_EQ(GetToolTipTitle(id), "Left channel");
}

TEST_F(SniTrayTest, ActivateAndContextMenuBecomeTheThreeActions) {
  const TTrayIconId id = tray_->Add(Image(15, 16, 1), "", Record());
  ASSERT_TRUE(PumpUntil([&] { return tray_->Registered(id); }));

  sd_bus_message_unref(CallItem(id, "org.kde.StatusNotifierItem", "Activate", "ii", "10", "20"));
  PumpUntil([&] { return actions_.size() >= 1; });
  // A second activation within the double-click time is a double click.
  Headless().AdvanceTime(kTrayDoubleClickMs - 100);
  sd_bus_message_unref(CallItem(id, "org.kde.StatusNotifierItem", "Activate", "ii", "10", "20"));
  // The second activation adds two entries, LeftDoubleClick and then LeftUp, which takes the count
  // from 1 to 3.
  PumpUntil([&] { return actions_.size() >= 3; });
  // One after the double-click time is a single click again.
  Headless().AdvanceTime(kTrayDoubleClickMs + 1);
  sd_bus_message_unref(CallItem(id, "org.kde.StatusNotifierItem", "Activate", "ii", "10", "20"));
  sd_bus_message_unref(CallItem(id, "org.kde.StatusNotifierItem", "ContextMenu", "ii", "300", "400"));
  PumpUntil([&] { return actions_.size() >= 5; });

  using A = TTrayAction;
  const std::vector<std::pair<A, TPoint>> expected = {{A::LeftUp, {10, 20}},
                                                      {A::LeftDoubleClick, {10, 20}},
                                                      {A::LeftUp, {10, 20}},
                                                      {A::LeftUp, {10, 20}},
                                                      {A::RightUp, {300, 400}}};
  // The waits above ignore their results, so a missing action shows up here, before the loop
  // indexes actions_.
  ASSERT_EQ(actions_.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actions_[i].first, expected[i].first) << i;
    EXPECT_EQ(actions_[i].second.X, expected[i].second.X) << i;
    EXPECT_EQ(actions_[i].second.Y, expected[i].second.Y) << i;
  }
}

TEST_F(SniTrayTest, RegistersAgainWhenTheWatcherRestartsAndLeavesWhenDeleted) {
  const TTrayIconId id = tray_->Add(Image(15, 16, 1), "", Record());
  ASSERT_TRUE(PumpUntil([&] { return tray_->Registered(id); }));
  // Kept now because BusName returns an empty string once the icon is deleted.
  const std::string name = tray_->BusName(id);

  watcher_.reset();
  ASSERT_TRUE(PumpUntil([&] { return !tray_->Registered(id); }));
  watcher_ = std::make_unique<TestWatcher>(bus_.Address());
  ASSERT_TRUE(watcher_->Ok());
  ASSERT_TRUE(PumpUntil([&] { return tray_->Registered(id); }));
  // The new watcher has its own list, so finding the name there shows a second registration, under
  // the unchanged bus name.
  EXPECT_EQ(watcher_->Items, std::vector<std::string>{name});

  // A deleted icon's bus name has no owner any more.
  tray_->Delete(id);
  EXPECT_EQ(tray_->BusName(id), "");
  // Stays -1 if the call fails, so a missing answer cannot pass for "no owner". It is an int
  // because sd-bus stores a boolean in one.
  int has = -1;
  sd_bus_message* reply = nullptr;
  // Blocking is fine here, since the bus daemon answers and not the tray. The tray is not
  // dispatched after Delete, so the name has to be given up without further pumping.
  sd_bus_call_method(watcher_->Bus(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                     "NameHasOwner", nullptr, &reply, "s", name.c_str());
  if (reply) sd_bus_message_read(reply, "b", &has);
  sd_bus_message_unref(reply);
  EXPECT_EQ(has, 0);
}

}  // namespace
}  // namespace zuvovez
