// Drawing of glyph runs straight into a canvas surface. Coordinates are
// device coordinates (64-bit, so no text position can overflow); every call
// clips once against the clip rectangle, which must lie inside the surface.
#pragma once

#include <cstddef>

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/text/FontFace.h"

namespace zuvovez {

struct TTextTarget {
  TSurface Surface;
  TRect Clip;  // device pixels that may be written, inside the surface
  TPixel Color = 0;
  // A monochrome surface takes only black and white: colours are mapped by
  // luminance and antialiased coverage by a half threshold.
  bool Mono = false;
};

// The text target of a canvas for drawing in color, clipped to clip.
TTextTarget MakeTextTarget(const TCanvas& canvas, const TRect& clip, TColor color);
// The device pixel of a colour on the target's surface.
TPixel TargetPixel(const TTextTarget& target, TColor color);

// Fills Left <= x < Right, Top <= y < Bottom (clipped) with color.
void FillDeviceRect(const TTextTarget& target, long long left, long long top, long long right,
                    long long bottom, TPixel color);

// Draws the glyphs of cps with the first pen position at x and the cell top
// at top; returns the pen position after the last glyph. Glyphs are
// rasterised on first use and then come from the face's cache.
long long DrawGlyphRun(const TTextTarget& target, TFontFace& face, const char32_t* cps, std::size_t count,
                       long long x, long long top);

// The face's underline and strike-out lines (when its style has them) under
// and through a run of the given width.
void DrawDecorations(const TTextTarget& target, const TFontFace& face, long long x, long long top,
                     long long width);

// The clip of a canvas in device pixels: its device clip within its surface
// (empty when the canvas is not bound).
TRect CanvasDeviceClip(const TCanvas& canvas);

}  // namespace zuvovez
