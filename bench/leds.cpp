// One full Paint of each LED at its default size against a memset of its
// client area's bytes. Each case runs alternately with its reference; the
// "ratio" counter is the median of case time / reference time over all
// rounds (the benchmark's own time is the case's).
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
// The toggle case goes through the setter instead, as a change does.
#include <benchmark/benchmark.h>

#include "bench/support/RatioBench.h"
#include "zuvovez/leds/ZyLeds.h"

namespace zuvovez {
namespace {

template <typename T>
void PaintCase(benchmark::State& state, bool lit, const char* caption) {
  bench::TBenchForm form(200, 100);
  auto* led = form.Add<T>();
  if (caption) led->SetCaption(caption);
  led->SetActive(lit);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { led->PaintOnce(); }, bench::ClientBytes(*led));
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
// The LED switched on or off, as live data does it: the setter repaints
// through the form and presents the change.
void BM_ZyLed_25x25_Toggle(benchmark::State& state) {
  bench::TBenchForm form(200, 100);
  auto* led = form.Add<TZyLed>();
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { led->SetActive(!led->Active()); }, bench::ClientBytes(*led));
}
BENCHMARK(BM_ZyLed_25x25)->UseManualTime();
BENCHMARK(BM_ZyLed_25x25_Toggle)->UseManualTime();
BENCHMARK(BM_ZyLed_25x25_Lit)->UseManualTime();
BENCHMARK(BM_ZyUserLed_20x10)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
