// Drawing and keyboard helpers the standard controls share: the classic
// three-dimensional edges in the system colours, the dotted focus
// rectangle, captions with '&' accelerators (embossed when disabled), and
// the test whether a key is a caption's accelerator.
#pragma once

#include <string>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

// A frame of the given width: topLeft on the left and top edges, bottomRight
// on the right and bottom ones. The rectangle shrinks by the width.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width);
// The raised edge of a button (white and light outside, dark shadow and
// shadow inside) and the sunken edge of an edit field or a check box.
void DrawRaisedEdge(TCanvas* canvas, TRect& rect);
void DrawSunkenEdge(TCanvas* canvas, TRect& rect);
// A tab of a tab row, filled with face: rounded at its two top corners,
// raised (highlight left and top, dark shadow and shadow right) and open at
// the bottom, where it meets the page below.
void DrawTab(TCanvas* canvas, const TRect& rect, TColor face);
// The dotted rectangle around the content of a focused control; the dots
// invert what is beneath, so they show on any background.
void DrawFocusRect(TCanvas* canvas, const TRect& rect);
// A caption in rect with DrawText flags; a disabled caption is drawn
// embossed (highlight below right, shadow on top) as the classic look has it.
void DrawCaption(TCanvas* canvas, const std::string& caption, TRect rect, unsigned flags, bool enabled,
                 TColor textColor);
// The rectangle a caption needs with the canvas's font and the flags.
TRect CaptionExtent(TCanvas* canvas, const std::string& caption, unsigned flags);
// True when key (a virtual key, 'A'..'Z' or '0'..'9') is the character
// marked with '&' in caption ("&&" is a literal ampersand).
bool IsAccel(TKey key, const std::string& caption);

}  // namespace zuvovez
