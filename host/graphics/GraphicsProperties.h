// Published properties of the graphics objects (TFont, TPen, TBrush, and the
// Data of a TBitmap) and the colour names of form files. They are registered
// at start-up; RegisterGraphicsProperties may be called again at no cost.
#pragma once

#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

void RegisterGraphicsProperties();

const TEnumInfo& FontStyleInfo();
const TEnumInfo& FontPitchInfo();
const TEnumInfo& FontQualityInfo();
const TEnumInfo& PenStyleInfo();
const TEnumInfo& PenModeInfo();
const TEnumInfo& BrushStyleInfo();

}  // namespace zuvovez
