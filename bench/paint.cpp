// Paint utilities against memset of the same bytes. Each case runs
// alternately with its reference on the same buffers; the reported
// "ratio" counter is the median of case time / reference time over all
// rounds (the benchmark's own time is the case's).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "bench/support/RatioBench.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {
namespace {

// The case against a memset of the same bytes, eight calls of each a round.
void RunAgainst(benchmark::State& state, const std::function<void()>& subject, std::size_t bytes) {
  bench::RunAgainstMemset(state, subject, bytes, 8);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

// A 200 x 24 strip like the library's glyph resources: outline, background
// and the two key colours in roughly equal shares. The palette maps the keys
// onto themselves, so every round does the same replacements.
void BM_PaletteToBMP_200x24(benchmark::State& state) {
  TBitmap strip;
  strip.SetSize(200, 24);
  const TColor colours[] = {clBlack, clGreen, clLime, clSilver, clLime, clGreen, clWhite};
  for (int y = 0; y < 24; ++y) {
    TPixel* row = strip.ScanLine(y);
    for (int x = 0; x < 200; ++x) row[x] = ColorToPixel(colours[(x / 3 + y) % 7]);
  }
  TZyPalette palette;  // Low = clGreen, High = clLime: the keys themselves
  const std::size_t bytes = 200 * 24 * sizeof(TPixel);
  RunAgainst(
      state, [&] { PaletteToBMP(&strip, clGreen, clLime, &palette); }, bytes);
}
BENCHMARK(BM_PaletteToBMP_200x24)->UseManualTime();

void Gradient(benchmark::State& state, TZyOrientation orientation) {
  TBitmap bmp;
  bmp.SetSize(150, 150);
  TCanvas* canvas = bmp.Canvas();
  const std::size_t bytes = 150 * 150 * sizeof(TPixel);
  RunAgainst(
      state,
      [&] {
        DrawGradient(canvas, TRect(0, 0, 150, 150), clNavy, clYellow, orientation, 1);
        benchmark::DoNotOptimize(bmp.Bits());
      },
      bytes);
}
void BM_DrawGradient_150x150_Horizontal(benchmark::State& state) {
  Gradient(state, voHorizontal);
}
void BM_DrawGradient_150x150_Vertical(benchmark::State& state) {
  Gradient(state, voVertical);
}
BENCHMARK(BM_DrawGradient_150x150_Horizontal)->UseManualTime();
BENCHMARK(BM_DrawGradient_150x150_Vertical)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
