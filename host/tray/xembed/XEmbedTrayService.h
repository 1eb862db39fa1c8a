// The notification area of X11 desktops without a StatusNotifierItem
// watcher: the XEmbed system tray protocol. Each icon is a small window
// that asks the owner of the _NET_SYSTEM_TRAY_S<screen> selection to dock
// it; the tray manager reparents and sizes it. The picture is painted
// centred at the size the tray gives, enlarged by the largest whole factor
// that fits (nearest neighbour). Button presses become the three actions,
// and when a new tray manager announces itself every icon docks again.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "zuvovez/host/controls/TrayService.h"

namespace zuvovez {

class TXEmbedTrayService : public TTrayService {
 public:
  // Opens the display named (an empty name means $DISPLAY); throws
  // EInvalidOperation when it cannot be opened.
  explicit TXEmbedTrayService(const std::string& display = "");
  ~TXEmbedTrayService() override;

  std::string Name() const override { return "xembed"; }
  TTrayIconId Add(const TTrayImage& image, const std::string& tip, TTrayActionHandler handler) override;
  void Modify(TTrayIconId id, const TTrayImage& image, const std::string& tip) override;
  void Delete(TTrayIconId id) override;
  void Dispatch() override;
  int PollIntervalMs() const override { return 50; }

  // The X window of an icon (0 for an unknown id) and the number of dock
  // requests it has sent, for tests.
  unsigned long IconWindow(TTrayIconId id) const;
  int DockRequests(TTrayIconId id) const;

  // Whether the display opens and whether a tray manager owns the tray
  // selection of its default screen (the factory's test).
  static bool DisplayOpens(const std::string& display);
  static bool ManagerRunning(const std::string& display);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zuvovez
