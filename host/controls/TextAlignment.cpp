/*
 * Builds the name tables of two placement enums on first use, with the names in the enumerators'
 * declared order.
 */
#include "zuvovez/host/controls/TextAlignment.h"

namespace zuvovez {

const TEnumInfo& AlignmentInfo() {
  static const TEnumInfo info("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
  return info;
}

const TEnumInfo& TextLayoutInfo() {
  static const TEnumInfo info("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
  return info;
}

}  // namespace zuvovez
