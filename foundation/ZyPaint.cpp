#include "zuvovez/foundation/ZyPaint.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zuvovez {

namespace {

int Saturate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

int Channel(double accumulator) {
  return std::clamp(Round(accumulator), 0, 255);
}

// The accumulation step of a gradient channel: the quotient and the product
// in extended precision, the sum stored back as a double. The band colours
// of the gradient depend on exactly this sequence of roundings.
double Accumulate(double acc, int delta, std::int64_t length, int step) {
  const long double increment =
      (static_cast<long double>(delta) / static_cast<long double>(length)) * static_cast<long double>(step);
  return static_cast<double>(static_cast<long double>(acc) + increment);
}

// Bands of a gradient that lie wholly outside the clip rectangle are only
// counted, not painted. Beyond this many of them in a row the accumulators
// jump to their closed-form value instead of being summed band by band, so
// that absurd rectangles cannot keep the loop busy for billions of steps.
constexpr std::int64_t kMaxSummedBands = 1 << 16;

}  // namespace

TColor Color2RGB(TColor color) {
  if (color < 0) return GetSysColor(color & 255);
  return color;
}

void DrawGradient(TCanvas* canvas, const TRect& rect, TColor startColor, TColor endColor,
                  TZyOrientation orientation, int step) {
  if (!canvas) return;
  const TColor c0 = Color2RGB(startColor);
  const TColor c1 = Color2RGB(endColor);
  const int r0 = GetRValue(c0), g0 = GetGValue(c0), b0 = GetBValue(c0);
  const int dR = GetRValue(c1) - r0, dG = GetGValue(c1) - g0, dB = GetBValue(c1) - b0;

  const bool horizontal = orientation == voHorizontal;
  if (!horizontal && orientation != voVertical) return;
  const std::int64_t start = horizontal ? rect.Left : rect.Top;
  const std::int64_t length =
      horizontal ? std::int64_t{rect.Right} - rect.Left : std::int64_t{rect.Bottom} - rect.Top;
  if (length < 0) return;
  // A zero length would divide the colour step by zero and a step below 1
  // would never advance: both paint the first band only.
  const bool singleBand = length == 0 || step <= 0;

  const TRect clip = canvas->ClipRect();
  const std::int64_t clipStart = horizontal ? clip.Left : clip.Top;
  const std::int64_t clipEnd = horizontal ? clip.Right : clip.Bottom;

  // The accumulators of band `band`; skipTo moves them to a later band
  // without painting the bands in between.
  double r = r0, g = g0, b = b0;
  std::int64_t band = 0;
  auto next = [&] {
    r = Accumulate(r, dR, length, step);
    g = Accumulate(g, dG, length, step);
    b = Accumulate(b, dB, length, step);
    ++band;
  };
  auto skipTo = [&](std::int64_t target) {
    if (target - band > kMaxSummedBands) {
      const long double k = static_cast<long double>(target) * step / static_cast<long double>(length);
      r = static_cast<double>(r0 + dR * k);
      g = static_cast<double>(g0 + dG * k);
      b = static_cast<double>(b0 + dB * k);
      band = target;
    }
    while (band < target) next();
  };
  auto bandColor = [&] { return RGB(Channel(r), Channel(g), Channel(b)); };

  TBrush* brush = canvas->Brush();
  if (singleBand) {
    brush->SetColor(bandColor());
    const int a = Saturate(start), z = Saturate(start + step);
    canvas->FillRect(horizontal ? TRect(a, rect.Top, z, rect.Bottom) : TRect(rect.Left, a, rect.Right, z));
    return;
  }
  const std::int64_t lastBand = length / step;
  // Bands that end before the clip are not painted, only counted. The last
  // band is never skipped, so that the brush ends in its colour even when
  // the whole gradient lies before the clip.
  if (start + step <= clipStart) skipTo(std::min((clipStart - start) / step, lastBand));
  for (; band <= lastBand; next()) {
    const std::int64_t bandStart = start + band * step;
    // Bands advance monotonically: once one starts past the clip, so do all
    // that follow.
    if (bandStart >= clipEnd) break;
    brush->SetColor(bandColor());
    const int a = Saturate(bandStart), z = Saturate(bandStart + step);
    canvas->FillRect(horizontal ? TRect(a, rect.Top, z, rect.Bottom) : TRect(rect.Left, a, rect.Right, z));
  }
  // The brush is left in the last band's colour, painted or not.
  if (band <= lastBand) {
    skipTo(lastBand);
    brush->SetColor(bandColor());
  }
}

