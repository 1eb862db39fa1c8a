// Drawing routines that several components share: system colour resolution,
// colour gradients, flat 3D frames and bevels, a two-colour dither pattern,
// recolouring of bitmap resources through a palette, clearing a bitmap, and
// the layout of a glyph beside a caption. None of them saves or restores the
// canvas's pen or brush: they leave them as their last drawing step set them.
#pragma once

#include <memory>
#include <string>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

// A system colour (negative as a signed number) resolved through
// GetSysColor(color & 255); any other value unchanged.
TColor Color2RGB(TColor color);

// Fills rect with bands `step` pixels wide, running from startColor to
// endColor (left to right for voHorizontal, top to bottom for voVertical).
// Bands are painted at the offsets 0, step, 2 * step, ... up to and including
// the length, so the last one may start on the right (bottom) edge or reach
// past it; only the canvas clips them. For a length of 0 or a step below 1
// only the first band is painted; for a negative length nothing.
void DrawGradient(TCanvas* canvas, const TRect& rect, TColor startColor, TColor endColor,
                  TZyOrientation orientation, int step);

// Sizes bitmap to (Right - Left + 1) x (Bottom - Top + 1) and fills rect on
// its canvas with a solid brush of color. The last column and row of the
// bitmap are not filled for a rect at the origin. A negative size is taken as
// 0, so that an inverted rect gives an empty bitmap instead of the bitmap's
// size error.
void ClearBitMapCanvas(const TRect& rect, TBitmap* bitmap, TColor color);

// A new 8 x 8 checkerboard owned by the caller: pixel (x, y) is color1 where
// x and y are both even or both odd, color2 elsewhere; (0, 0) is color1.
std::unique_ptr<TBitmap> CreateDitherPattern(TColor color1, TColor color2);

// Places a glyph of imageSize and a caption inside client. Margin and
// spacing of -1 are computed (equal thirds, a centred group, or the text
// centred beyond the glyph). The caption is measured with DrawText and
// DT_CALCRECT in the canvas's current font. On return imagePos is the
// glyph's top-left and textBounds the caption's rectangle, both in canvas
// coordinates (client's origin plus offset). Results are not corrected: a
// glyph or text larger than client overhangs.
void CalcImageTextLayout(TCanvas* canvas, const TRect& client, TPoint offset, const std::string& caption,
                         TZyImageTextLayout layout, int margin, int spacing, TPoint imageSize,
                         TPoint& imagePos, TRect& textBounds);

// Draws `width` concentric one-pixel rings, top and left sides in topColor,
// bottom and right sides in bottomColor (the top-right and bottom-left
// corners of each ring are bottomColor). On return rect has shrunk by width
// on every side; for a width of 0 or less nothing is drawn and rect stays.
// The pen is left 1 wide in bottomColor. Coordinates that would leave the int
// range saturate instead of wrapping, so an absurd width still gives a rect
// that is empty rather than one that wraps into a large positive area.
void DrawFrame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// Recolours bitmap in place: pixels of highKey become palette High, then
// pixels that now are lowKey become palette Low (so a High equal to lowKey
// ends as Low). Keys are exact RGB values; a system colour key matches no
// pixel. Works on the pixel rows directly.
void PaletteToBMP(TBitmap* bitmap, TColor lowKey, TColor highKey, const TZyPalette* palette);

// Draws the bevel's outer ring, flat border and inner ring from the outside
// in; on return rect is the area inside the bevel. Fills nothing.
void PaintBevel(TCanvas* canvas, TRect& rect, const TZyBevel* bevel);

}  // namespace zuvovez
