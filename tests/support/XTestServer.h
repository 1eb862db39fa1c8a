// A private Xvfb server and a small XEmbed tray manager of our own, for the
// tests of the system-tray protocol. Header-only; needs Xlib, which comes
// last among the includes of a test (its macros clash with framework names).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace zuvovez::testing {

inline bool HaveProgram(const char* name) {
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

}  // namespace zuvovez::testing