void ClearBitMapCanvas(const TRect& rect, TBitmap* bitmap, TColor color) {
  if (!bitmap) return;
  bitmap->SetWidth(Saturate(std::max<std::int64_t>(0, std::int64_t{rect.Right} - rect.Left + 1)));
  bitmap->SetHeight(Saturate(std::max<std::int64_t>(0, std::int64_t{rect.Bottom} - rect.Top + 1)));
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetColor(color);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(rect);
}

std::unique_ptr<TBitmap> CreateDitherPattern(TColor color1, TColor color2) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetWidth(8);
  bitmap->SetHeight(8);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color2);
  canvas->FillRect(TRect(0, 0, 8, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (x % 2 == y % 2) canvas->SetPixel(x, y, color1);
  return bitmap;
}

void CalcImageTextLayout(TCanvas* canvas, const TRect& client, TPoint offset, const std::string& caption,
                         TZyImageTextLayout layout, int margin, int spacing, TPoint imageSize,
                         TPoint& imagePos, TRect& textBounds) {
  // Worked in 64 bits so that no combination of sizes overflows; the results
  // are saturated to the int range at the end.
  using I = std::int64_t;
  const I cw = I{client.Right} - client.Left;
  const I ch = I{client.Bottom} - client.Top;
  const I gw = imageSize.X, gh = imageSize.Y;

  I tw = 0, th = 0;
  if (!caption.empty() && canvas) {
    textBounds = TRect(0, 0, Saturate(cw), 0);
    DrawText(canvas, caption, textBounds, DT_CALCRECT);
    tw = I{textBounds.Right} - textBounds.Left;
    th = I{textBounds.Bottom} - textBounds.Top;
  } else {
    textBounds = TRect(0, 0, 0, 0);
  }

  const bool acrossX = layout == ImageLeft || layout == ImageRight;
  I ix = 0, iy = 0, tx = 0, ty = 0;
  if (acrossX) {
    iy = (ch - gh + 1) / 2;
    ty = (ch - th + 1) / 2;
  } else {
    ix = (cw - gw + 1) / 2;
    tx = (cw - tw + 1) / 2;
  }

  I m = margin, s = spacing;
  if (tw == 0 || gw == 0) s = 0;
  const I c = acrossX ? cw : ch;
  const I g = acrossX ? gw : gh;
  const I t = acrossX ? tw : th;
  if (m == -1 && s == -1) {
    m = (c - (g + t)) / 3;
    s = m;
  } else if (m == -1) {
    m = (c - (g + s + t) + 1) / 2;
  } else if (s == -1) {
    s = ((c - (m + g)) - t) / 2;
  }

  switch (layout) {
    case ImageLeft:
      ix = m;
      tx = m + gw + s;
      break;
    case ImageRight:
      ix = cw - m - gw;
      tx = ix - s - tw;
      break;
    case ImageTop:
      iy = m;
      ty = m + gh + s;
      break;
    case ImageBottom:
      iy = ch - m - gh;
      ty = iy - s - th;
      break;
  }

  imagePos = TPoint(Saturate(ix + client.Left + offset.X), Saturate(iy + client.Top + offset.Y));
  const I dx = tx + client.Left + offset.X;
  const I dy = ty + client.Top + offset.Y;
  textBounds = TRect(Saturate(textBounds.Left + dx), Saturate(textBounds.Top + dy),
                     Saturate(textBounds.Right + dx), Saturate(textBounds.Bottom + dy));
}

void DrawFrame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  if (!canvas) return;
  TPen* pen = canvas->Pen();
  pen->SetWidth(1);
  if (width <= 0) return;

  using I = std::int64_t;
  // Corners of the current ring, the right and bottom naming the last pixel.
  I l = rect.Left, t = rect.Top, r = I{rect.Right} - 1, b = I{rect.Bottom} - 1;
  // Ring k draws on the columns l + k and r - k and the rows t + k and b - k.
  // Once all four have left the clip rectangle, so have they for every later
  // ring: those rings are not drawn, which bounds the work for huge widths.
  const TRect clip = canvas->ClipRect();
  const I visibleRings =
      std::max<I>({0, I{clip.Right} - l, I{clip.Bottom} - t, r - clip.Left + 1, b - clip.Top + 1});
  const I rings = std::min<I>(width, visibleRings);
  for (I k = 0; k < rings; ++k) {
    const int L = Saturate(l), T = Saturate(t), R = Saturate(r), B = Saturate(b), L1 = Saturate(l - 1);
    const std::array<TPoint, 3> top{TPoint(L, B), TPoint(L, T), TPoint(R, T)};
    const std::array<TPoint, 3> bottom{TPoint(R, T), TPoint(R, B), TPoint(L1, B)};
    pen->SetColor(topColor);
    canvas->Polyline(top);
    pen->SetColor(bottomColor);
    canvas->Polyline(bottom);
    ++l, ++t, --r, --b;
  }
  pen->SetColor(bottomColor);
  rect = TRect(Saturate(I{rect.Left} + width), Saturate(I{rect.Top} + width), Saturate(I{rect.Right} - width),
               Saturate(I{rect.Bottom} - width));
}

