// One full Paint of the LCD number and the digital clock at their default
// sizes against a memset of their client area's bytes. Each case runs
// alternately with its reference; the "ratio" counter is the median of case
// time / reference time over all rounds (the benchmark's own time is the
// case's).
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
// The counting case goes through the setter instead, as a change does.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/RatioBench.h"
#include "zuvovez/displays/ZyLcd.h"

namespace zuvovez {
namespace {

template <typename T>
void PaintCase(benchmark::State& state, const std::function<void(T&)>& setup) {
  bench::TBenchForm form(200, 100);
  auto* display = form.Add<T>();
  setup(*display);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { display->PaintOnce(); }, bench::ClientBytes(*display));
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
// A number fed live data: each call sets another value, and the setter
// repaints through the form and presents the change.
void BM_ZyNum_100x26_Counting(benchmark::State& state) {
  bench::TBenchForm form(200, 100);
  auto* num = form.Add<TZyNum>();
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { num->SetValue((num->Value() + 1) % 10000); }, bench::ClientBytes(*num));
}
BENCHMARK(BM_ZyNum_100x26)->UseManualTime();
BENCHMARK(BM_ZyNum_100x26_Counting)->UseManualTime();
BENCHMARK(BM_ZyNum_100x26_Signed)->UseManualTime();
BENCHMARK(BM_ZyClock_140x26)->UseManualTime();
BENCHMARK(BM_ZyClock_140x26_Seconds)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
