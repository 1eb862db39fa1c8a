#include "zuvovez/host/stdctrls/Clipboard.h"

namespace zuvovez {

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace zuvovez
