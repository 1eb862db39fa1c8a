// One full Paint of the track bar at its default size against a memset of
// its client area's bytes. Each case runs alternately with its reference;
// the "ratio" counter is the median of case time / reference time over all
// rounds (the benchmark's own time is the case's).
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "controls/ZyTrackBar.h"
#include "host/controls/Form.h"
#include "host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

using Clock = std::chrono::steady_clock;

double Time(const std::function<void()>& f, int reps) {
  const auto t0 = Clock::now();
  for (int i = 0; i < reps; ++i) f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void RunAgainst(benchmark::State& state, const std::function<void()>& subject, std::size_t bytes) {
  constexpr int kReps = 16;
  std::vector<std::uint8_t> ref(bytes);
  auto reference = [&] {
    std::memset(ref.data(), 0x5A, bytes);
    benchmark::DoNotOptimize(ref.data());
    benchmark::ClobberMemory();
  };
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
}

// Exposes Paint as the form runs it.
class TBenchTrackBar : public TZyTrackBar {
 public:
  using TZyTrackBar::TZyTrackBar;
  void PaintOnce() {
    Canvas();  // binds the canvas to the form's buffer
    SetControlState(ControlState().Include(csCustomPaint));
    Paint();
    SetControlState(ControlState().Exclude(csCustomPaint));
  }
};

enum TCase { kPaint, kPaintFocused, kRepaint };

void PaintCase(benchmark::State& state, TCase which) {
  UseHeadless();
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  form.Show();
  auto* bar = new TBenchTrackBar(&form);
  bar->SetParent(&form);
  if (which == kPaintFocused) {
    bar->SetFocusColor(clRed);
    bar->SetPosition(10);
    bar->SetFocus();
  }
  form.PaintPending();
  const std::size_t bytes =
      static_cast<std::size_t>(bar->ClientWidth()) * bar->ClientHeight() * sizeof(TPixel);
  if (which == kRepaint)
    // Paint, the thumb over it and the copy to the screen, as a setter does it.
    RunAgainst(
        state, [&] { bar->Repaint(); }, bytes);
  else
    RunAgainst(
        state, [&] { bar->PaintOnce(); }, bytes);
}

// The track bar's own Paint at 150 x 25: background, bevel, gutter, ten
// ticks on both sides and the copy of the off-screen bitmap.
void BM_ZyTrackBar_150x25(benchmark::State& state) {
  PaintCase(state, kPaint);
}
void BM_ZyTrackBar_150x25_Focused(benchmark::State& state) {
  PaintCase(state, kPaintFocused);
}
// For comparison: Repaint, with the thumb and the presentation.
void BM_ZyTrackBar_150x25_Repaint(benchmark::State& state) {
  PaintCase(state, kRepaint);
}
BENCHMARK(BM_ZyTrackBar_150x25)->UseManualTime();
BENCHMARK(BM_ZyTrackBar_150x25_Focused)->UseManualTime();
BENCHMARK(BM_ZyTrackBar_150x25_Repaint)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
