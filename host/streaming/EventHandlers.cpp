/*
 * Keeps the handlers in one flat vector searched from the front with SameText, so that lookup,
 * replacement and the order of the names all rest on the same list.
 */
#include "zuvovez/host/streaming/EventHandlers.h"

#include "zuvovez/host/core/SysUtils.h"

namespace zuvovez {

void TEventHandlers::AddAny(std::string name, std::any handler) {
  for (auto& [n, h] : handlers_) {
    if (SameText(n, name)) {
      h = std::move(handler);
      return;
    }
  }
  handlers_.emplace_back(std::move(name), std::move(handler));
}

// The pointer goes stale once AddAny grows the vector.
const std::any* TEventHandlers::Find(std::string_view name) const {
  for (const auto& [n, h] : handlers_)
    if (SameText(n, name)) return &h;
  return nullptr;
}

std::vector<std::string_view> TEventHandlers::Names() const {
  std::vector<std::string_view> names;
  for (const auto& h : handlers_) names.push_back(h.first);
  return names;
}

}  // namespace zuvovez
