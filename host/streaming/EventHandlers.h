// The event handlers an application offers to the form reader, by name.
// A form file stores an event as the name of its handler ("OnClick =
// Button1Click"); the reader looks the name up here and assigns the handler
// if its type matches the event's.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuvovez {

class TEventHandlers {
 public:
  // E is the event's std::function type: Add<TNotifyEvent>("Button1Click", [&](TObject* s) { ... }).
  // Names are compared without regard to case; adding a name again replaces it.
  template <typename E, typename Fn>
  void Add(std::string name, Fn&& handler) {
    AddAny(std::move(name), std::any(E(std::forward<Fn>(handler))));
  }
  void AddAny(std::string name, std::any handler);
  // The handler of that name, or nullptr.
  const std::any* Find(std::string_view name) const;
  bool Empty() const { return handlers_.empty(); }
  // The names in the order they were added, for messages.
  std::vector<std::string_view> Names() const;

 private:
  std::vector<std::pair<std::string, std::any>> handlers_;
};

}  // namespace zuvovez
