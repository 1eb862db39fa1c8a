// The framework's horizontal and vertical text placement types, as labels
// publish them, with their value-name tables.
#pragma once

#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
const TEnumInfo& AlignmentInfo();

enum TTextLayout { tlTop, tlCenter, tlBottom };
const TEnumInfo& TextLayoutInfo();

}  // namespace zuvovez
