/*
 * Draws glyph runs by writing coverage masks directly into a surface's pixels. A caller builds a
 * TTextTarget, which fixes the surface, the clip and a colour already mapped for that surface, and
 * passes it with a face to the glyph and decoration calls. Positions are 64-bit device coordinates
 * and are cut to the clip before pixels are touched, so the clip has to lie inside the surface.
 */
#include "zuvovez/host/text/TextRenderer.h"

#include <algorithm>
#include <cstdint>

#include "zuvovez/host/graphics/raster/Raster.h"

namespace zuvovez {

namespace {

// Adding 0x80 per lane and then folding t + (t >> 8) back in gives a rounded division by 255
// without a divide. With a at most 255 a lane peaks at 255 * 255 + 128 = 65153, so it fits its 16
// bits and does not carry into its neighbour. Black towards white at a = 128: 32768 + 128 = 32896,
// and >> 8 gives 128. The top byte of the result is zero.
inline TPixel Blend(TPixel d, TPixel s, unsigned a) {
  // Per channel d + (s - d) * a / 255, on the red/blue and the green lanes
  // at once.
  const std::uint32_t inv = 255 - a;
  std::uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * inv + 0x800080u;
  std::uint32_t g = (s & 0x00FF00u) * a + (d & 0x00FF00u) * inv + 0x008000u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
  return rb | g;
}

}  // namespace

TRect CanvasDeviceClip(const TCanvas& canvas) {
  const TSurface& s = canvas.Surface();
  if (!s.Pixels || s.Width <= 0 || s.Height <= 0) return {};
  TRect r;
  IntersectRect(r, canvas.DeviceClip(), TRect(0, 0, s.Width, s.Height));
  return r;
}

TPixel TargetPixel(const TTextTarget& target, TColor color) {
  const TPixel p = ColorToPixel(ColorToRGB(color));
  return target.Mono ? raster::ToMonochrome(p) : p;
}

TTextTarget MakeTextTarget(const TCanvas& canvas, const TRect& clip, TColor color) {
  // Built with colour 0 first, because TargetPixel reads Mono from the target itself.
  TTextTarget t{canvas.Surface(), clip, 0, canvas.Monochrome()};
  t.Color = TargetPixel(t, color);
  return t;
}

void FillDeviceRect(const TTextTarget& t, long long left, long long top, long long right, long long bottom,
                    TPixel color) {
  const long long l = std::max<long long>(left, t.Clip.Left), r = std::min<long long>(right, t.Clip.Right);
  const long long tp = std::max<long long>(top, t.Clip.Top), b = std::min<long long>(bottom, t.Clip.Bottom);
  if (l >= r || tp >= b) return;
  for (long long y = tp; y < b; ++y) {
    TPixel* row = t.Surface.Pixels + y * t.Surface.Stride;
    std::fill(row + l, row + r, color);
  }
}

long long DrawGlyphRun(const TTextTarget& t, TFontFace& face, const char32_t* cps, std::size_t count,
                       long long x, long long top) {
  const long long baseline = top + face.Metrics().Ascent;
  const TPixel color = t.Color;
  const TRect& clip = t.Clip;
  const bool mono = t.Mono;
  // Faces that are not antialiased hold only empty and full coverage.
  const bool binary = !face.Info().Antialiased;
  for (std::size_t i = 0; i < count; ++i) {
    const TGlyph& g = face.Render(cps[i]);
    if (g.Width > 0) {
      const long long gx = x + g.Left, gy = baseline - g.Top;
      const long long x0 = std::max<long long>(gx, clip.Left),
                      x1 = std::min<long long>(gx + g.Width, clip.Right);
      const long long y0 = std::max<long long>(gy, clip.Top),
                      y1 = std::min<long long>(gy + g.Height, clip.Bottom);
      if (x0 < x1 && y0 < y1) {
        const int cols = static_cast<int>(x1 - x0);
        // Coverage rows are g.Width bytes apart with no padding; the offset skips the rows and
        // columns cut off by the clip.
        const std::uint8_t* m = g.Coverage.data() + (y0 - gy) * g.Width + (x0 - gx);
        TPixel* d = t.Surface.Pixels + y0 * t.Surface.Stride + x0;
        for (long long y = y0; y < y1; ++y, m += g.Width, d += t.Surface.Stride) {
          if (binary) {
            for (int k = 0; k < cols; ++k)
              if (m[k]) d[k] = color;
          } else {
            for (int k = 0; k < cols; ++k) {
              const unsigned v = m[k];
              if (v == 255 || (mono && v >= 128)) {
                d[k] = color;
              } else if (v && !mono) {
                d[k] = Blend(d[k], color, v);
              }
            }
          }
        }
      }
    }
    // The pen moves on even for an empty or fully clipped glyph, so the returned position does not
    // depend on the clip.
    x += g.Advance;
  }
  return x;
}

void DrawDecorations(const TTextTarget& t, const TFontFace& face, long long x, long long top,
                     long long width) {
  if (width <= 0) return;
  const TFaceMetrics& m = face.Metrics();
  if (face.Info().Underline)
    FillDeviceRect(t, x, top + m.UnderlineTop, x + width, top + m.UnderlineTop + m.UnderlineThickness,
                   t.Color);
  if (face.Info().StrikeOut)
    FillDeviceRect(t, x, top + m.StrikeOutTop, x + width, top + m.StrikeOutTop + m.StrikeOutThickness,
                   t.Color);
}

}  // namespace zuvovez
