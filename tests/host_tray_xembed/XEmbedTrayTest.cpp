// The XEmbed tray under an Xvfb server started for the test, with a small
// tray manager of our own: it owns the tray selection, takes the icon into
// its window at a size of its choosing, and is then replaced by a second
// manager. Clicks come from xdotool, as a user's would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zuvovez {
namespace {

bool HaveProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb server of our own on a free display number, stopped by its pid.
class PrivateX {
 public:
  PrivateX() {
    if (!HaveProgram("Xvfb")) return;
    for (int n = 40 + getpid() % 200; n < 400 && !dpy_; n += 7) {
      const std::string name = ":" + std::to_string(n);
      if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) continue;
      pid_ = fork();
      if (pid_ == 0) {
        // The server ends with the test, also when the test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp", nullptr);
        _exit(127);
      }
      for (int i = 0; i < 100 && !dpy_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        dpy_ = XOpenDisplay(name.c_str());
      }
      if (dpy_) {
        name_ = name;
      } else {
        Stop();
      }
    }
  }
  ~PrivateX() {
    if (dpy_) XCloseDisplay(dpy_);
    Stop();
  }
  const std::string& Name() const { return name_; }
  Display* Dpy() const { return dpy_; }

 private:
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }
  std::string name_;
  Display* dpy_ = nullptr;
  pid_t pid_ = 0;
};

// The tray manager side of the protocol on its own connection.
class TestTrayManager {
 public:
  TestTrayManager(Display* dpy, int x, int y, int iconSize) : dpy_(dpy), iconSize_(iconSize) {
    const Window root = DefaultRootWindow(dpy_);
    win_ = XCreateSimpleWindow(dpy_, root, x, y, 100, 40, 0, 0, 0x203040);
    XSelectInput(dpy_, win_, SubstructureNotifyMask);
    XMapWindow(dpy_, win_);
    const Atom selection = XInternAtom(dpy_, "_NET_SYSTEM_TRAY_S0", False);
    opcode_ = XInternAtom(dpy_, "_NET_SYSTEM_TRAY_OPCODE", False);
    XSetSelectionOwner(dpy_, selection, win_, CurrentTime);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = root;
    ev.xclient.message_type = XInternAtom(dpy_, "MANAGER", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = CurrentTime;
    ev.xclient.data.l[1] = static_cast<long>(selection);
    ev.xclient.data.l[2] = static_cast<long>(win_);
    XSendEvent(dpy_, root, False, StructureNotifyMask, &ev);
    XFlush(dpy_);
  }
  // A tray manager that exits hands its icons back to the root window.
  ~TestTrayManager() {
    if (docked_) XReparentWindow(dpy_, docked_, DefaultRootWindow(dpy_), 0, 0);
    XDestroyWindow(dpy_, win_);
    XFlush(dpy_);
  }
  // Handles dock requests: the icon goes into our window at (10, 4).
  void Process() {
    while (XPending(dpy_) > 0) {
      XEvent ev;
      XNextEvent(dpy_, &ev);
      if (ev.type == ClientMessage && ev.xclient.message_type == opcode_ && ev.xclient.data.l[1] == 0) {
        docked_ = static_cast<Window>(ev.xclient.data.l[2]);
        ++requests_;
        XReparentWindow(dpy_, docked_, win_, 10, 4);
        XResizeWindow(dpy_, docked_, iconSize_, iconSize_);
        XMapWindow(dpy_, docked_);
        XFlush(dpy_);
      }
    }
  }
  Window Docked() const { return docked_; }
  int Requests() const { return requests_; }

 private:
  Display* dpy_;
  Window win_ = 0;
  Window docked_ = 0;
  Atom opcode_ = 0;
  int iconSize_;
  int requests_ = 0;
};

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
