// The headless tray: icons are records that tests can inspect (picture,
// tooltip) and click (the three actions are injected and reach the icon's
// handler at once, as the desktop's callback would).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "zuvovez/host/controls/TrayService.h"

namespace zuvovez {

class THeadlessTrayService : public TTrayService {
 public:
  std::string Name() const override { return "headless"; }
  TTrayIconId Add(const TTrayImage& image, const std::string& tip, TTrayActionHandler handler) override;
  void Modify(TTrayIconId id, const TTrayImage& image, const std::string& tip) override;
  void Delete(TTrayIconId id) override;

  struct Icon {
    TTrayImage Image;
    std::string Tip;
    int Modifications = 0;  // Modify calls since Add
  };
  // The icons shown, in the order they were added.
  std::vector<TTrayIconId> Icons() const;
  const Icon* Find(TTrayIconId id) const;
  // The only icon shown, or nullptr when there is none or more than one.
  const Icon* Single() const;
  TTrayIconId SingleId() const;

  // The user's actions on an icon at a screen position. A double click is
  // reported as the desktop reports it: release, double click, release.
  // False for an unknown id.
  bool Inject(TTrayIconId id, TTrayAction action, TPoint screenPos = {});
  bool Click(TTrayIconId id, TPoint screenPos = {});
  bool DoubleClick(TTrayIconId id, TPoint screenPos = {});
  bool RightClick(TTrayIconId id, TPoint screenPos = {});

  // Counters of the calls made, for tests of the component's protocol.
  int Adds() const { return adds_; }
  int Deletes() const { return deletes_; }

 private:
  struct Entry {
    Icon State;
    TTrayActionHandler Handler;
  };
  std::map<TTrayIconId, Entry> icons_;
  TTrayIconId nextId_ = 1;
  int adds_ = 0;
  int deletes_ = 0;
};

// The tray in use as the headless one; EInvalidOperation when another
// service runs or there is none.
THeadlessTrayService& HeadlessTray();
// Installs a fresh headless tray and returns it.
THeadlessTrayService& UseHeadlessTray();

}  // namespace zuvovez
