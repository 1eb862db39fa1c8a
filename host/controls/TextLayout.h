// The vertical placement of a text in its box, as text-drawing controls
// publish it, with its value names.
#pragma once

#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

enum TTextLayout { tlTop, tlCenter, tlBottom };

const TEnumInfo& TextLayoutInfo();

}  // namespace zuvovez
