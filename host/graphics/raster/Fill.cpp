// The wide span fill. On x86-64 processors with AVX2 it stores 32 bytes at
// a time (chosen once at run time); elsewhere it uses the 16-byte loop.
#include <cstdint>
#include <cstring>

#include "host/graphics/raster/Raster.h"

namespace zuvovez::raster {

namespace {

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

using FillFn = void (*)(TPixel*, std::int64_t, TPixel);
FillFn ChooseFill() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? FillPixels32 : FillPixels16;
}
#endif

}  // namespace

void FillPixelsWide(TPixel* d, std::int64_t n, TPixel v) {
#if defined(__x86_64__) && defined(__GNUC__)
  static const FillFn fill = ChooseFill();
  fill(d, n, v);
#else
  FillPixels16(d, n, v);
#endif
}

}  // namespace zuvovez::raster
