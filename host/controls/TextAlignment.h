// How a text sits in its box: the horizontal alignment and the vertical
// layout that text-drawing controls publish, with their value names.
#pragma once

#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

const TEnumInfo& AlignmentInfo();
const TEnumInfo& TextLayoutInfo();

}  // namespace zuvovez
