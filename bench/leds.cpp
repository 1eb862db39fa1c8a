// One full Paint of each LED at its default size against a memset of its
// client area's bytes. Each case runs alternately with its reference; the
// "ratio" counter is the median of case time / reference time over all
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

#include "host/controls/Form.h"
#include "host/platform/HeadlessWindowSystem.h"
#include "leds/ZyLeds.h"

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
template <typename T>
class TBenchLed : public T {
 public:
  using T::T;
  void PaintOnce() {
    this->Canvas();  // binds the canvas to the form's buffer
    this->SetControlState(this->ControlState().Include(csCustomPaint));
    this->Paint();
    this->SetControlState(this->ControlState().Exclude(csCustomPaint));
  }
};

template <typename T>
void PaintCase(benchmark::State& state, bool lit, const char* caption) {
  UseHeadless();
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  form.Show();
  auto* led = new TBenchLed<T>(&form);
  led->SetParent(&form);
  if (caption) led->SetCaption(caption);
  led->SetActive(lit);
  form.PaintPending();
  const std::size_t bytes =
      static_cast<std::size_t>(led->ClientWidth()) * led->ClientHeight() * sizeof(TPixel);
  RunAgainst(
      state, [&] { led->PaintOnce(); }, bytes);
}

void BM_ZyLed_25x25(benchmark::State& state) {
  PaintCase<TZyLed>(state, false, nullptr);
}
void BM_ZyLed_25x25_Lit(benchmark::State& state) {
  PaintCase<TZyLed>(state, true, nullptr);
}
void BM_ZyUserLed_20x10(benchmark::State& state) {
  PaintCase<TZyUserLed>(state, false, nullptr);
}
BENCHMARK(BM_ZyLed_25x25)->UseManualTime();
BENCHMARK(BM_ZyLed_25x25_Lit)->UseManualTime();
BENCHMARK(BM_ZyUserLed_20x10)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
