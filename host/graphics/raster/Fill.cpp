// The wide span fill. On x86-64 processors with AVX2 it stores 32 bytes at
// a time (chosen once at run time); elsewhere it uses the 16-byte loop.
// Blocks beyond the caches take the stores that do not read the lines they
// write first (see FillPixelsWide).
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "zuvovez/host/graphics/raster/Raster.h"

namespace zuvovez::raster {

namespace {

// A cache size from the C library, or the fallback when it does not know.
std::int64_t CacheBytes(int name, std::int64_t fallback) {
#if defined(_SC_LEVEL2_CACHE_SIZE)
  const long v = sysconf(name);
  if (v > 0) return v;
#else
  (void)name;
#endif
  return fallback;
}

#if defined(_SC_LEVEL2_CACHE_SIZE)
constexpr int kLevel2 = _SC_LEVEL2_CACHE_SIZE, kLevel3 = _SC_LEVEL3_CACHE_SIZE;
#else
constexpr int kLevel2 = 0, kLevel3 = 0;
#endif

// From this size on a fill goes through the string store, which writes
// whole lines without reading them: a block that misses the second-level
// cache is then as fast as memset.
std::atomic<std::int64_t>& StringStoreLimit() {
  static std::atomic<std::int64_t> bytes{CacheBytes(kLevel2, 1 << 20)};
  return bytes;
}
std::atomic<std::int64_t>& StreamingLimit() {
  static std::atomic<std::int64_t> bytes{CacheBytes(kLevel3, std::int64_t(8) << 20) / 4 * 3};
  return bytes;
}
[[maybe_unused]] std::int64_t StringStoreBytes() {
  return StringStoreLimit().load(std::memory_order_relaxed);
}

void FillPixels16(TPixel* d, std::int64_t n, TPixel v) {
  const TPixel4 vv = {v, v, v, v};
  Store4(d, vv);
  const std::int64_t head = (16 - (reinterpret_cast<std::uintptr_t>(d) & 15)) / 4 & 3;
  TPixel* p = d + head;
  std::int64_t left = n - head;
  for (; left >= 16; left -= 16, p += 16) {
    Store4(p, vv), Store4(p + 4, vv), Store4(p + 8, vv), Store4(p + 12, vv);
  }
  for (; left >= 4; left -= 4, p += 4) Store4(p, vv);
  if (left > 0) Store4(d + n - 4, vv);
}

#if defined(__x86_64__) && defined(__GNUC__)
typedef TPixel TPixel8 __attribute__((vector_size(32)));

__attribute__((target("avx2"))) void FillPixels32(TPixel* d, std::int64_t n, TPixel v) {
  const TPixel8 vv = {v, v, v, v, v, v, v, v};
  std::memcpy(d, &vv, sizeof vv);
  const std::int64_t head = ((32 - (reinterpret_cast<std::uintptr_t>(d) & 31)) / 4) & 7;
  TPixel* p = d + head;
  std::int64_t left = n - head;
  for (; left >= 32; left -= 32, p += 32) {
    std::memcpy(p, &vv, 32), std::memcpy(p + 8, &vv, 32), std::memcpy(p + 16, &vv, 32),
        std::memcpy(p + 24, &vv, 32);
  }
  for (; left >= 8; left -= 8, p += 8) std::memcpy(p, &vv, 32);
  if (left > 0) std::memcpy(d + n - 8, &vv, 32);
}

__attribute__((target("avx2"))) void Pattern32(TPixel* d, std::int64_t n, const TPixel* x) {
  TPixel8 v;
  std::memcpy(&v, x, sizeof v);
  std::int64_t i = 0;
  for (; i + 32 <= n; i += 32) {
    std::memcpy(d + i, &v, 32), std::memcpy(d + i + 8, &v, 32), std::memcpy(d + i + 16, &v, 32),
        std::memcpy(d + i + 24, &v, 32);
  }
  for (; i + 8 <= n; i += 8) std::memcpy(d + i, &v, 32);
  for (; i < n; ++i) d[i] = x[i & 7];
}

__attribute__((target("avx2"))) void PatternRows32(TPixel* d, std::int64_t stride, std::int64_t n,
                                                   std::int64_t h, const TPixel (*rows)[8], int py) {
  for (std::int64_t y = 0; y < h; ++y, d += stride, py = (py + 1) & 7) Pattern32(d, n, rows[py]);
}

bool HasAvx2() {
  static const bool avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return avx2;
}

// Sets n pixels with the string store (rep stosd).
void FillString(TPixel* d, std::int64_t n, TPixel v) {
  asm volatile("rep stosl" : "+D"(d), "+c"(n) : "a"(v) : "memory");
}

// Sets n pixels with aligned streaming stores, for blocks larger than the
// shared cache: they bypass it instead of evicting everything else.
__attribute__((target("avx2"))) void FillStream32(TPixel* d, std::int64_t n, TPixel v) {
  const __m256i vv = _mm256_set1_epi32(static_cast<int>(v));
  std::int64_t i = 0;
  for (; i < n && (reinterpret_cast<std::uintptr_t>(d + i) & 31) != 0; ++i) d[i] = v;
  for (; i + 32 <= n; i += 32) {
    for (int k = 0; k < 32; k += 8) _mm256_stream_si256(reinterpret_cast<__m256i*>(d + i + k), vv);
  }
  for (; i + 8 <= n; i += 8) _mm256_stream_si256(reinterpret_cast<__m256i*>(d + i), vv);
  _mm_sfence();
  for (; i < n; ++i) d[i] = v;
}

using FillFn = void (*)(TPixel*, std::int64_t, TPixel);
void FillFirst(TPixel* d, std::int64_t n, TPixel v);
// Starts at FillFirst (constant initialisation, so fills made by other
// static initialisers work too), which picks the loop for this processor.
// Atomic because the first fills may come from several threads at once.
std::atomic<FillFn> g_fill{FillFirst};
void FillFirst(TPixel* d, std::int64_t n, TPixel v) {
  __builtin_cpu_init();
  const FillFn f = __builtin_cpu_supports("avx2") ? FillPixels32 : FillPixels16;
  g_fill.store(f, std::memory_order_relaxed);
  f(d, n, v);
}
#endif

}  // namespace

void PatternPixelsWide(TPixel* d, std::int64_t n, const TPixel* x) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasAvx2()) {
    Pattern32(d, n, x);
    return;
  }
