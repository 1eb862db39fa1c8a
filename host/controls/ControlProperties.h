// Published and available properties of the control classes. TControl and
// TWinControl declare what their descendants may republish (Align, Color,
// Font, the On* events, ...) with the framework's defaults and stored rules:
// Color is stored only while ParentColor is off, Font only while ParentFont
// is off, BiDiMode only while ParentBiDiMode is off, ShowHint only while
// ParentShowHint is off. Left, Top, Width, Height, Cursor and Hint are
// published by TControl itself, so every control stores its bounds first.
// TForm, TTimer and TPopupMenu publish their usual properties.
#pragma once

#include <memory>

#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

void RegisterControlProperties();

const TEnumInfo& AlignInfo();
const TEnumInfo& AlignmentInfo();
const TEnumInfo& AnchorKindInfo();
const TEnumInfo& BiDiModeInfo();
const TEnumInfo& DragKindInfo();
const TEnumInfo& DragModeInfo();
const TEnumInfo& FormBorderStyleInfo();
const TEnumInfo& BorderIconInfo();
const TEnumInfo& PositionInfo();
// crDefault, crArrow, ... <-> the cursor numbers.
std::shared_ptr<const TIdentMap> CursorIdents();

}  // namespace zuvovez
