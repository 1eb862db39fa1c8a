// One full Paint of the LCD number and the digital clock at their default
// sizes against a memset of their client area's bytes. Each case runs
// alternately with its reference; the "ratio" counter is the median of case
// time / reference time over all rounds (the benchmark's own time is the
// case's).
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "displays/ZyLcd.h"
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
template <typename T>
class TBenchDisplay : public T {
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
void PaintCase(benchmark::State& state, const std::function<void(T&)>& setup) {
  UseHeadless();
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  form.Show();
  auto* display = new TBenchDisplay<T>(&form);
  display->SetParent(&form);
  setup(*display);
  form.PaintPending();
  const std::size_t bytes =
      static_cast<std::size_t>(display->ClientWidth()) * display->ClientHeight() * sizeof(TPixel);
  RunAgainst(
      state, [&] { display->PaintOnce(); }, bytes);
}

void BM_ZyNum_100x26(benchmark::State& state) {
  PaintCase<TZyNum>(state, [](TZyNum& n) { n.SetValue(1234); });
}
void BM_ZyNum_100x26_Signed(benchmark::State& state) {
  PaintCase<TZyNum>(state, [](TZyNum& n) {
    n.SetMin(-9999);
    n.SetValue(-987);
  });
}
void BM_ZyClock_140x26(benchmark::State& state) {
  PaintCase<TZyClock>(state, [](TZyClock& c) {
    c.SetClockType(ctCustom);
    c.SetHours(12);
    c.SetMinutes(34);
  });
}
void BM_ZyClock_140x26_Seconds(benchmark::State& state) {
  PaintCase<TZyClock>(state, [](TZyClock& c) {
    c.SetClockType(ctCustom);
    c.SetShowSeconds(true);
    c.SetHours(12);
    c.SetMinutes(34);
    c.SetSeconds(56);
  });
}
BENCHMARK(BM_ZyNum_100x26)->UseManualTime();
BENCHMARK(BM_ZyNum_100x26_Signed)->UseManualTime();
BENCHMARK(BM_ZyClock_140x26)->UseManualTime();
BENCHMARK(BM_ZyClock_140x26_Seconds)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
