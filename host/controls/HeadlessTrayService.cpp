/*
 * Keeps tray icons as plain records in a map, so a tray can be driven and inspected with no
 * desktop behind it. Adding stores the picture, tooltip and handler under a new id; later changes
 * and removal go by that id and ignore an unknown one. The simulated clicks all pass through
 * Inject, which runs the stored handler before it returns. A headless service must be installed,
 * as UseHeadlessTray does, before HeadlessTray can return it.
 */
#include "zuvovez/host/controls/HeadlessTrayService.h"

#include <memory>
#include <utility>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

TTrayIconId THeadlessTrayService::Add(const TTrayImage& image, const std::string& tip,
                                      TTrayActionHandler handler) {
  // Ids count up from 1 and are not reused after Delete, so the map's order is the order of adding
  // and SingleId can return 0 for no single icon.
  const TTrayIconId id = nextId_++;
  Entry& e = icons_[id];
  e.State.Image = image;
  e.State.Tip = tip;
  e.Handler = std::move(handler);
  ++adds_;
  return id;
}

void THeadlessTrayService::Modify(TTrayIconId id, const TTrayImage& image, const std::string& tip) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return;
  it->second.State.Image = image;
  it->second.State.Tip = tip;
  ++it->second.State.Modifications;
}

void THeadlessTrayService::Delete(TTrayIconId id) {
  if (icons_.erase(id) != 0) ++deletes_;
}

std::vector<TTrayIconId> THeadlessTrayService::Icons() const {
  std::vector<TTrayIconId> ids;
  for (const auto& [id, e] : icons_) ids.push_back(id);
  return ids;
}

const THeadlessTrayService::Icon* THeadlessTrayService::Find(TTrayIconId id) const {
  auto it = icons_.find(id);
  return it == icons_.end() ? nullptr : &it->second.State;
}

const THeadlessTrayService::Icon* THeadlessTrayService::Single() const {
  return icons_.size() == 1 ? &icons_.begin()->second.State : nullptr;
}

TTrayIconId THeadlessTrayService::SingleId() const {
  return icons_.size() == 1 ? icons_.begin()->first : 0;
}

bool THeadlessTrayService::Inject(TTrayIconId id, TTrayAction action, TPoint screenPos) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return false;
  // A copy: the handler may delete the icon and with it the stored handler.
  TTrayActionHandler handler = it->second.Handler;
  if (handler) handler(action, screenPos);
  return true;
}

bool THeadlessTrayService::Click(TTrayIconId id, TPoint screenPos) {
  return Inject(id, TTrayAction::LeftUp, screenPos);
}

bool THeadlessTrayService::DoubleClick(TTrayIconId id, TPoint screenPos) {
  // Only this first release decides the result. If its handler deletes the icon, the next two
  // calls find nothing and do nothing.
  if (!Inject(id, TTrayAction::LeftUp, screenPos)) return false;
  Inject(id, TTrayAction::LeftDoubleClick, screenPos);
  Inject(id, TTrayAction::LeftUp, screenPos);
  return true;
}

bool THeadlessTrayService::RightClick(TTrayIconId id, TPoint screenPos) {
  return Inject(id, TTrayAction::RightUp, screenPos);
}

THeadlessTrayService& HeadlessTray() {
  auto* tray = dynamic_cast<THeadlessTrayService*>(TrayService());
  if (!tray) throw EInvalidOperation("the tray service in use is not the headless one");
  return *tray;
}

THeadlessTrayService& UseHeadlessTray() {
  auto tray = std::make_unique<THeadlessTrayService>();
  THeadlessTrayService& ref = *tray;
  // The move hands over ownership but leaves the object in place, so ref stays usable as long as
  // the service is kept.
  SetTrayService(std::move(tray));
  return ref;
}

}  // namespace zuvovez
