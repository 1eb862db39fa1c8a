// The notification area (the system tray) as the framework sees it: a
// service that shows small icons with a tooltip and reports three mouse
// actions on them. Each desktop protocol is one implementation behind this
// interface (StatusNotifierItem over D-Bus, the XEmbed system tray on X11,
// and a headless tray for tests); components talk only to TTrayService.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/core/Types.h"

namespace zuvovez {

// An icon picture: Width x Height pixels, row by row, each 0xAARRGGBB.
struct TTrayImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Argb;
  bool operator==(const TTrayImage&) const = default;
};

class TIcon;
// An icon's picture as the tray takes it: its opaque pixels with alpha 255,
// those its mask leaves out with alpha 0.
TTrayImage TrayImageOf(const TIcon& icon);

// The three actions that a tray icon reports: the left button released over
// it, a left double click, and the right button released (or the desktop's
// request for the icon's context menu).
enum class TTrayAction { LeftUp, LeftDoubleClick, RightUp };

// Receives the actions of one icon, on the user-interface thread. The screen
// position is where the action happened, as far as the desktop tells.
using TTrayActionHandler = std::function<void(TTrayAction action, TPoint screenPos)>;

using TTrayIconId = std::uint32_t;  // 0 is no icon

class TTrayService {
 public:
  virtual ~TTrayService() = default;
  virtual std::string Name() const = 0;

  // Adds an icon and returns its id, or 0 when the desktop refused it. The
  // handler stays in use until Delete.
  virtual TTrayIconId Add(const TTrayImage& image, const std::string& tip, TTrayActionHandler handler) = 0;
  // Replaces the picture and the tooltip of an icon that was added.
  virtual void Modify(TTrayIconId id, const TTrayImage& image, const std::string& tip) = 0;
  // Removes an icon; an unknown id is ignored.
  virtual void Delete(TTrayIconId id) = 0;

  // Handles the protocol traffic that has arrived, without waiting, and
  // delivers the icons' actions to their handlers.
  virtual void Dispatch() {}
  // How often the event loop must call Dispatch while icons are shown, in
  // milliseconds; 0 when actions arrive through the framework's own loop.
  virtual int PollIntervalMs() const { return 0; }

 protected:
  // A polling backend calls this with true while it shows icons and with
  // false when its last icon is gone, so an idle loop without icons sleeps.
  void SetPumping(bool on);
};

// Two activations of an icon within this many milliseconds make a double
// click (the classic default double-click time).
constexpr int kTrayDoubleClickMs = 500;

// A tray backend registers a factory at static initialisation; the factory
// returns nullptr when its desktop service is not there. `preferred` is
// true on the first pass: a backend returns a service then only when the
// desktop certainly shows it (a watcher or tray manager is running); on the
// second pass it may return one that waits for such a manager to appear.
using TTrayBackendFactory = std::function<std::unique_ptr<TTrayService>(bool preferred)>;
bool RegisterTrayBackend(const std::string& name, TTrayBackendFactory factory);

// The tray service in use, chosen on first use: the headless tray when the
// window system is headless; otherwise the backend named by ZUVOVEZ_TRAY
// ("headless", "none" or a backend's name), else the first backend whose
// desktop service runs, else the first that can wait for one. Returns
// nullptr when there is none; the first such call prints one line of
// warning per process. While icons are shown, a service that needs polling
// is dispatched from a timer of the event loop.
TTrayService* TrayService();
// Installs a service (tests); nullptr means no service at all.
void SetTrayService(std::unique_ptr<TTrayService> service);
// Forgets the service in use; the next TrayService() chooses again.
void ResetTrayService();

}  // namespace zuvovez
