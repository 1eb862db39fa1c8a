// Internal span primitives of the software rasteriser. Every routine here
// works on already clipped device coordinates; callers clip once per drawing
// call and then hand whole rows to these loops.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/Pen.h"

namespace zuvovez::raster {

// Bits of a pixel that carry colour; the top byte is always written as 0.
constexpr TPixel kRgbMask = 0x00FFFFFF;
constexpr TPixel kWhitePixel = 0x00FFFFFF;

// A binary raster operation with a fixed pen colour P, reduced to
// D' = (D & And) ^ Xor. Every one of the 16 modes has this form per bit:
// Xor = f(P, 0) and And = f(P, 0) ^ f(P, 1).
struct TAndXor {
  TPixel And = 0;
  TPixel Xor = 0;
  bool IsCopy() const { return And == 0; }
  TPixel Apply(TPixel d) const { return (d & And) ^ Xor; }
};

constexpr TPixel BinaryRop(TPenMode mode, TPixel p, TPixel d) {
  switch (mode) {
    case pmBlack:
      return 0;
    case pmWhite:
      return ~TPixel(0);
    case pmNop:
      return d;
    case pmNot:
      return ~d;
    case pmCopy:
      return p;
    case pmNotCopy:
      return ~p;
    case pmMergePenNot:
      return p | ~d;
    case pmMaskPenNot:
      return p & ~d;
    case pmMergeNotPen:
      return ~p | d;
    case pmMaskNotPen:
      return ~p & d;
    case pmMerge:
      return p | d;
    case pmNotMerge:
      return ~(p | d);
    case pmMask:
      return p & d;
    case pmNotMask:
      return ~(p & d);
    case pmXor:
      return p ^ d;
    case pmNotXor:
      return ~(p ^ d);
  }
  return d;
}

constexpr TAndXor MakeAndXor(TPenMode mode, TPixel pen) {
  if (mode == pmCopy) return {0, pen & kRgbMask};  // nearly every call
  TPixel x = BinaryRop(mode, pen, 0) & kRgbMask;
  TPixel one = BinaryRop(mode, pen, ~TPixel(0)) & kRgbMask;
  return {x ^ one, x};
}

// Four pixels in one vector register (SSE2 on x86-64, NEON elsewhere); the
// span loops below work on two of them at a time. Unaligned access goes
// through memcpy, which compiles to plain vector loads and stores.
typedef TPixel TPixel4 __attribute__((vector_size(16)));

inline TPixel4 Load4(const TPixel* p) {
  TPixel4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store4(TPixel* p, TPixel4 v) {
  std::memcpy(p, &v, sizeof v);
}

// Long fills with 32-byte stores where the processor has them. A block
// larger than the second-level cache is filled with the processor's string
// store, and one larger than the shared cache with streaming stores, as the
// C library's memset does.
void FillPixelsWide(TPixel* d, std::int64_t n, TPixel v);
// The size in bytes from which fills and copies use streaming stores:
// three quarters of the shared (last-level) cache, the C library's own
// threshold.
std::int64_t StreamingBytes();
// The sizes from which fills use the string store (the second-level cache)
// and fills and copies use streaming stores. Tests lower them to reach those
// paths with small surfaces.
struct TBulkLimits {
  std::int64_t StringStoreBytes = 0;
  std::int64_t StreamingBytes = 0;
};
TBulkLimits BulkLimits();
void SetBulkLimits(const TBulkLimits& limits);
// Sets n pixels to the repeating eight pixels x (x[0] at d[0]), likewise.
void PatternPixelsWide(TPixel* d, std::int64_t n, const TPixel* x);
// Sets h rows of n pixels: row k takes the repeating pixels rows[(py + k) & 7].
void PatternRowsWide(TPixel* d, std::int64_t stride, std::int64_t n, std::int64_t h, const TPixel (*rows)[8],
                     int py);

// Sets n pixels to v: the span fill behind FillRect and straight lines.
// Short spans use a fixed set of overlapping unaligned stores, so a span's
// length decides at most two branches and no loop count depends on where
// the span starts; rows of a rectangle then repeat the same path.
inline void FillPixels(TPixel* d, std::int64_t n, TPixel v) {
  const TPixel4 vv = {v, v, v, v};
  if (n < 4) {
    for (std::int64_t i = 0; i < n; ++i) d[i] = v;
    return;
  }
  if (n <= 8) {
    Store4(d, vv), Store4(d + n - 4, vv);
    return;
  }
  if (n <= 16) {
    Store4(d, vv), Store4(d + 4, vv), Store4(d + n - 8, vv), Store4(d + n - 4, vv);
    return;
  }
  if (n >= 256) {
    FillPixelsWide(d, n, v);
    return;
  }
  TPixel* const e = d + n - 16;  // the last 16 pixels, stored once at the end
  for (TPixel* p = d; p < e; p += 16) Store4(p, vv), Store4(p + 4, vv), Store4(p + 8, vv), Store4(p + 12, vv);
  Store4(e, vv), Store4(e + 4, vv), Store4(e + 8, vv), Store4(e + 12, vv);
}

// Sets h rows of n pixels (rows stride pixels apart) to v. The path for the
// width is chosen once for all rows.
inline void FillRows(TPixel* d, std::int64_t stride, std::int64_t n, std::int64_t h, TPixel v) {
  if (n <= 0 || h <= 0) return;
  if (n == stride) {
    FillPixels(d, n * h, v);  // whole rows are one block
    return;
  }
  const TPixel4 vv = {v, v, v, v};
  if (n < 4) {
    for (std::int64_t y = 0; y < h; ++y, d += stride)
      for (std::int64_t i = 0; i < n; ++i) d[i] = v;
  } else if (n <= 8) {
    for (std::int64_t y = 0; y < h; ++y, d += stride) Store4(d, vv), Store4(d + n - 4, vv);
  } else if (n <= 16) {
    for (std::int64_t y = 0; y < h; ++y, d += stride)
      Store4(d, vv), Store4(d + 4, vv), Store4(d + n - 8, vv), Store4(d + n - 4, vv);
  } else if (n < 256) {
    for (std::int64_t y = 0; y < h; ++y, d += stride) {
      TPixel* const e = d + n - 16;
      for (TPixel* p = d; p < e; p += 16)
        Store4(p, vv), Store4(p + 4, vv), Store4(p + 8, vv), Store4(p + 12, vv);
      Store4(e, vv), Store4(e + 4, vv), Store4(e + 8, vv), Store4(e + 12, vv);
    }
  } else {
    for (std::int64_t y = 0; y < h; ++y, d += stride) FillPixelsWide(d, n, v);
  }
}

// Applies op to n pixels starting at d.
inline void ApplySpan(TPixel* d, std::int64_t n, const TAndXor& op) {
  if (op.IsCopy()) {
    FillPixels(d, n, op.Xor);
    return;
  }
  const TPixel a = op.And, x = op.Xor;
  const TPixel4 av = {a, a, a, a}, xv = {x, x, x, x};
  std::int64_t i = 0;
  for (; i + 4 <= n; i += 4) Store4(d + i, (Load4(d + i) & av) ^ xv);
  for (; i < n; ++i) d[i] = (d[i] & a) ^ x;
}

// Applies op to n pixels going down a column.
inline void ApplyColumn(TPixel* d, std::int64_t n, std::int64_t stride, const TAndXor& op) {
  if (op.IsCopy()) {
    for (std::int64_t i = 0; i < n; ++i, d += stride) *d = op.Xor;
    return;
  }
  for (std::int64_t i = 0; i < n; ++i, d += stride) *d = op.Apply(*d);
}

// The luminance rule used wherever a colour must become black or white (a
// monochrome surface).
constexpr TPixel ToMonochrome(TPixel p) {
  unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? kWhitePixel : 0;
}

// Floor and ceiling division for a positive divisor.
template <typename T>
constexpr T FloorDiv(T n, T d) {
  T q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
template <typename T>
constexpr T CeilDiv(T n, T d) {
  T q = n / d;
  return (n % d != 0 && n > 0) ? q + 1 : q;
}

}  // namespace zuvovez::raster
