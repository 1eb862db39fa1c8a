// The one interface between the framework and a display. The framework asks
// it for top-level windows, hands it damaged pixels to present, and reads
// time, input and the pointer from it. Nothing else in the framework knows
// which backend runs (headless or SDL2).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Surface.h"
#include "zuvovez/host/platform/Input.h"

namespace zuvovez {

using TWindowId = std::uint32_t;  // 0 is no window

// Implemented by the framework side of a top-level window (the form); the
// window system calls it for each event of that window.
// Every client is listed from construction to destruction (WindowClients())
// so that the event loop can paint all of them when it is idle.
class TWindowClient {
 public:
  TWindowClient();
  TWindowClient(const TWindowClient&) = delete;
  TWindowClient& operator=(const TWindowClient&) = delete;
  virtual ~TWindowClient();
  virtual void HandleWindowEvent(const TWindowEvent& event) = 0;
  // Paints and presents the damage collected since the last call; the event
  // loop calls it for every client when no input is left. The base versions
  // have nothing to paint.
  virtual void PaintPending() {}
  virtual bool HasPendingPaint() const { return false; }
};

// The live window clients in order of construction.
const std::vector<TWindowClient*>& WindowClients();
bool IsWindowClient(const TWindowClient* client);

// The kind of frame a window manager gives a top-level window: a dialog
// and a tool window are framed as secondary windows, without minimise and
// maximise buttons where the window manager decides that by kind alone.
enum class TWindowKind : int { Normal, Dialog, Tool };

struct TWindowParams {
  std::string Caption;
  TRect Bounds;           // screen position and client size
  bool Resizable = true;  // the user may resize the window
  bool Popup = false;     // a borderless popup (menus)
  // The frame: with Bordered off the window has neither title bar nor
  // border. The title bar shows the window menu and close button only with
  // SystemMenu, and the minimise and maximise buttons only with SystemMenu
  // and their own flag.
  bool Bordered = true;
  bool SystemMenu = true;
  bool MinimizeBox = true;
  bool MaximizeBox = true;
  TWindowKind Kind = TWindowKind::Normal;
};

// A cursor shape: 32-bit ARGB pixels (alpha 0 = transparent) with a hot
// spot, or, when Argb is null, one of the standard shapes named by the
// classic crXXX numbers in SystemId (0 crDefault = arrow, -1 crNone = hidden,
// -2 crArrow, -3 crCross, -4 crIBeam, -6 crSizeNESW, -7 crSizeNS,
// -8 crSizeNWSE, -9 crSizeWE, -10 crUpArrow, -11 crHourGlass, -12 crDrag,
// -13 crNoDrop, -14 crHSplit, -15 crVSplit, -16 crMultiDrag, -17 crSQLWait,
// -18 crNo, -19 crAppStart, -20 crHelp, -21 crHandPoint, -22 crSizeAll).
struct TCursorShape {
  int Width = 0;
  int Height = 0;
  const std::uint32_t* Argb = nullptr;
  int HotX = 0;
  int HotY = 0;
  int SystemId = 0;
};

// A popup menu as the window system shows it: captions and states only; the
// framework's menu objects stay on the framework side. Choose is called with
// the path of the chosen item (indexes from the top level down).
struct TPopupMenuItem {
  std::string Caption;  // "-" is a separator
  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  std::vector<TPopupMenuItem> Items;
};
// A caption as it reads without its accelerator marks: "&&" stands for one
// "&", a single "&" only marks the next letter.
std::string StripAccelerator(const std::string& caption);

struct TPopupMenuRequest {
  std::vector<TPopupMenuItem> Items;
  TPoint Pos;  // screen coordinates of the menu's top-left corner
  std::function<void(const std::vector<int>& path)> Choose;
  std::function<void()> Closed;
};

class TWindowSystem {
 public:
  virtual ~TWindowSystem() = default;
  virtual std::string Name() const = 0;

