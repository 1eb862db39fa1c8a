// The tray icon component on the StatusNotifierItem tray of a private
// session bus with our own watcher: the published pixels are the frame the
// component renders, a new position is announced, and the desktop's
// Activate and ContextMenu reach the events and the popup menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/SniTestBus.h"
#include "zuvovez/decoration/ZyTrayIcon.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/tray/sni/SniTrayService.h"

namespace zuvovez {
namespace {

class TrayIconSniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    if (!bus.Running()) GTEST_SKIP() << "dbus-daemon could not be started";
    watcher = std::make_unique<testing::TestWatcher>(bus.Address());
    ASSERT_TRUE(watcher->Ok());
    auto service = std::make_unique<TSniTrayService>(bus.Address());
    sni = service.get();
    SetTrayService(std::move(service));
    owner = std::make_unique<TComponent>(nullptr);
    icon = new TZyTrayIcon(owner.get());
  }
  void TearDown() override {
    owner.reset();
    ResetTrayService();
    ResetApplication();
  }
  void Pump() {
    sni->Dispatch();
    if (watcher) watcher->Process();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      Pump();
      if (done()) return true;
      sd_bus_wait(watcher->Bus(), 1000);
    }
    return false;
  }
  std::string Name() const { return sni->BusName(1); }
  // The frame as the protocol carries it: ARGB32 in network byte order.
  std::vector<std::uint8_t> Expected() const {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t p : icon->Frame().Argb) {
      for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(p >> shift));
    }
    return bytes;
  }

  testing::PrivateBus bus;
  std::unique_ptr<testing::TestWatcher> watcher;
  TSniTrayService* sni = nullptr;
  THeadlessWindowSystem* ws = nullptr;
  std::unique_ptr<TComponent> owner;
  TZyTrayIcon* icon = nullptr;
};

TEST_F(TrayIconSniTest, PublishesTheRenderedFrameAndAnnouncesChanges) {
  icon->SetPosition(50);
  icon->SetHint("Level");
  icon->SetVisible(true);
  ASSERT_TRUE(icon->InTray());
  ASSERT_TRUE(PumpUntil([&] { return sni->Registered(1); }));
  EXPECT_EQ(watcher->Items, std::vector<std::string>{Name()});

  testing::Pixmap p = testing::GetIconPixmap(watcher->Bus(), Name(), [this] { Pump(); });
  EXPECT_EQ(p.Width, 15);
  EXPECT_EQ(p.Height, 16);
  EXPECT_EQ(p.Bytes, Expected());
  // Frame 6: lit lime at the bottom of the display, grey frame at the corner.
  const std::size_t lit = (13 * 15 + 5) * 4;
  EXPECT_EQ(std::vector<std::uint8_t>(p.Bytes.begin() + lit, p.Bytes.begin() + lit + 4),
            (std::vector<std::uint8_t>{0xFF, 0x00, 0xFF, 0x00}));

  icon->SetPosition(100);
  ASSERT_TRUE(PumpUntil([&] { return !watcher->Signals.empty(); }));
  EXPECT_EQ(watcher->Signals, std::vector<std::string>{"NewIcon"});
  p = testing::GetIconPixmap(watcher->Bus(), Name(), [this] { Pump(); });
  EXPECT_EQ(p.Bytes, Expected());

  // Hidden, the item leaves the bus.
  icon->SetVisible(false);
  EXPECT_FALSE(icon->InTray());
  EXPECT_EQ(sni->BusName(1), "");
}

TEST_F(TrayIconSniTest, ActivateAndContextMenuReachTheEventsAndTheMenu) {
  std::vector<std::string> events;
  icon->OnClick = [&](TObject*) { events.push_back("click"); };
  icon->OnDblClick = [&](TObject*) { events.push_back("dblclick"); };
  icon->OnRightClick = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    events.push_back("right " + std::to_string(x) + "," + std::to_string(y));
  };
  auto* menu = new TPopupMenu(owner.get());
  auto* quit = new TMenuItem(menu);
  quit->SetCaption("Quit");
  menu->Items()->Add(quit);
  icon->SetPopupMenu(menu);
  icon->SetVisible(true);
  ASSERT_TRUE(PumpUntil([&] { return sni->Registered(1); }));

  auto call = [&](const char* member, int x, int y) {
    sd_bus_message_unref(testing::CallAndWait(
        watcher->Bus(), Name(), "org.kde.StatusNotifierItem", member,
        [&](sd_bus_message* m) { sd_bus_message_append(m, "ii", x, y); }, [this] { Pump(); }));
    Pump();
  };
  call("Activate", 10, 20);
  call("Activate", 10, 20);  // within the double-click time
  call("ContextMenu", 640, 400);
  EXPECT_EQ(events, (std::vector<std::string>{"click", "dblclick", "click"}));
  ASSERT_NE(ws->OpenPopup(), nullptr);
  EXPECT_EQ(ws->OpenPopup()->Pos.X, 640);
  EXPECT_EQ(ws->OpenPopup()->Items.at(0).Caption, "Quit");
  // The right click reports once the menu has closed.
  ws->DismissPopup();
  Application()->ProcessMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"click", "dblclick", "click", "right 640,400"}));
}

}  // namespace
}  // namespace zuvovez
