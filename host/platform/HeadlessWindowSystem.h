// The headless backend: a window system without a display, for tests and
// for machines without a screen. Windows are records with a framebuffer that
// holds what would be on screen; time is a virtual clock that moves only
// when a test advances it or the event loop waits; input is injected by
// tests and queued until the event loop dispatches it.
//
// Waiting never blocks: WaitAndDispatch with events queued delivers them;
// without events, a wait of t > 0 ms moves the virtual clock forward by t
// (as if the loop had slept that long, so the next timer becomes due), and a
// wait without limit returns at once (VirtualTime() tells the loop that
// nothing could ever arrive).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

class TBitmap;

class THeadlessWindowSystem : public TWindowSystem {
 public:
  THeadlessWindowSystem();
  ~THeadlessWindowSystem() override;

  std::string Name() const override { return "headless"; }

  // --- TWindowSystem ---
  TWindowId CreateWindow(const TWindowParams& params, TWindowClient* client) override;
  void DestroyWindow(TWindowId window) override;
  void ShowWindow(TWindowId window, bool visible) override;
  void SetWindowCaption(TWindowId window, const std::string& caption) override;
  void SetWindowBounds(TWindowId window, const TRect& bounds) override;
  void SetWindowFrame(TWindowId window, const TWindowParams& frame) override;
  void Present(TWindowId window, const TSurface& pixels, std::span<const TRect> damage) override;
  std::int64_t MonotonicMs() override { return monotonicMs_; }
  double Now() override;
  bool WaitAndDispatch(int timeoutMs) override;
  void Wake() override { ++wakeCalls_; }
  TPoint CursorPos() override { return cursor_; }
  void SetCursorPos(TPoint p) override;
  void ClipCursor(const TRect* screenRect) override;
  void SetCursorShape(TWindowId window, const TCursorShape& shape) override;
  TPoint ScreenSize() override { return screenSize_; }
  void ShowPopupMenu(const TPopupMenuRequest& request) override;
  bool VirtualTime() const override { return true; }

  // --- Clock ---
  // Moves the virtual clock forward without dispatching anything (the event
  // loop's AdvanceClock also runs the timers that fall due).
  void AdvanceTime(std::int64_t ms);
  // Sets the wall clock (date and time of day); it then advances with the
  // monotonic clock. The default is 2020-06-15 10:00:00.
  void SetNow(double dateTime);
  // Sets only the time of day, keeping the date.
  void SetTimeOfDay(int hour, int min, int sec, int msec = 0);

  // --- Screen ---
  void SetScreenSize(int width, int height);  // default 1920 x 1080

  // --- Input at screen coordinates ---
  // Each call queues events for the window under the point (the topmost
  // visible one) or, while a button is held, for the window that received
  // the press (enter and leave wait for the release then). Positions are converted to that window's client
  // coordinates when queued. The pointer moves at once (clamped to the screen and to the ClipCursor
  // rectangle). Buttons held and modifier keys held (from KeyDown of Shift, Ctrl and Alt) are added to the
  // shift state.
  void MouseMove(TPoint screen, TShiftState shift = {});
  void MouseDown(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = {}, int clickCount = 1);
  void MouseUp(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = {});
  // Move, press and release.
  void Click(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = {});
  // Move, press, release, second press with ClickCount 2 (and ssDouble), release.
  void DoubleClick(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = {});
  void MouseWheel(TPoint screen, int wheelDelta, TShiftState shift = {});
  // Keyboard input goes to the focused window.
  void KeyDown(std::uint16_t key, TShiftState shift = {}, bool repeat = false);
  void KeyUp(std::uint16_t key, TShiftState shift = {});
  void Char(const std::string& utf8);      // one character
  void TypeText(const std::string& utf8);  // a Char event per character
  // Key down, then key up (no Char event: type it with Char or TypeText).
  void PressKey(std::uint16_t key, TShiftState shift = {});
  // Window-level events as the user would cause them.
  void FocusWindow(TWindowId window);  // FocusOut to the old, FocusIn to the new one
  void RequestClose(TWindowId window);
  // Ignored for a window that is not Resizable, as its frame offers no grip.
  void UserResize(TWindowId window, int clientWidth, int clientHeight);
  void UserMove(TWindowId window, TPoint screenOrigin);
  void Expose(TWindowId window);
  // Queues any event for a window as it stands.
  void PostEvent(TWindowId window, const TWindowEvent& event);
  // Queues a function to be run by the event loop between events.
  void PostTask(std::function<void()> task);
  std::size_t PendingEvents() const { return queue_.size(); }

