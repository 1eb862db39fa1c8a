// Blits: copies between surfaces with the ternary raster operations,
// transparency and brush replacement, stretched by nearest neighbour when
// the sizes differ. The clip and the source bounds are applied once; the
// loops then work on whole rows.
#include <cstring>
#include <vector>

#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/raster/Paint.h"

namespace zuvovez::raster {

TSource SourceOf(TBitmap& bitmap) {
  TSource s;
  if (bitmap.Empty()) return s;
  s.Bits = bitmap.Bits();
  s.Stride = bitmap.Stride();
  s.Width = bitmap.Width();
  s.Height = bitmap.Height();
  s.Mono = bitmap.Monochrome();
  s.Background = DevicePixel(TTarget{}, bitmap.Canvas()->Brush()->Color());
  return s;
}

TSource SourceOf(const TCanvas& canvas) {
  TSource s;
  if (!canvas.Bound()) return s;
  const TSurface& surface = canvas.Surface();
  s.Bits = surface.Pixels;
  s.Stride = surface.Stride;
  s.Width = surface.Width;
  s.Height = surface.Height;
  s.Mono = canvas.Monochrome();
  s.Background = DevicePixel(TTarget{}, canvas.Brush()->Color());
  return s;
}

namespace {

// f is written once for single pixels and for vectors of four.
template <typename F>
void Combine(TPixel* d, const TPixel* s, const TPixel* p, i64 n, F f) {
  const TPixel4 mask = {kRgbMask, kRgbMask, kRgbMask, kRgbMask};
  i64 i = 0;
  for (; i + 4 <= n; i += 4) Store4(d + i, f(Load4(d + i), Load4(s + i), Load4(p + i)) & mask);
  for (; i < n; ++i) d[i] = f(d[i], s[i], p[i]) & kRgbMask;
}

template <typename V>
V GenericRop(std::uint8_t rop, V d, V s, V p) {
  V r = d ^ d;
  for (int i = 0; i < 8; ++i) {
    if ((rop >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r;
}

// One row of a ternary raster operation. s and p are always valid pointers
// (to something) even when the operation does not read them.
void RopRow(std::uint8_t rop, TPixel* d, const TPixel* s, const TPixel* p, i64 n) {
  switch (rop) {
    case 0xCC:
      Combine(d, s, p, n, [](auto, auto s, auto) { return s; });
      break;  // SRCCOPY
    case 0xEE:
      Combine(d, s, p, n, [](auto d, auto s, auto) { return d | s; });
      break;
    case 0x88:
      Combine(d, s, p, n, [](auto d, auto s, auto) { return d & s; });
      break;
    case 0x66:
      Combine(d, s, p, n, [](auto d, auto s, auto) { return d ^ s; });
      break;
    case 0x44:
      Combine(d, s, p, n, [](auto d, auto s, auto) { return s & ~d; });
      break;
    case 0x33:
      Combine(d, s, p, n, [](auto, auto s, auto) { return ~s; });
      break;
    case 0x11:
      Combine(d, s, p, n, [](auto d, auto s, auto) { return ~(s | d); });
      break;
    case 0xC0:
      Combine(d, s, p, n, [](auto, auto s, auto p) { return s & p; });
      break;
    case 0xBB:
      Combine(d, s, p, n, [](auto d, auto s, auto) { return ~s | d; });
      break;
    case 0xF0:
      std::memcpy(d, p, sizeof(TPixel) * n);
      break;  // PATCOPY
    case 0xFB:
      Combine(d, s, p, n, [](auto d, auto s, auto p) { return p | ~s | d; });
      break;
    case 0x5A:
      Combine(d, s, p, n, [](auto d, auto, auto p) { return p ^ d; });
      break;
    case 0x55:
      Combine(d, s, p, n, [](auto d, auto, auto) { return ~d; });
      break;
    case 0x00:
      FillPixels(d, n, 0);
      break;
    case 0xFF:
      FillPixels(d, n, kWhitePixel);
      break;
    case 0xAA:
      break;  // destination unchanged
    default:
      Combine(d, s, p, n, [rop](auto d, auto s, auto p) { return GenericRop(rop, d, s, p); });
      break;
  }
}

// One row of a keyed copy: where raw (the unconverted source) holds the key
// colour the destination keeps its pixel, or takes *fill when given;
// elsewhere it takes s.
void KeyedRow(TPixel* d, const TPixel* raw, const TPixel* s, i64 n, TPixel key, const TPixel* fill) {
  const TPixel4 mask = {kRgbMask, kRgbMask, kRgbMask, kRgbMask}, kv = {key, key, key, key};
  i64 i = 0;
  if (fill) {
    const TPixel f = *fill;
    const TPixel4 fv = {f, f, f, f};
    for (; i + 4 <= n; i += 4) {
      const TPixel4 eq = (TPixel4)((Load4(raw + i) & mask) == kv);
      Store4(d + i, (eq & fv) | (~eq & Load4(s + i)));
    }
    for (; i < n; ++i) d[i] = (raw[i] & kRgbMask) == key ? f : s[i];
    return;
  }
  for (; i + 4 <= n; i += 4) {
    const TPixel4 eq = (TPixel4)((Load4(raw + i) & mask) == kv);
    Store4(d + i, (eq & Load4(d + i)) | (~eq & Load4(s + i)));
  }
  for (; i < n; ++i) {
    if ((raw[i] & kRgbMask) != key) d[i] = s[i];
  }
}

// Nearest-neighbour map of n destination offsets (starting at offset
// first) onto a source of length srcLen, sampling at pixel centres.
i64 MapOffset(i64 i, i64 dstLen, i64 srcLen, bool mirror) {
  i64 j = srcLen == dstLen ? i : static_cast<i64>((static_cast<__int128>(2 * i + 1) * srcLen) / (2 * dstLen));
  return mirror ? srcLen - 1 - j : j;
}

}  // namespace

TRect Blit(const TTarget& t, i64 dx, i64 dy, i64 dw, i64 dh, const TSource* src, i64 sx, i64 sy, i64 sw,
           i64 sh, const TBlitMode& mode, const TBrushFill& brush, TPixel text, TPixel background) {
  if (t.Empty() || dw == 0 || dh == 0) return {};
  const bool needSrc = mode.Kind != TBlitMode::kRop || RopUsesSource(mode.Rop);
  if (needSrc && (!src || !src->Bits || sw == 0 || sh == 0)) return {};
  bool mirrorX = false, mirrorY = false;
  if (dw < 0) dx += dw, dw = -dw, mirrorX = !mirrorX;
  if (dh < 0) dy += dh, dh = -dh, mirrorY = !mirrorY;
  if (!needSrc) {
    sw = dw, sh = dh, sx = 0, sy = 0, mirrorX = mirrorY = false;
  } else {
    if (sw < 0) sx += sw, sw = -sw, mirrorX = !mirrorX;
    if (sh < 0) sy += sh, sh = -sh, mirrorY = !mirrorY;
  }
  // Destination offsets visible in the clip.
  i64 i0 = std::max(dx, t.ClipL) - dx, i1 = std::min(dx + dw, t.ClipR) - dx;
  i64 k0 = std::max(dy, t.ClipT) - dy, k1 = std::min(dy + dh, t.ClipB) - dy;
  if (i0 >= i1 || k0 >= k1) return {};

  // Column map, trimmed to the columns whose source lies inside the source.
  const bool identityX = sw == dw && !mirrorX;
  std::vector<std::int32_t> xmap;  // source columns (surfaces are narrower than 2^31)
  if (needSrc) {
    auto valid = [&](i64 i) {
      i64 c = sx + MapOffset(i, dw, sw, mirrorX);
      return c >= 0 && c < src->Width;
    };
    if (identityX) {
      i0 = std::max(i0, -sx);
      i1 = std::min(i1, src->Width - sx);
    } else {
      // The map is monotonic, so the valid offsets form one run.
      while (i0 < i1 && !valid(i0)) ++i0;
      while (i1 > i0 && !valid(i1 - 1)) --i1;
    }
    if (i0 >= i1) return {};
    if (!identityX) {
      xmap.resize(static_cast<std::size_t>(i1 - i0));
      for (i64 i = i0; i < i1; ++i)
        xmap[static_cast<std::size_t>(i - i0)] =
            static_cast<std::int32_t>(sx + MapOffset(i, dw, sw, mirrorX));
    }
  }
  const i64 n = i1 - i0;
  const i64 x0 = dx + i0;

  // A source on the destination's own surface is read from a copy, so the
  // blit sees the pixels as they were before it started.
  TSource local;
  std::vector<TPixel> copy;
  if (needSrc && src->Bits == t.Bits) {
    copy.assign(src->Bits, src->Bits + src->Stride * src->Height);
    local = *src;
    local.Bits = copy.data();
    src = &local;
  }

  const bool usesPattern = mode.Kind == TBlitMode::kRop && RopUsesPattern(mode.Rop);
  std::vector<TPixel> patRows;
  if (usesPattern) {
    patRows.resize(static_cast<std::size_t>(8 * n));
    for (int py = 0; py < 8; ++py) {
      for (i64 i = 0; i < n; ++i) patRows[py * n + i] = brush.Colors[py][(x0 + i - t.OX) & 7];
    }
  }
  const bool convert = needSrc && src->Mono != t.Mono;
  std::vector<TPixel> gathered(needSrc && !identityX ? n : 0), converted(convert ? n : 0);
  // Whole rows of a large plain copy between surfaces of the same width are
  // one block, which the C library copies with streaming stores.
  if (needSrc && identityX && !convert && mode.Kind == TBlitMode::kRop && mode.Rop == 0xCC && n == t.Stride &&
      n == src->Stride && !mirrorY && sh == dh && n * (k1 - k0) >= (i64(1) << 18)) {
    const i64 s0 = std::max(k0, -sy), s1 = std::min(k1, src->Height - sy);
    if (s0 >= s1) return {};
    std::memmove(t.Row(dy + s0) + x0, src->Bits + (sy + s0) * src->Stride + sx + i0,
                 sizeof(TPixel) * n * (s1 - s0));
    return TRect(static_cast<int>(x0), static_cast<int>(dy + s0), static_cast<int>(x0 + n),
                 static_cast<int>(dy + s1));
  }
  i64 lastSrcRow = -1;
  const TPixel* lastDest = nullptr;
  const bool directCopy =
      needSrc && !identityX && !convert && mode.Kind == TBlitMode::kRop && mode.Rop == 0xCC;
  i64 minY = INT64_MAX, maxY = INT64_MIN;
  for (i64 k = k0; k < k1; ++k) {
    const i64 y = dy + k;
    TPixel* d = t.Row(y) + x0;
    const TPixel* s = d;  // any valid pointer when the source is not read
    const TPixel* raw = d;
    if (needSrc) {
      const i64 sr = sy + MapOffset(k, dh, sh, mirrorY);
      if (sr < 0 || sr >= src->Height) continue;
      const TPixel* row = src->Bits + sr * src->Stride;
      if (identityX) {
        raw = row + sx + i0;
      } else if (directCopy) {
        // A plain stretched copy gathers straight into the destination and
        // copies rows that repeat the previous source row.
        if (sr == lastSrcRow && lastDest) {
          std::memcpy(d, lastDest, sizeof(TPixel) * n);
        } else {
          for (i64 i = 0; i < n; ++i) d[i] = row[xmap[i]];
        }
        lastSrcRow = sr;
        lastDest = d;
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        continue;
      } else {
        if (sr != lastSrcRow) {
          for (i64 i = 0; i < n; ++i) gathered[i] = row[xmap[i]];
        }
        raw = gathered.data();
      }
      s = raw;
      if (convert) {
        if (sr != lastSrcRow || identityX) {
          if (src->Mono) {
            for (i64 i = 0; i < n; ++i) converted[i] = (raw[i] & kRgbMask) == 0 ? text : background;
          } else {
            const TPixel bk = src->Background;
            for (i64 i = 0; i < n; ++i) converted[i] = (raw[i] & kRgbMask) == bk ? kWhitePixel : 0;
          }
        }
        s = converted.data();
      }
      lastSrcRow = sr;
    }
    minY = std::min(minY, y), maxY = std::max(maxY, y);
    switch (mode.Kind) {
      case TBlitMode::kRop: {
        const TPixel* p = usesPattern ? patRows.data() + ((y - t.OY) & 7) * n : d;
        RopRow(mode.Rop, d, s, p, n);
        break;
      }
      case TBlitMode::kTransparent:
        KeyedRow(d, raw, s, n, mode.Key, nullptr);
        break;
      case TBlitMode::kBrushCopy: {
        if (brush.Kind == TBrushFill::kNone) {
          KeyedRow(d, raw, s, n, mode.Key, nullptr);
          break;
        }
        if (brush.Kind == TBrushFill::kSolid && brush.Solid.IsCopy()) {
          KeyedRow(d, raw, s, n, mode.Key, &brush.Solid.Xor);
          break;
        }
        const TPixel key = mode.Key;
        const int py = static_cast<int>((y - t.OY) & 7);
        for (i64 i = 0; i < n; ++i) {
          if ((raw[i] ^ key) & kRgbMask) {
            d[i] = s[i];
          } else if (brush.Kind == TBrushFill::kSolid) {
            d[i] = brush.Solid.Apply(d[i]);
          } else if (brush.Kind == TBrushFill::kPattern) {
            const int px = static_cast<int>((x0 + i - t.OX) & 7);
            if (brush.On[py][px]) d[i] = brush.Pat[py][px].Apply(d[i]);
          }
        }
        break;
      }
    }
  }
  if (minY > maxY) return {};
  return TRect(static_cast<int>(x0), static_cast<int>(minY), static_cast<int>(x0 + n),
               static_cast<int>(maxY + 1));
}

}  // namespace zuvovez::raster
