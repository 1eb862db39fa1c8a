// Blits: copies between surfaces with the ternary raster operations,
// transparency and brush replacement, stretched by nearest neighbour when
// the sizes differ. The clip and the source bounds are applied once; the
// loops then work on whole rows.
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/raster/Paint.h"

namespace zuvovez::raster {

TSource SourceOf(TBitmap& bitmap) {
  TSource s;
  if (bitmap.Empty()) return s;
  s.Bits = bitmap.Bits();
  s.Stride = bitmap.Stride();
  s.Width = bitmap.Width();
  s.Height = bitmap.Height();
  s.Mono = bitmap.Monochrome();
  s.Background = FastDevicePixel(TTarget{}, bitmap.Canvas()->Brush()->Color());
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
  s.Background = FastDevicePixel(TTarget{}, canvas.Brush()->Color());
  return s;
}

namespace {

typedef TPixel TPixel8 __attribute__((vector_size(32)));

// The templates below take and give vectors by reference: they are always
// inlined into RopRow16 and RopRow32, and references keep 32-byte vectors
// out of the calling convention of code built without AVX.
//
// The operation of each common ternary code on destination, source and
// pattern, written once for single pixels and for vectors. Code 0 stands
// for any other operation, evaluated from its bits.
template <std::uint8_t R, typename V>
__attribute__((always_inline)) inline void RopOp(std::uint8_t rop, V& r, const V& d, const V& s, const V& p) {
  if constexpr (R == 0xCC)
    r = s;
  else if constexpr (R == 0xEE)
    r = d | s;
  else if constexpr (R == 0x88)
    r = d & s;
  else if constexpr (R == 0x66)
    r = d ^ s;
  else if constexpr (R == 0x44)
    r = s & ~d;
  else if constexpr (R == 0x33)
    r = ~s;
  else if constexpr (R == 0x11)
    r = ~(s | d);
  else if constexpr (R == 0xC0)
    r = s & p;
  else if constexpr (R == 0xBB)
    r = ~s | d;
  else if constexpr (R == 0xFB)
    r = p | ~s | d;
  else if constexpr (R == 0x5A)
    r = p ^ d;
  else if constexpr (R == 0x55)
    r = ~d;
  else {
    r = d ^ d;
    for (int i = 0; i < 8; ++i) {
      if ((rop >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
  }
}

// Applies R to the w pixels at d, s and p (w = the width of V).
template <std::uint8_t R, typename V>
__attribute__((always_inline)) inline void RopStep(std::uint8_t rop, TPixel* d, const TPixel* s,
                                                   const TPixel* p) {
  // Only the operands the operation reads are loaded (code 0 reads all).
  constexpr bool readsD = R == 0 || ((R >> 1) & 0x55) != (R & 0x55);
  constexpr bool readsS = R == 0 || ((R >> 2) & 0x33) != (R & 0x33);
  constexpr bool readsP = R == 0 || ((R >> 4) & 0x0F) != (R & 0x0F);
  V dv = {}, sv = {}, pv = {}, r;
  const V mask = V{} + kRgbMask;
  if constexpr (readsD) std::memcpy(&dv, d, sizeof dv);
  if constexpr (readsS) std::memcpy(&sv, s, sizeof sv);
  if constexpr (readsP) std::memcpy(&pv, p, sizeof pv);
  RopOp<R, V>(rop, r, dv, sv, pv);
  r &= mask;
  std::memcpy(d, &r, sizeof r);
}

// One row of operation R with vectors V, two at a time, then single pixels.
template <std::uint8_t R, typename V>
__attribute__((always_inline)) inline void CombineRow(std::uint8_t rop, TPixel* d, const TPixel* s,
                                                      const TPixel* p, i64 n) {
  constexpr i64 w = sizeof(V) / sizeof(TPixel);
  i64 i = 0;
  for (; i + 2 * w <= n; i += 2 * w) {
    RopStep<R, V>(rop, d + i, s + i, p + i);
    RopStep<R, V>(rop, d + i + w, s + i + w, p + i + w);
  }
  for (; i + w <= n; i += w) RopStep<R, V>(rop, d + i, s + i, p + i);
  for (; i < n; ++i) {
    TPixel r;
    RopOp<R, TPixel>(rop, r, d[i], s[i], p[i]);
    d[i] = r & kRgbMask;
  }
}

// A rectangle for a ternary raster operation. Without S the source rows are
// the destination's (the operation does not read them); without P the
// pattern rows are too, else row k reads the pattern row P + ((PY + k) & 7)
// * PN.
struct TRopRect {
  TPixel* D;
  i64 DS;
  const TPixel* S;
  i64 SS;
  const TPixel* P;
  i64 PN;
  int PY;
  i64 N, Rows;
};

template <typename F>
__attribute__((always_inline)) inline void ForRopRows(const TRopRect& r, F&& row) {
  TPixel* d = r.D;
  const TPixel* s = r.S;
  for (i64 k = 0; k < r.Rows; ++k, d += r.DS) {
    const TPixel* sk = s ? s + k * r.SS : d;
    const TPixel* pk = r.P ? r.P + ((r.PY + k) & 7) * r.PN : d;
    row(d, sk, pk, r.N);
  }
}

template <std::uint8_t R, typename V>
__attribute__((always_inline)) inline void CombineRect(std::uint8_t rop, const TRopRect& r) {
  ForRopRows(r,
             [&](TPixel* d, const TPixel* s, const TPixel* p, i64 n) { CombineRow<R, V>(rop, d, s, p, n); });
}

// A ternary raster operation on a rectangle: the operation is dispatched
// once and its loop runs over all rows.
template <typename V>
__attribute__((always_inline)) inline void RopRectT(std::uint8_t rop, const TRopRect& r) {
  switch (rop) {
    case 0xCC:
      CombineRect<0xCC, V>(rop, r);
      break;  // SRCCOPY
    case 0xEE:
      CombineRect<0xEE, V>(rop, r);
      break;
    case 0x88:
      CombineRect<0x88, V>(rop, r);
      break;
    case 0x66:
      CombineRect<0x66, V>(rop, r);
      break;
    case 0x44:
      CombineRect<0x44, V>(rop, r);
      break;
    case 0x33:
      CombineRect<0x33, V>(rop, r);
      break;
    case 0x11:
      CombineRect<0x11, V>(rop, r);
      break;
    case 0xC0:
      CombineRect<0xC0, V>(rop, r);
      break;
    case 0xBB:
      CombineRect<0xBB, V>(rop, r);
      break;
    case 0xF0:  // PATCOPY
      ForRopRows(
          r, [](TPixel* d, const TPixel*, const TPixel* p, i64 n) { std::memcpy(d, p, sizeof(TPixel) * n); });
      break;
    case 0xFB:
      CombineRect<0xFB, V>(rop, r);
      break;
    case 0x5A:
      CombineRect<0x5A, V>(rop, r);
      break;
    case 0x55:
      CombineRect<0x55, V>(rop, r);
      break;
    case 0x00:
      FillRows(r.D, r.DS, r.N, r.Rows, 0);
      break;
    case 0xFF:
      FillRows(r.D, r.DS, r.N, r.Rows, kWhitePixel);
      break;
    case 0xAA:
      break;  // destination unchanged
    default:
      CombineRect<0, V>(rop, r);
      break;
  }
}

void RopRect16(std::uint8_t rop, const TRopRect& r) {
  RopRectT<TPixel4>(rop, r);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same loops with 32-byte vectors, for processors that have them.
__attribute__((target("avx2"))) void RopRect32(std::uint8_t rop, const TRopRect& r) {
  RopRectT<TPixel8>(rop, r);
}
#endif

using RopRectFn = void (*)(std::uint8_t, const TRopRect&);
RopRectFn ChooseRopRect() {
#if defined(__x86_64__) && defined(__GNUC__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return RopRect32;
#endif
  return RopRect16;
}

// One row of a keyed copy: where raw (the unconverted source) holds the key
// colour the destination keeps its pixel, or takes *fill when given;
// elsewhere it takes s. The destination never shares memory with raw or s
// (a self-blit reads from a copy), and the row's result does not change
// when a pixel is done twice, so the last pixels are one vector overlapping
// the ones before rather than a loop of single pixels. The stretched and
// converted blits use it row by row; the common keyed blits take the
// rectangle kernels below.
template <typename V>
__attribute__((always_inline)) inline void KeyedRowT(TPixel* d, const TPixel* raw, const TPixel* s, i64 n,
                                                     TPixel key, const TPixel* fill) {
  constexpr i64 w = sizeof(V) / sizeof(TPixel);
  // Broadcasts, not lane stores: a vector assembled in memory lane by lane
  // and loaded whole stalls on the store forwarding.
  const V mask = V{} + kRgbMask, kv = V{} + key, fv = V{} + (fill ? *fill : 0);
  auto step = [&](i64 i) {
    V r, sv, dv;
    std::memcpy(&r, raw + i, sizeof r);
    std::memcpy(&sv, s + i, sizeof sv);
    const V eq = (V)((r & mask) == kv);
    if (fill) {
      dv = (eq & fv) | (~eq & sv & mask);
    } else {
      std::memcpy(&dv, d + i, sizeof dv);
      dv = (eq & dv) | (~eq & sv & mask);
    }
    std::memcpy(d + i, &dv, sizeof dv);
  };
  if (n < w) {
    for (i64 i = 0; i < n; ++i) {
      if ((raw[i] & kRgbMask) != key)
        d[i] = s[i] & kRgbMask;
      else if (fill)
        d[i] = *fill;
    }
    return;
  }
  i64 i = 0;
  for (; i + w <= n; i += w) step(i);
  if (i < n) step(n - w);
}

void KeyedRow16(TPixel* d, const TPixel* raw, const TPixel* s, i64 n, TPixel key, const TPixel* fill) {
  KeyedRowT<TPixel4>(d, raw, s, n, key, fill);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void KeyedRow32(TPixel* d, const TPixel* raw, const TPixel* s, i64 n,
                                                TPixel key, const TPixel* fill) {
  if (n < 8) {
    KeyedRowT<TPixel4>(d, raw, s, n, key, fill);
    return;
  }
  KeyedRowT<TPixel8>(d, raw, s, n, key, fill);
}
#endif

using KeyedRowFn = void (*)(TPixel*, const TPixel*, const TPixel*, i64, TPixel, const TPixel*);
KeyedRowFn ChooseKeyedRow() {
#if defined(__x86_64__) && defined(__GNUC__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return KeyedRow32;
#endif
  return KeyedRow16;
}

// The rectangle kernels of the common blits (same size, same kind of
// surface, different surfaces): one call per rectangle, the constants set
// up once and the width's path chosen once for all rows, so that a glyph of
// 13 x 20 pixels pays one dispatch instead of twenty. The destination never
// overlaps the source, so the last pixels of a row are one vector
// overlapping the ones before.
struct TRect2 {
  TPixel* D;
  i64 DS;
  const TPixel* S;
  i64 SS;
  i64 N, Rows;
};

// Keyed copy of a rectangle: source pixels of the key colour leave the
// destination alone (Fill false) or take fill (Fill true).
template <typename V, bool Fill>
__attribute__((always_inline)) inline void KeyedRectT(const TRect2& r, TPixel key, TPixel fill) {
  constexpr i64 w = sizeof(V) / sizeof(TPixel);
  const V mask = V{} + kRgbMask, kv = V{} + key, fv = V{} + fill;
  TPixel* d = r.D;
  const TPixel* s = r.S;
  const i64 n = r.N;
  auto step = [&](TPixel* dp, const TPixel* sp) {
    V sv, dv;
    std::memcpy(&sv, sp, sizeof sv);
    const V eq = (V)((sv & mask) == kv);
    if constexpr (Fill) {
      dv = (eq & fv) | (~eq & sv & mask);
    } else {
      std::memcpy(&dv, dp, sizeof dv);
      dv = (eq & dv) | (~eq & sv & mask);
    }
    std::memcpy(dp, &dv, sizeof dv);
  };
  if constexpr (Fill) {
    for (i64 k = 0; k < r.Rows; ++k, d += r.DS, s += r.SS) {
      i64 i = 0;
      for (; i + w <= n; i += w) step(d + i, s + i);
      if (i < n) step(d + n - w, s + n - w);
    }
  } else {
    // The last vector of a row reads destination pixels that the one
    // before it writes. It is worked out before that store and stored last
    // (both give the overlap the same pixels): a load of a partly stored
    // vector would wait for the store to complete.
    for (i64 k = 0; k < r.Rows; ++k, d += r.DS, s += r.SS) {
      V sv, dv;
      std::memcpy(&sv, s + n - w, sizeof sv);
      std::memcpy(&dv, d + n - w, sizeof dv);
      const V eq = (V)((sv & mask) == kv);
      const V last = (eq & dv) | (~eq & sv & mask);
      for (i64 i = 0; i + w < n; i += w) step(d + i, s + i);
      std::memcpy(d + n - w, &last, sizeof last);
    }
  }
}

// Plain copy of a rectangle with the top byte cleared, as every path that
// writes pixels leaves it.
template <typename V>
__attribute__((always_inline)) inline void CopyRectT(const TRect2& r) {
  constexpr i64 w = sizeof(V) / sizeof(TPixel);
  const V mask = V{} + kRgbMask;
  TPixel* d = r.D;
  const TPixel* s = r.S;
  const i64 n = r.N;
  auto step = [&](TPixel* dp, const TPixel* sp) {
    V v;
    std::memcpy(&v, sp, sizeof v);
    v &= mask;
    std::memcpy(dp, &v, sizeof v);
  };
  for (i64 k = 0; k < r.Rows; ++k, d += r.DS, s += r.SS) {
    i64 i = 0;
    if (n >= 4 * w) {
      // One unaligned vector, then stores aligned to the vector size: a
      // store that straddles two cache lines costs two.
      step(d, s);
      i = static_cast<i64>(
          ((sizeof(V) - (reinterpret_cast<std::uintptr_t>(d) & (sizeof(V) - 1))) & (sizeof(V) - 1)) /
          sizeof(TPixel));
    }
    for (; i + 4 * w <= n; i += 4 * w) {
      step(d + i, s + i), step(d + i + w, s + i + w), step(d + i + 2 * w, s + i + 2 * w),
          step(d + i + 3 * w, s + i + 3 * w);
    }
    for (; i + w <= n; i += w) step(d + i, s + i);
    if (i < n) step(d + n - w, s + n - w);
  }
}

// Rows narrower than one vector.
inline void KeyedRectNarrow(const TRect2& r, TPixel key, const TPixel* fill) {
  TPixel* d = r.D;
  const TPixel* s = r.S;
  for (i64 k = 0; k < r.Rows; ++k, d += r.DS, s += r.SS) {
    for (i64 i = 0; i < r.N; ++i) {
      if ((s[i] & kRgbMask) != key)
        d[i] = s[i] & kRgbMask;
      else if (fill)
        d[i] = *fill;
    }
  }
}
inline void CopyRectNarrow(const TRect2& r) {
  TPixel* d = r.D;
  const TPixel* s = r.S;
  for (i64 k = 0; k < r.Rows; ++k, d += r.DS, s += r.SS)
    for (i64 i = 0; i < r.N; ++i) d[i] = s[i] & kRgbMask;
}

void KeyedRect16(const TRect2& r, TPixel key, const TPixel* fill) {
  if (r.N < 4) {
    KeyedRectNarrow(r, key, fill);
  } else if (fill) {
    KeyedRectT<TPixel4, true>(r, key, *fill);
  } else {
    KeyedRectT<TPixel4, false>(r, key, 0);
  }
}
void CopyRect16(const TRect2& r) {
  if (r.N < 4) {
    CopyRectNarrow(r);
  } else {
    CopyRectT<TPixel4>(r);
  }
}
void CopyStream16(TPixel* d, const TPixel* s, i64 n) {
  CopyRect16({d, n, s, n, n, 1});
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void KeyedRect32(const TRect2& r, TPixel key, const TPixel* fill) {
  if (r.N < 4) {
    KeyedRectNarrow(r, key, fill);
  } else if (r.N < 8) {
    if (fill) {
      KeyedRectT<TPixel4, true>(r, key, *fill);
    } else {
      KeyedRectT<TPixel4, false>(r, key, 0);
    }
  } else if (fill) {
    KeyedRectT<TPixel8, true>(r, key, *fill);
  } else {
    KeyedRectT<TPixel8, false>(r, key, 0);
  }
}
__attribute__((target("avx2"))) void CopyRect32(const TRect2& r) {
  if (r.N < 4) {
    CopyRectNarrow(r);
  } else if (r.N < 8) {
    CopyRectT<TPixel4>(r);
  } else {
    CopyRectT<TPixel8>(r);
  }
}
// A copy of n pixels with streaming stores (the top byte cleared, as
// above): single pixels up to a 32-byte boundary of the destination, then
// aligned streaming stores, then the rest.
__attribute__((target("avx2"))) void CopyStream32(TPixel* d, const TPixel* s, i64 n) {
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(kRgbMask));
  i64 i = 0;
  for (; i < n && (reinterpret_cast<std::uintptr_t>(d + i) & 31) != 0; ++i) d[i] = s[i] & kRgbMask;
  for (; i + 32 <= n; i += 32) {
    for (int k = 0; k < 32; k += 8) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + k));
      _mm256_stream_si256(reinterpret_cast<__m256i*>(d + i + k), _mm256_and_si256(v, mask));
    }
  }
  for (; i + 8 <= n; i += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    _mm256_stream_si256(reinterpret_cast<__m256i*>(d + i), _mm256_and_si256(v, mask));
  }
  _mm_sfence();
  for (; i < n; ++i) d[i] = s[i] & kRgbMask;
}
#endif

struct TRectKernels {
  void (*Keyed)(const TRect2&, TPixel, const TPixel*);
  void (*Copy)(const TRect2&);
  void (*Stream)(TPixel*, const TPixel*, i64);
};
const TRectKernels& RectKernels() {
  static const TRectKernels k = [] {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return TRectKernels{KeyedRect32, CopyRect32, CopyStream32};
#endif
    return TRectKernels{KeyedRect16, CopyRect16, CopyStream16};
  }();
  return k;
}

// A plain copy of a rectangle. A block of whole rows larger than the shared
// cache is written with streaming stores, which do not push the rest of the
// cache out, as the C library's memcpy does above the same size.
void CopyRect(const TRect2& r) {
  const TRectKernels& k = RectKernels();
  if (r.N == r.DS && r.N == r.SS) {
    // Whole rows are one run of pixels, without a restart at each row.
    const i64 n = r.N * r.Rows;
    if (n * i64(sizeof(TPixel)) >= StreamingBytes()) {
      k.Stream(r.D, r.S, n);
    } else {
      k.Copy({r.D, n, r.S, n, n, 1});
    }
  } else {
    k.Copy(r);
  }
}

// Nearest-neighbour map of n destination offsets (starting at offset
// first) onto a source of length srcLen, sampling at pixel centres.
i64 MapOffset(i64 i, i64 dstLen, i64 srcLen, bool mirror) {
  i64 j;
  if (srcLen == dstLen) {
    j = i;
  } else if (i < (i64(1) << 30) && srcLen < (i64(1) << 31)) {
    j = (2 * i + 1) * srcLen / (2 * dstLen);  // the product fits 63 bits
  } else {
    j = static_cast<i64>((static_cast<__int128>(2 * i + 1) * srcLen) / (2 * dstLen));
  }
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

  static const RopRectFn ropRect = ChooseRopRect();
  static const KeyedRowFn keyedRow = ChooseKeyedRow();
  // The common blits of the components - a plain copy, a transparent copy
  // or a brush copy with a clear or solid brush, neither stretched nor
  // mirrored, between different surfaces of the same kind - need no column
  // map, no row map and no scratch rows: the visible rows and columns are
  // clipped to the source once and the rectangle is one kernel call.
  if (needSrc && sw == dw && sh == dh && !mirrorX && !mirrorY && src->Mono == t.Mono && src->Bits != t.Bits) {
    const bool copy = mode.Kind == TBlitMode::kRop && mode.Rop == 0xCC;
    const bool keyed =
        mode.Kind == TBlitMode::kTransparent ||
        (mode.Kind == TBlitMode::kBrushCopy &&
         (brush.Kind == TBrushFill::kNone || (brush.Kind == TBrushFill::kSolid && brush.Solid.IsCopy())));
    if (copy || keyed) {
      i0 = std::max(i0, -sx), i1 = std::min(i1, src->Width - sx);
      k0 = std::max(k0, -sy), k1 = std::min(k1, src->Height - sy);
      if (i0 >= i1 || k0 >= k1) return {};
      const i64 n = i1 - i0, x0 = dx + i0;
      TPixel* d = t.Row(dy + k0) + x0;
      const TPixel* s = src->Bits + (sy + k0) * src->Stride + sx + i0;
      const i64 rows = k1 - k0;
      const TRect2 rect{d, t.Stride, s, src->Stride, n, rows};
      if (copy) {
        CopyRect(rect);
      } else {
        const TPixel* fill = mode.Kind == TBlitMode::kBrushCopy && brush.Kind == TBrushFill::kSolid
                                 ? &brush.Solid.Xor
                                 : nullptr;
        RectKernels().Keyed(rect, mode.Key, fill);
      }
      return TRect(static_cast<int>(x0), static_cast<int>(dy + k0), static_cast<int>(x0 + n),
                   static_cast<int>(dy + k1));
    }
  }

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
  // blit sees the pixels as they were before it started. Only the source
  // rectangle the blit reads is copied (the maps are monotonic, so their end
  // points bound it); the source coordinates are shifted onto the copy.
  TSource local;
  std::vector<TPixel> copy;
  if (needSrc && src->Bits == t.Bits) {
    const i64 ra = sy + MapOffset(k0, dh, sh, mirrorY), rb = sy + MapOffset(k1 - 1, dh, sh, mirrorY);
    const i64 r0 = std::max<i64>(std::min(ra, rb), 0), r1 = std::min(std::max(ra, rb), src->Height - 1);
    if (r0 > r1) return {};
    i64 c0, c1;
    if (identityX) {
      c0 = sx + i0, c1 = sx + i1 - 1;
    } else {
      c0 = std::min(xmap.front(), xmap.back()), c1 = std::max(xmap.front(), xmap.back());
      for (auto& c : xmap) c = static_cast<std::int32_t>(c - c0);
    }
    const i64 cw = c1 - c0 + 1, ch = r1 - r0 + 1;
    copy.resize(static_cast<std::size_t>(cw * ch));
    for (i64 r = 0; r < ch; ++r)
      std::memcpy(copy.data() + r * cw, src->Bits + (r0 + r) * src->Stride + c0, sizeof(TPixel) * cw);
    local = *src;
    local.Bits = copy.data();
    local.Stride = local.Width = cw;
    local.Height = ch;
    src = &local;
    sx -= c0, sy -= r0;
  }

  const bool usesPattern = mode.Kind == TBlitMode::kRop && RopUsesPattern(mode.Rop);
  // The pattern's rows across the blit: eight for a pattern brush, one row
  // that every row reads (patStride 0) for a solid or clear brush.
  std::vector<TPixel> patRows;
  i64 patStride = 0;
  if (usesPattern && brush.Kind == TBrushFill::kPattern) {
    patStride = n;
    patRows.resize(static_cast<std::size_t>(8 * n));
    for (int py = 0; py < 8; ++py) {
      for (i64 i = 0; i < n; ++i) patRows[py * n + i] = brush.P.Colors[py][(x0 + i - t.OX) & 7];
    }
  } else if (usesPattern) {
    patRows.assign(static_cast<std::size_t>(n), brush.Color);
  }
  const bool convert = needSrc && src->Mono != t.Mono;
  std::vector<TPixel> gathered(needSrc && !identityX ? n : 0), converted(convert ? n : 0);
  // A raster operation whose rows map one to one onto source rows (or that
  // reads no source) is one kernel call for the rectangle.
  if (mode.Kind == TBlitMode::kRop && (!needSrc || (identityX && !convert && !mirrorY && sh == dh))) {
    const i64 s0 = needSrc ? std::max(k0, -sy) : k0, s1 = needSrc ? std::min(k1, src->Height - sy) : k1;
    if (s0 >= s1) return {};
    TPixel* d = t.Row(dy + s0) + x0;
    const TPixel* s = needSrc ? src->Bits + (sy + s0) * src->Stride + sx + i0 : nullptr;
    if (needSrc && mode.Rop == 0xCC) {
      CopyRect({d, t.Stride, s, src->Stride, n, s1 - s0});
    } else {
      ropRect(mode.Rop, {d, t.Stride, s, needSrc ? src->Stride : 0, usesPattern ? patRows.data() : nullptr,
                         patStride, static_cast<int>((dy + s0 - t.OY) & 7), n, s1 - s0});
    }
    return TRect(static_cast<int>(x0), static_cast<int>(dy + s0), static_cast<int>(x0 + n),
                 static_cast<int>(dy + s1));
  }
  i64 lastSrcRow = -1;
  const TPixel* lastDest = nullptr;
  const bool directCopy =
      needSrc && !identityX && !convert && mode.Kind == TBlitMode::kRop && mode.Rop == 0xCC;
  // A plain doubling (dw = 2 sw, not mirrored) maps offset i to sx + i / 2,
  // which the copy below turns into vector shuffles.
  const bool doubleX = directCopy && !mirrorX && dw == 2 * sw;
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
        } else if (doubleX) {
          // Each source pixel twice: destination offset i reads sx + i / 2.
          const TPixel* sp = row + sx;
          i64 i = 0, j = i0;
          if (j & 1) d[i++] = sp[j++ / 2] & kRgbMask;
          const TPixel* q = sp + j / 2;
          for (; i + 8 <= n; i += 8, q += 4) {
            const TPixel4 v = Load4(q) & kRgbMask;
            // Built from lanes, which GCC and clang both turn into a shuffle.
            Store4(d + i, TPixel4{v[0], v[0], v[1], v[1]});
            Store4(d + i + 4, TPixel4{v[2], v[2], v[3], v[3]});
          }
          for (i64 k = 0; i < n; ++i, ++k) d[i] = q[k / 2] & kRgbMask;
        } else {
          for (i64 i = 0; i < n; ++i) d[i] = row[xmap[i]] & kRgbMask;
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
        const TPixel* p = usesPattern ? patRows.data() + ((y - t.OY) & 7) * patStride : d;
        ropRect(mode.Rop, {d, 0, s, 0, p, 0, 0, n, 1});
        break;
      }
      case TBlitMode::kTransparent:
        keyedRow(d, raw, s, n, mode.Key, nullptr);
        break;
      case TBlitMode::kBrushCopy: {
        if (brush.Kind == TBrushFill::kNone) {
          keyedRow(d, raw, s, n, mode.Key, nullptr);
          break;
        }
        if (brush.Kind == TBrushFill::kSolid && brush.Solid.IsCopy()) {
          keyedRow(d, raw, s, n, mode.Key, &brush.Solid.Xor);
          break;
        }
        const TPixel key = mode.Key;
        const int py = static_cast<int>((y - t.OY) & 7);
        for (i64 i = 0; i < n; ++i) {
          if ((raw[i] ^ key) & kRgbMask) {
            d[i] = s[i] & kRgbMask;
          } else if (brush.Kind == TBrushFill::kSolid) {
            d[i] = brush.Solid.Apply(d[i]);
          } else if (brush.Kind == TBrushFill::kPattern) {
            const int px = static_cast<int>((x0 + i - t.OX) & 7);
            if (brush.P.On[py][px]) d[i] = brush.P.Pat[py][px].Apply(d[i]);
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