  // --- Popup menus ---
  // The menu shown last, if it is still open.
  const TPopupMenuRequest* OpenPopup() const { return popup_ ? &*popup_ : nullptr; }
  int PopupCount() const { return popupCount_; }
  // Chooses an item of the open menu by its path and closes the menu; the
  // choice reaches the menu from the event loop. False when no menu is open
  // or the path names no enabled, visible item (the menu stays open then).
  bool ChoosePopupItem(const std::vector<int>& path);
  // Chooses by caption (top level or nested), compared without the "&"
  // accelerator marks.
  bool ChoosePopupItem(const std::string& caption);
  // Closes the open menu without a choice; its Closed comes through the loop.
  void DismissPopup();

  // --- Windows, pixels and counters for tests ---
  struct WindowInfo {
    TWindowParams Params;  // with the current caption and bounds
    bool Visible = false;
    TCursorShape Cursor;
    int Width = 0;  // framebuffer size
    int Height = 0;
  };
  const WindowInfo* Window(TWindowId window) const;
  std::vector<TWindowId> Windows() const;   // in z-order, bottom first
  TWindowId WindowAt(TPoint screen) const;  // topmost visible, 0 if none
  TWindowId FocusedWindow() const { return focused_; }
  // What is on screen for a window: its framebuffer pixels.
  TPixel WindowPixel(TWindowId window, int x, int y) const;  // 0 outside
  void WindowToBitmap(TWindowId window, TBitmap& bitmap) const;
  void SaveWindowPng(TWindowId window, const std::string& path) const;
  // The visible windows composed in z-order on a screen-sized black image.
  void ScreenToBitmap(TBitmap& bitmap) const;

  std::uint64_t PresentCalls() const { return presentCalls_; }
  std::uint64_t PresentedPixels() const { return presentedPixels_; }
  std::uint64_t PresentedBytes() const { return presentedPixels_ * sizeof(TPixel); }
  const std::vector<TRect>& LastDamage() const { return lastDamage_; }
  // Waits (timeout other than 0) that found nothing to deliver, and the
  // virtual milliseconds they slept: the wake-ups of an idle loop. Polls are
  // the calls with timeout 0 that found nothing.
  std::uint64_t IdleWaits() const { return idleWaits_; }
  std::uint64_t Polls() const { return polls_; }
  std::int64_t IdleWaitMs() const { return idleWaitMs_; }
  // The timeout of the last call that was not a poll.
  int LastWaitTimeout() const { return lastWaitTimeout_; }
  std::uint64_t WakeCalls() const { return wakeCalls_; }
  void ResetCounters();

  const std::optional<TRect>& CursorClip() const { return clip_; }
  // The shape set last for any window, and how many times one was set.
  const TCursorShape& LastCursorShape() const { return lastCursor_; }
  std::uint64_t CursorShapeChanges() const { return cursorChanges_; }

 private:
  struct Record {
    WindowInfo Info;
    TWindowClient* Client = nullptr;
    std::vector<TPixel> Frame;
  };
  struct Queued {
    TWindowId Window = 0;
    TWindowEvent Event;
    std::function<void()> Task;
  };

  Record* Find(TWindowId id);
  const Record* Find(TWindowId id) const;
  TPoint ClampPointer(TPoint p) const;
  // Queues leave and enter when the pointer is now over another window.
  void UpdateHover(TWindowId under);
  void QueueMouse(TWindowEvent::Kind kind, TPoint screen, TMouseButton button, TShiftState shift,
                  int clickCount, int wheelDelta);
  TShiftState CurrentShift(TShiftState extra) const;
  void Raise(TWindowId id);
  void ResizeFrame(Record& r, int width, int height);

  std::map<TWindowId, Record> windows_;
  std::vector<TWindowId> zOrder_;  // bottom first
  TWindowId nextId_ = 1;
  TWindowId focused_ = 0;
  TWindowId hover_ = 0;    // the window the pointer is in
  TWindowId grabbed_ = 0;  // the window that received the press while buttons are held
  std::deque<Queued> queue_;

  std::int64_t monotonicMs_ = 0;
  double wallBase_ = 0;
  std::int64_t wallBaseMs_ = 0;

  TPoint screenSize_{1920, 1080};
  TPoint cursor_{0, 0};
  std::optional<TRect> clip_;
  TCursorShape lastCursor_;
  std::uint64_t cursorChanges_ = 0;
  TShiftState buttons_;
  TShiftState modifiers_;

  std::optional<TPopupMenuRequest> popup_;
  int popupCount_ = 0;

  std::uint64_t presentCalls_ = 0;
  std::uint64_t presentedPixels_ = 0;
  std::vector<TRect> lastDamage_;
  std::uint64_t idleWaits_ = 0;
  std::uint64_t polls_ = 0;
  std::int64_t idleWaitMs_ = 0;
  int lastWaitTimeout_ = 0;
  std::uint64_t wakeCalls_ = 0;
};

// The current window system as the headless one; EInvalidOperation when
// another backend runs.
THeadlessWindowSystem& Headless();
// Installs a fresh headless window system and returns it (tests call this
// before creating any window).
THeadlessWindowSystem& UseHeadless();

}  // namespace zuvovez
