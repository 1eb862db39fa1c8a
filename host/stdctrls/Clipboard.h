// TClipboard: the text clipboard of the application. It reaches the system's
// clipboard through the window system (the desktop's under SDL; the headless
// backend keeps the text in memory).
#pragma once

#include <string>

namespace zuvovez {

class TClipboard {
 public:
  std::string AsText() const;
  void SetAsText(const std::string& value);
  bool HasText() const { return !AsText().empty(); }
  void Clear() { SetAsText(std::string()); }
};

// The application's clipboard, created on first use.
TClipboard* Clipboard();

}  // namespace zuvovez
