// The component classes the designer offers: the library's pages, the
// property editors that come with them (the palette's dialog), and a page of the standard
// controls (labels, buttons, edits, check boxes, panels, group boxes, ...)
// and the timer.
#pragma once

namespace zuvovez {

// The page of the standard controls.
inline constexpr const char* kStandardPage = "Standard";

// Registers everything on the component palette; running it again changes
// nothing.
void RegisterDesignerComponents();

}  // namespace zuvovez
