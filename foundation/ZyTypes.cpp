/*
 * Each name table is built on the first call and shared afterwards; its names follow the
 * enumerators' declared order.
 */
#include "zuvovez/foundation/ZyTypes.h"

namespace zuvovez {

const TEnumInfo& ZyImageTextLayoutInfo() {
  static const TEnumInfo info("TZyImageTextLayout", {"ImageLeft", "ImageRight", "ImageTop", "ImageBottom"});
  return info;
}

const TEnumInfo& ZyOrientationInfo() {
  static const TEnumInfo info("TZyOrientation", {"voVertical", "voHorizontal"});
  return info;
}

}  // namespace zuvovez
