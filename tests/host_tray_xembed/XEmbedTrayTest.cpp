// The XEmbed tray under an Xvfb server started for the test, with a small
// tray manager of our own: it owns the tray selection, takes the icon into
// its window at a size of its choosing, and is then replaced by a second
// manager. Clicks come from xdotool, as a user's would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/tray/xembed/XEmbedTrayService.h"

// Xlib defines macros (Expose, None, ...) that clash with the framework's
// names, so it comes last.
#include "tests/support/XTestServer.h"

namespace zuvovez {
namespace {

using testing::PrivateX;
using testing::TestTrayManager;

class XEmbedTrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadless();
    if (!x_.Dpy()) GTEST_SKIP() << "no Xvfb to run a tray on";
    // The manager works on windows that the tray may have destroyed already
    // (at the end of a test); such errors are not the test's subject.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    manager_ = std::make_unique<TestTrayManager>(x_.Dpy(), 50, 60, 36);
    tray_ = std::make_unique<TXEmbedTrayService>(x_.Name());
  }

  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300; ++i) {
      tray_->Dispatch();
      if (manager_) manager_->Process();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  void XDoTool(const std::string& args) {
    const std::string cmd = "DISPLAY=" + x_.Name() + " xdotool " + args + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  static TTrayImage Frame() {
    TTrayImage image{15, 16, {}};
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 15; ++x) {
        image.Argb.push_back(0xFF000000u | (x * 16u) << 16 | (y * 15u) << 8 | ((x + y) % 2 ? 0xFFu : 0u));
      }
    }
    return image;
  }

  PrivateX x_;
  std::unique_ptr<TestTrayManager> manager_;
  std::unique_ptr<TXEmbedTrayService> tray_;
  std::vector<std::pair<TTrayAction, TPoint>> actions_;
};

TEST_F(XEmbedTrayTest, DocksAndPaintsTheFrameCentredAtAWholeMultiple) {
  const TTrayImage frame = Frame();
  const TTrayIconId id = tray_->Add(frame, "Level", nullptr);
  ASSERT_TRUE(PumpUntil([&] { return manager_->Docked() == tray_->IconWindow(id); }));
  // Let the icon see its new size and paint.
  for (int i = 0; i < 20; ++i) PumpUntil([] { return true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  tray_->Dispatch();

  // 36 x 36 takes the 15 x 16 frame twice: 30 x 32 at (3, 2).
  XImage* shot = XGetImage(x_.Dpy(), manager_->Docked(), 0, 0, 36, 36, AllPlanes, ZPixmap);
  ASSERT_NE(shot, nullptr);
  int wrong = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 30; ++x) {
      const unsigned long got = XGetPixel(shot, 3 + x, 2 + y) & 0xFFFFFF;
      const unsigned long want = frame.Argb[(y / 2) * 15 + x / 2] & 0xFFFFFF;
      wrong += got != want;
    }
  }
  // Outside the picture the tray's own background shows.
  EXPECT_EQ(XGetPixel(shot, 0, 0) & 0xFFFFFF, 0x203040u);
  EXPECT_EQ(XGetPixel(shot, 35, 35) & 0xFFFFFF, 0x203040u);
  XDestroyImage(shot);
  EXPECT_EQ(wrong, 0);
}

TEST_F(XEmbedTrayTest, ClicksFromTheUserBecomeTheThreeActions) {
  const TTrayIconId id = tray_->Add(Frame(), "Level", [this](TTrayAction a, TPoint p) {
    actions_.push_back({a, p});
  });
  ASSERT_TRUE(PumpUntil([&] { return manager_->Docked() == tray_->IconWindow(id); }));
  for (int i = 0; i < 10; ++i) PumpUntil([] { return true; });

  // The icon lies at (50 + 10, 60 + 4) on the screen.
  XDoTool("mousemove 70 80 click 1");
  ASSERT_TRUE(PumpUntil([&] { return actions_.size() >= 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(kTrayDoubleClickMs + 100));
  XDoTool("click --repeat 2 --delay 80 1");
  ASSERT_TRUE(PumpUntil([&] { return actions_.size() >= 4; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(kTrayDoubleClickMs + 100));
  XDoTool("click 3");
  ASSERT_TRUE(PumpUntil([&] { return actions_.size() >= 5; }));

  using A = TTrayAction;
  const std::vector<A> expected = {A::LeftUp, A::LeftUp, A::LeftDoubleClick, A::LeftUp, A::RightUp};
  ASSERT_EQ(actions_.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actions_[i].first, expected[i]) << i;
    EXPECT_EQ(actions_[i].second.X, 70) << i;
    EXPECT_EQ(actions_[i].second.Y, 80) << i;
  }
}

TEST_F(XEmbedTrayTest, DocksAgainWithANewTrayManager) {
  const TTrayIconId id = tray_->Add(Frame(), "Level", nullptr);
  ASSERT_TRUE(PumpUntil([&] { return manager_->Docked() == tray_->IconWindow(id); }));

  manager_.reset();
  for (int i = 0; i < 5; ++i) PumpUntil([] { return true; });
  manager_ = std::make_unique<TestTrayManager>(x_.Dpy(), 150, 60, 24);
  ASSERT_TRUE(PumpUntil([&] { return manager_->Docked() == tray_->IconWindow(id); }));
  EXPECT_EQ(manager_->Requests(), 1);
  EXPECT_EQ(tray_->DockRequests(id), 2);
}

}  // namespace
}  // namespace zuvovez
