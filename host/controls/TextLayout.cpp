/*
 * Builds the vertical placement's name table once, on first call.
 */
#include "zuvovez/host/controls/TextLayout.h"

namespace zuvovez {

const TEnumInfo& TextLayoutInfo() {
  static const TEnumInfo info("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
  return info;
}

}  // namespace zuvovez
