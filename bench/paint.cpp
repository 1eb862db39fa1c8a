// Paint utilities against memset of the same bytes. Each case runs
// alternately with its reference on the same buffers; the reported
// "ratio" counter is the median of case time / reference time over all
// rounds (the benchmark's own time is the case's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "foundation/ZyPaint.h"
#include "foundation/ZyPalette.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/Canvas.h"

namespace zuvovez {
namespace {

using Clock = std::chrono::steady_clock;

// Runs f `reps` times and returns the seconds taken.
double Time(const std::function<void()>& f, int reps) {
  const auto t0 = Clock::now();
  for (int i = 0; i < reps; ++i) f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void RunAgainst(benchmark::State& state, const std::function<void()>& subject,
                const std::function<void()>& reference, std::size_t bytes) {
  constexpr int kReps = 8;
  std::vector<double> ratios, subjectTimes, referenceTimes;
  for (auto _ : state) {
    const double s = Time(subject, kReps);
    const double r = Time(reference, kReps);
    state.SetIterationTime(s / kReps);
    ratios.push_back(s / r);
    subjectTimes.push_back(s / kReps);
    referenceTimes.push_back(r / kReps);
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  state.counters["ratio"] = median(ratios);
  state.counters["ref_ns"] = median(referenceTimes) * 1e9;
  state.counters["case_ns"] = median(subjectTimes) * 1e9;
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
  std::vector<std::uint8_t> ref(bytes);
  RunAgainst(
      state, [&] { PaletteToBMP(&strip, clGreen, clLime, &palette); },
      [&] {
        std::memset(ref.data(), 0x5A, bytes);
        benchmark::DoNotOptimize(ref.data());
        benchmark::ClobberMemory();
      },
      bytes);
}
BENCHMARK(BM_PaletteToBMP_200x24)->UseManualTime();

void Gradient(benchmark::State& state, TZyOrientation orientation) {
  TBitmap bmp;
  bmp.SetSize(150, 150);
  TCanvas* canvas = bmp.Canvas();
  const std::size_t bytes = 150 * 150 * sizeof(TPixel);
  std::vector<std::uint8_t> ref(bytes);
  RunAgainst(
      state,
      [&] {
        DrawGradient(canvas, TRect(0, 0, 150, 150), clNavy, clYellow, orientation, 1);
        benchmark::DoNotOptimize(bmp.Bits());
      },
      [&] {
        std::memset(ref.data(), 0x5A, bytes);
        benchmark::DoNotOptimize(ref.data());
        benchmark::ClobberMemory();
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