  // Top-level windows.
  virtual TWindowId CreateWindow(const TWindowParams& params, TWindowClient* client) = 0;
  virtual void DestroyWindow(TWindowId window) = 0;
  virtual void ShowWindow(TWindowId window, bool visible) = 0;
  virtual void SetWindowCaption(TWindowId window, const std::string& caption) = 0;
  virtual void SetWindowBounds(TWindowId window, const TRect& bounds) = 0;
  // Changes the frame of an existing window to that of frame (Resizable,
  // Bordered, SystemMenu, MinimizeBox, MaximizeBox, Kind; caption and bounds
  // are not read). A backend applies what its display can change after
  // creation; the base version changes nothing.
  virtual void SetWindowFrame(TWindowId window, const TWindowParams& frame) {
    (void)window;
    (void)frame;
  }
  // Copies the given rectangles of the window's pixels to the screen. The
  // surface is the window's whole client area.
  virtual void Present(TWindowId window, const TSurface& pixels, std::span<const TRect> damage) = 0;

  // Time: a monotonic clock in milliseconds for timers, and the wall clock
  // as a TDateTime (days since 1899-12-30, the time of day as the fraction).
  virtual std::int64_t MonotonicMs() = 0;
  virtual double Now() = 0;

  // Waits until input arrives or timeoutMs passes (-1: no limit, 0: poll),
  // then delivers every pending event to its window's client. Returns true
  // when at least one event was delivered.
  virtual bool WaitAndDispatch(int timeoutMs) = 0;
  // Makes a WaitAndDispatch in progress return (e.g. after Terminate).
  virtual void Wake() = 0;

  // The pointer, in screen coordinates.
  virtual TPoint CursorPos() = 0;
  virtual void SetCursorPos(TPoint p) = 0;
  // Confines the pointer to a screen rectangle; nullptr releases it.
  virtual void ClipCursor(const TRect* screenRect) = 0;
  virtual void SetCursorShape(TWindowId window, const TCursorShape& shape) = 0;
  virtual TPoint ScreenSize() = 0;  // X = width, Y = height

  // Shows a popup menu at a screen position. The menu stays until an item is
  // chosen (Choose is then called from the event loop) or it is dismissed;
  // either way Closed follows. The base version shows nothing, so the menu
  // closes at once.
  virtual void ShowPopupMenu(const TPopupMenuRequest& request) {
    if (request.Closed) request.Closed();
  }

  // The system's clipboard as UTF-8 text. The base version keeps the text in
  // this object, for the process alone (the headless backend relies on it).
  virtual void SetClipboardText(const std::string& text) { clipboardText_ = text; }
  virtual std::string ClipboardText() { return clipboardText_; }

  // True when time passes only when the event loop waits (the headless
  // backend's virtual clock): a wait without limit and without input can then
  // never end, and the loop stops instead of waiting.
  virtual bool VirtualTime() const { return false; }

 private:
  std::string clipboardText_;
};

// A display backend registers a factory at static initialisation; the
// factory returns nullptr when no display can be opened. WindowSystem()
// tries the registered backends in registration order and falls back to the
// headless one. The environment variable ZUVOVEZ_BACKEND ("headless" or a
// backend's name, e.g. "sdl") forces a choice; a forced backend that cannot
// open falls back to headless with a message on stderr. Returns true so that
// a backend can register from a namespace-scope initialiser:
// `static const bool registered = RegisterDisplayBackend("sdl", ...);`.
using TDisplayBackendFactory = std::function<std::unique_ptr<TWindowSystem>()>;
bool RegisterDisplayBackend(const std::string& name, TDisplayBackendFactory factory);

// A new window system chosen as WindowSystem() chooses its first one, not
// installed. An application that wraps the backend (for instance to run it
// on a fixed clock) creates it here and installs the wrapper with
// SetWindowSystem.
std::unique_ptr<TWindowSystem> CreateWindowSystem();

// The window system in use. The first call creates the default one: a
// display backend when one is compiled in and available, else headless.
TWindowSystem& WindowSystem();
// Replaces the window system (tests install a fresh headless one). Must be
// called while no window exists.
void SetWindowSystem(std::unique_ptr<TWindowSystem> system);
// Discards the window system in use; the next WindowSystem() call selects
// the default again (for tests of the selection). No window may exist.
void ResetWindowSystem();

}  // namespace zuvovez
