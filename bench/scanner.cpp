// The scanner and the indicator at their default size (250 x 9, 7 LEDs):
// one full Paint against a memset of the client area's bytes, and a scanner
// timer step (the LED switched off and the one switched on, drawn outside
// Paint and sent to the screen) against a full Paint. Each case runs
// alternately with its reference; the "ratio" counter is the median of case
// time / reference time over all rounds.
//
// The full paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "host/controls/Application.h"
#include "host/controls/Form.h"
#include "host/platform/HeadlessWindowSystem.h"
#include "leds/ZyScanner.h"

namespace zuvovez {
namespace {

using Clock = std::chrono::steady_clock;

double Time(const std::function<void()>& f, int reps) {
  const auto t0 = Clock::now();
  for (int i = 0; i < reps; ++i) f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void RunPair(benchmark::State& state, const std::function<void()>& subject,
             const std::function<void()>& reference) {
  constexpr int kReps = 16;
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
class TBenchRow : public T {
 public:
  using T::T;
  void PaintOnce() {
    this->Canvas();  // binds the canvas to the form's buffer
    this->SetControlState(this->ControlState().Include(csCustomPaint));
    this->Paint();
    this->SetControlState(this->ControlState().Exclude(csCustomPaint));
  }
};

struct TBench {
  TBench() {
    UseHeadless();
    form.SetBounds(0, 0, 300, 60);
    form.Show();
  }
  template <typename T>
  TBenchRow<T>* Add() {
    auto* row = new TBenchRow<T>(&form);
    row->SetBounds(10, 20, 250, 9);
    row->SetParent(&form);
    form.PaintPending();
    return row;
  }
  TForm form{nullptr};
};

template <typename T>
void PaintAgainstMemset(benchmark::State& state, const std::function<void(T&)>& setup) {
  TBench b;
  auto* row = b.Add<T>();
  setup(*row);
  b.form.PaintPending();
  const std::size_t bytes =
      static_cast<std::size_t>(row->ClientWidth()) * row->ClientHeight() * sizeof(TPixel);
  std::vector<std::uint8_t> ref(bytes);
  RunPair(
      state, [&] { row->PaintOnce(); },
      [&] {
        std::memset(ref.data(), 0x5A, bytes);
        benchmark::DoNotOptimize(ref.data());
        benchmark::ClobberMemory();
      });
}

void BM_ZyIndicator_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyIndicator>(state, [](TZyIndicator& i) { i.SetPosition(50); });
}
void BM_ZyScanner_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyScanner>(state, [](TZyScanner& s) { s.SetPosition(3); });
}

// Where the time of a paint goes: plain faces (one fill per LED instead of
// a gradient band per pixel row), with and without frames.
void BM_ZyIndicator_PlainRaised_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyIndicator>(state, [](TZyIndicator& i) {
    i.SetPosition(50);
    i.SetPlainColors(true);
  });
}
void BM_ZyIndicator_PlainNoFrame_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyIndicator>(state, [](TZyIndicator& i) {
    i.SetPosition(50);
    i.SetPlainColors(true);
    i.SetLedStyle(lsNone);
  });
}

// One step as the timer makes it: SetPosition to the next LED, which
// switches one LED off and the next one on, each drawn at once.
void BM_ZyScanner_Step_vs_Paint(benchmark::State& state) {
  TBench b;
  auto* s = b.Add<TZyScanner>();
  s->SetDirection(sdLeftRight);
  s->SetPosition(0);
  b.form.PaintPending();
  RunPair(
      state, [&] { s->SetPosition((s->Position() + 1) % s->Leds()); }, [&] { s->PaintOnce(); });
}

// The same step through the event loop: the virtual clock runs one
// interval and the timer ticks.
void BM_ZyScanner_TimerTick_vs_Paint(benchmark::State& state) {
  TBench b;
  auto* s = b.Add<TZyScanner>();
  s->SetDirection(sdLeftRight);
  s->SetActive(true);
  RunPair(
      state, [&] { Application()->AdvanceClock(s->TimeInterval()); }, [&] { s->PaintOnce(); });
}

BENCHMARK(BM_ZyIndicator_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyScanner_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyIndicator_PlainRaised_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyIndicator_PlainNoFrame_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyScanner_Step_vs_Paint)->UseManualTime();
BENCHMARK(BM_ZyScanner_TimerTick_vs_Paint)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
