/*
 * Passes clipboard text straight to and from the window system, keeping no copy, so each read asks
 * it again.
 */
#include "zuvovez/host/stdctrls/Clipboard.h"

#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

std::string TClipboard::AsText() const {
  return WindowSystem().ClipboardText();
}

void TClipboard::SetAsText(const std::string& value) {
  WindowSystem().SetClipboardText(value);
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace zuvovez
