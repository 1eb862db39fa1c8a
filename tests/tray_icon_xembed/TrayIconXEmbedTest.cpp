// The tray icon component docked in our own XEmbed tray manager under a
// private Xvfb: the embedded window shows the rendered frame enlarged to
// the tray's size, and clicks made with xdotool reach the events. With
// ZY_SCREENSHOT_DIR set, the tray window is saved there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "zuvovez/decoration/ZyTrayIcon.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/tray/xembed/XEmbedTrayService.h"

// Xlib's macros clash with framework names, so it comes last.
#include "tests/support/XTestServer.h"

namespace zuvovez {
namespace {

class TrayIconXEmbedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    UseHeadless();
    if (!x.Dpy()) GTEST_SKIP() << "no Xvfb to run a tray on";
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    manager = std::make_unique<testing::TestTrayManager>(x.Dpy(), 40, 30, 32);
    auto service = std::make_unique<TXEmbedTrayService>(x.Name());
    xembed = service.get();
    SetTrayService(std::move(service));
    owner = std::make_unique<TComponent>(nullptr);
    icon = new TZyTrayIcon(owner.get());
  }
  void TearDown() override {
    owner.reset();
    ResetTrayService();
    ResetApplication();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300; ++i) {
      xembed->Dispatch();
      manager->Process();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Settle() {
    for (int i = 0; i < 10; ++i) PumpUntil([] { return true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    xembed->Dispatch();
  }

  testing::PrivateX x;
  std::unique_ptr<testing::TestTrayManager> manager;
  TXEmbedTrayService* xembed = nullptr;
  std::unique_ptr<TComponent> owner;
  TZyTrayIcon* icon = nullptr;
};

TEST_F(TrayIconXEmbedTest, TheEmbeddedWindowShowsTheFrameTwiceAsLarge) {
  for (int position : {50, 100}) {
    icon->SetPosition(position);
    icon->SetVisible(true);
    ASSERT_TRUE(PumpUntil([&] { return manager->Docked() == xembed->IconWindow(1); }));
    Settle();
    const TTrayImage frame = icon->Frame();
    // 32 x 32 takes the 15 x 16 frame twice: 30 x 32 at (1, 0).
    XImage* shot = XGetImage(x.Dpy(), manager->Docked(), 0, 0, 32, 32, AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    int wrong = 0;
    TBitmap png;
    png.SetSize(32, 32);
    for (int yy = 0; yy < 32; ++yy) {
      for (int xx = 0; xx < 32; ++xx) {
        const unsigned long p = XGetPixel(shot, xx, yy) & 0xFFFFFF;
        png.Canvas()->SetPixel(xx, yy, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        if (xx < 1 || xx >= 31) continue;
        wrong += p != (frame.Argb[(yy / 2) * 15 + (xx - 1) / 2] & 0xFFFFFF);
      }
    }
    XDestroyImage(shot);
    EXPECT_EQ(wrong, 0) << position;
    if (const char* dir = std::getenv("ZY_SCREENSHOT_DIR")) {
      png.SaveToFile(std::string(dir) + "/xembed-tray-" + std::to_string(position) + ".png");
    }
  }
}

TEST_F(TrayIconXEmbedTest, ClicksReachTheEvents) {
  std::vector<std::string> events;
  icon->OnClick = [&](TObject*) { events.push_back("click"); };
  icon->OnDblClick = [&](TObject*) { events.push_back("dblclick"); };
  icon->OnRightClick = [&](TObject*, TMouseButton, TShiftState, int px, int py) {
    events.push_back("right " + std::to_string(px) + "," + std::to_string(py));
  };
  icon->SetVisible(true);
  ASSERT_TRUE(PumpUntil([&] { return manager->Docked() == xembed->IconWindow(1); }));
  Settle();
  // The icon lies at (40 + 10, 30 + 4) on the screen.
  const std::string tool = "DISPLAY=" + x.Name() + " xdotool ";
  ASSERT_EQ(std::system((tool + "mousemove 60 44 click --repeat 2 --delay 80 1 >/dev/null 2>&1").c_str()), 0);
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(kTrayDoubleClickMs + 100));
  ASSERT_EQ(std::system((tool + "click 3 >/dev/null 2>&1").c_str()), 0);
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 4; }));
  EXPECT_EQ(events, (std::vector<std::string>{"click", "dblclick", "click", "right 60,44"}));
}

}  // namespace
}  // namespace zuvovez
