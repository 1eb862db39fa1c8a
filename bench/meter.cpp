// One full Paint of the meter at its default size (225 x 115: 61 ticks,
// eleven labels and the needle) against a memset of its client area's
// bytes. Each case runs alternately with its reference; the "ratio" counter
// is the median of case time / reference time over all rounds (the
// benchmark's own time is the case's).
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "host/controls/Form.h"
#include "host/platform/HeadlessWindowSystem.h"
#include "instruments/ZyMeter.h"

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
class TBenchMeter : public TZyMeter {
 public:
  using TZyMeter::TZyMeter;
  void PaintOnce() {
    Canvas();  // binds the canvas to the form's buffer
    SetControlState(ControlState().Include(csCustomPaint));
    Paint();
    SetControlState(ControlState().Exclude(csCustomPaint));
  }
};

void PaintCase(benchmark::State& state, int position) {
  UseHeadless();
  TForm form(nullptr);
  form.SetBounds(0, 0, 260, 150);
  form.Show();
  auto* meter = new TBenchMeter(&form);
  meter->SetParent(&form);
  meter->SetPosition(position);
  form.PaintPending();
  const std::size_t bytes =
      static_cast<std::size_t>(meter->ClientWidth()) * meter->ClientHeight() * sizeof(TPixel);
  RunAgainst(
      state, [&] { meter->PaintOnce(); }, bytes);
}

void BM_ZyMeter_225x115(benchmark::State& state) {
  PaintCase(state, 0);
}
void BM_ZyMeter_225x115_Position50(benchmark::State& state) {
  PaintCase(state, 50);
}
BENCHMARK(BM_ZyMeter_225x115)->UseManualTime();
BENCHMARK(BM_ZyMeter_225x115_Position50)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