void PaletteToBMP(TBitmap* bitmap, TColor lowKey, TColor highKey, const TZyPalette* palette) {
  if (!bitmap || !palette || bitmap->Empty()) return;
  const int w = bitmap->Width(), h = bitmap->Height();
  if (bitmap->Monochrome()) {
    // A monochrome bitmap keeps only black and white; its canvas maps the
    // palette colours accordingly, so go through it (such strips are tiny).
    TCanvas* canvas = bitmap->Canvas();
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        if (canvas->Pixel(x, y) == highKey) canvas->SetPixel(x, y, palette->High());
        if (canvas->Pixel(x, y) == lowKey) canvas->SetPixel(x, y, palette->Low());
      }
    return;
  }
  // Pixels hold a zero top byte, so a key that is a system colour (or has
  // other top bits set) matches nothing: it is given a pixel value that no
  // pixel can have, which keeps the loop free of branches.
  constexpr TPixel kNoPixel = 0xFF000000u;
  const TPixel highKeyPx = (highKey & 0xFF000000) == 0 ? ColorToPixel(highKey) : kNoPixel;
  const TPixel lowKeyPx = (lowKey & 0xFF000000) == 0 ? ColorToPixel(lowKey) : kNoPixel;
  if (highKeyPx == kNoPixel && lowKeyPx == kNoPixel) return;
  const TPixel highPx = ColorToPixel(ColorToRGB(palette->High()));
  const TPixel lowPx = ColorToPixel(ColorToRGB(palette->Low()));
  for (int y = 0; y < h; ++y) {
    TPixel* row = bitmap->ScanLine(y);
    for (int x = 0; x < w; ++x) {
      TPixel p = row[x];
      // The second test sees the result of the first, as the per-pixel
      // rule does: a High equal to lowKey ends as Low.
      p = p == highKeyPx ? highPx : p;
      p = p == lowKeyPx ? lowPx : p;
      row[x] = p;
    }
  }
}

void PaintBevel(TCanvas* canvas, TRect& rect, const TZyBevel* bevel) {
  if (!canvas || !bevel) return;
  if (bevel->OuterStyle() != bsNone) {
    const bool raised = bevel->OuterStyle() == bsRaised;
    DrawFrame3D(canvas, rect, raised ? bevel->OuterHighlight() : bevel->OuterShadow(),
                raised ? bevel->OuterShadow() : bevel->OuterHighlight(), bevel->OuterWidth());
  }
  DrawFrame3D(canvas, rect, bevel->BorderColor(), bevel->BorderColor(), bevel->BorderWidth());
  if (bevel->InnerStyle() != bsNone) {
    const bool raised = bevel->InnerStyle() == bsRaised;
    DrawFrame3D(canvas, rect, raised ? bevel->InnerHighlight() : bevel->InnerShadow(),
                raised ? bevel->InnerShadow() : bevel->InnerHighlight(), bevel->InnerWidth());
  }
}

}  // namespace zuvovez
