// One full Paint of the meter at its default size (225 x 115: 61 ticks,
// eleven labels and the needle) against a memset of its client area's
// bytes. Each case runs alternately with its reference; the "ratio" counter
// is the median of case time / reference time over all rounds (the
// benchmark's own time is the case's).
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include "bench/support/RatioBench.h"
#include "zuvovez/instruments/ZyMeter.h"

namespace zuvovez {
namespace {

void PaintCase(benchmark::State& state, int position) {
  bench::TBenchForm form(260, 150);
  auto* meter = form.Add<TZyMeter>();
  meter->SetPosition(position);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { meter->PaintOnce(); }, bench::ClientBytes(*meter));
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
