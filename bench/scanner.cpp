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

#include <functional>

#include "bench/support/RatioBench.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/leds/ZyIndicator.h"
#include "zuvovez/leds/ZyScanner.h"

namespace zuvovez {
namespace {

void RunPair(benchmark::State& state, const std::function<void()>& subject,
             const std::function<void()>& reference) {
  bench::RunAlternately(state, subject, reference, 16);
}

// A 300 x 60 form with rows at (10, 20) in their default size.
struct TBench : bench::TBenchForm {
  TBench() : TBenchForm(300, 60) {}
  template <typename T>
  bench::TPaintProbe<T>* AddRow() {
    auto* row = new bench::TPaintProbe<T>(&Form());
    row->SetBounds(10, 20, 250, 9);
    row->SetParent(&Form());
    Form().PaintPending();
    return row;
  }
};

template <typename T>
void PaintAgainstMemset(benchmark::State& state, const std::function<void(T&)>& setup) {
  TBench b;
  auto* row = b.AddRow<T>();
  setup(*row);
  b.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { row->PaintOnce(); }, bench::ClientBytes(*row));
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
  auto* s = b.AddRow<TZyScanner>();
  s->SetDirection(sdLeftRight);
  s->SetPosition(0);
  b.Form().PaintPending();
  RunPair(
      state, [&] { s->SetPosition((s->Position() + 1) % s->Leds()); }, [&] { s->PaintOnce(); });
}

// The same step through the event loop: the virtual clock runs one
// interval and the timer ticks.
void BM_ZyScanner_TimerTick_vs_Paint(benchmark::State& state) {
  TBench b;
  auto* s = b.AddRow<TZyScanner>();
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
