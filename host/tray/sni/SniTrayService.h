// The notification area over D-Bus: each icon is a StatusNotifierItem on a
// connection of its own, registered with the desktop's
// org.kde.StatusNotifierWatcher (KDE Plasma, XFCE, LXQt, GNOME with the
// AppIndicator extension). The current picture is published as IconPixmap,
// the tip as ToolTip; NewIcon and NewToolTip announce changes. Activate is
// the left click (two within the double-click time a double click) and
// ContextMenu the right click. When the watcher goes away and another takes
// its name, every icon registers again.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "zuvovez/host/controls/TrayService.h"

namespace zuvovez {

class TSniTrayService : public TTrayService {
 public:
  // An empty address means the user's session bus.
  explicit TSniTrayService(std::string busAddress = "");
  ~TSniTrayService() override;

  std::string Name() const override { return "sni"; }
  TTrayIconId Add(const TTrayImage& image, const std::string& tip, TTrayActionHandler handler) override;
  void Modify(TTrayIconId id, const TTrayImage& image, const std::string& tip) override;
  void Delete(TTrayIconId id) override;
  void Dispatch() override;
  int PollIntervalMs() const override { return 50; }

  // The bus name under which an icon's item is published ("" for an
  // unknown id), and whether the watcher has acknowledged its registration.
  std::string BusName(TTrayIconId id) const;
  bool Registered(TTrayIconId id) const;

  // Whether a bus can be reached at the address and whether a watcher owns
  // its name there (the factory's test).
  static bool BusReachable(const std::string& busAddress);
  static bool WatcherRunning(const std::string& busAddress);

  struct Item;

 private:
  struct Pending {
    TTrayIconId Id;
    TTrayAction Action;
    TPoint Pos;
  };
  friend struct Item;
  void Queue(TTrayIconId id, TTrayAction action, TPoint pos) { pending_.push_back({id, action, pos}); }

  std::string address_;
  std::map<TTrayIconId, std::unique_ptr<Item>> items_;
  std::deque<Pending> pending_;
  TTrayIconId nextId_ = 1;
};

}  // namespace zuvovez