#endif
  const TPixel4 x0 = Load4(x), x1 = Load4(x + 4);
  std::int64_t i = 0;
  for (; i + 8 <= n; i += 8) Store4(d + i, x0), Store4(d + i + 4, x1);
  for (; i < n; ++i) d[i] = x[i & 7];
}

void PatternRowsWide(TPixel* d, std::int64_t stride, std::int64_t n, std::int64_t h, const TPixel (*rows)[8],
                     int py) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasAvx2()) {
    PatternRows32(d, stride, n, h, rows, py);
    return;
  }
#endif
  for (std::int64_t y = 0; y < h; ++y, d += stride, py = (py + 1) & 7) PatternPixelsWide(d, n, rows[py]);
}

std::int64_t StreamingBytes() {
  return StreamingLimit().load(std::memory_order_relaxed);
}

TBulkLimits BulkLimits() {
  return {StringStoreLimit().load(std::memory_order_relaxed),
          StreamingLimit().load(std::memory_order_relaxed)};
}

void SetBulkLimits(const TBulkLimits& limits) {
  StringStoreLimit().store(limits.StringStoreBytes, std::memory_order_relaxed);
  StreamingLimit().store(limits.StreamingBytes, std::memory_order_relaxed);
}

void FillPixelsWide(TPixel* d, std::int64_t n, TPixel v) {
#if defined(__x86_64__) && defined(__GNUC__)
  const std::int64_t bytes = n * std::int64_t(sizeof(TPixel));
  if (bytes >= StringStoreBytes()) {
    if (bytes >= StreamingBytes() && HasAvx2()) {
      FillStream32(d, n, v);
    } else {
      FillString(d, n, v);
    }
    return;
  }
  g_fill.load(std::memory_order_relaxed)(d, n, v);
#else
  FillPixels16(d, n, v);
#endif
}

}  // namespace zuvovez::raster
