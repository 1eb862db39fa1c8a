// TClipboard: the text clipboard that the edit controls of one application
// share. It lives in the process; the system's clipboard is not reached.
#pragma once

#include <string>

namespace zuvovez {

class TClipboard {
 public:
  const std::string& AsText() const { return text_; }
  void SetAsText(const std::string& value) { text_ = value; }
  bool HasText() const { return !text_.empty(); }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

// The application's clipboard, created on first use.
TClipboard* Clipboard();

}  // namespace zuvovez
