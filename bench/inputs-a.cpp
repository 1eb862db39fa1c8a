// One full paint of the tracker, the switch and the spinner at their default
// sizes against a memset of their client areas' bytes. Each case runs
// alternately with its reference; the "ratio" counter is the median of case
// time / reference time over all rounds (the benchmark's own time is the
// case's).
//
// "Paint" is the control's own Paint as the form calls it when it paints
// damage; "Repaint" paints the control with its children (the thumb, the
// buttons) and presents it, as a setter does. The spinner has no Paint of
// its own: its buttons paint on the area the framework fills for it.
#include <benchmark/benchmark.h>

#include "bench/support/RatioBench.h"
#include "zuvovez/inputs/ZySpinner.h"
#include "zuvovez/inputs/ZySwitch.h"
#include "zuvovez/inputs/ZyTracker.h"

namespace zuvovez {
namespace {

// The tracker at 30 x 130, Position 50: 43 cells (22 dithered, 21 lit)
// copied from the pattern into the off-screen picture, and its copy.
void BM_ZyTracker_30x130(benchmark::State& state) {
  bench::TBenchForm form(200, 200);
  auto* tracker = form.Add<TZyTracker>();
  tracker->SetPosition(50);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { tracker->PaintOnce(); }, bench::ClientBytes(*tracker));
}
void BM_ZyTracker_30x130_Repaint(benchmark::State& state) {
  bench::TBenchForm form(200, 200);
  auto* tracker = form.Add<TZyTracker>();
  tracker->SetPosition(50);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { tracker->Repaint(); }, bench::ClientBytes(*tracker));
}

// The switch at its forced 26 x 44: fill, the default bevel.
void BM_ZySwitch_26x44(benchmark::State& state) {
  bench::TBenchForm form(200, 200);
  auto* sw = form.Add<TZySwitch>();
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { sw->PaintOnce(); }, bench::ClientBytes(*sw));
}
void BM_ZySwitch_26x44_Repaint(benchmark::State& state) {
  bench::TBenchForm form(200, 200);
  auto* sw = form.Add<TZySwitch>();
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { sw->Repaint(); }, bench::ClientBytes(*sw));
}

// The spinner at 35 x 40: the uncovered area filled, both buttons filled
// and their arrows drawn, then presented.
void BM_ZySpinner_35x40_Repaint(benchmark::State& state) {
  bench::TBenchForm form(200, 200);
  auto* spinner = new TZySpinner(&form.Form());
  spinner->SetParent(&form.Form());
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { spinner->Repaint(); }, bench::ClientBytes(*spinner));
}
// One spin button's Paint at the up button's 35 x 20.
void BM_ZySpinButton_35x20(benchmark::State& state) {
  bench::TBenchForm form(200, 200);
  auto* button = form.Add<TZyTimerSpinButton>();
  button->SetBounds(0, 0, 35, 20);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { button->PaintOnce(); }, bench::ClientBytes(*button));
}

BENCHMARK(BM_ZyTracker_30x130)->UseManualTime();
BENCHMARK(BM_ZyTracker_30x130_Repaint)->UseManualTime();
BENCHMARK(BM_ZySwitch_26x44)->UseManualTime();
BENCHMARK(BM_ZySwitch_26x44_Repaint)->UseManualTime();
BENCHMARK(BM_ZySpinner_35x40_Repaint)->UseManualTime();
BENCHMARK(BM_ZySpinButton_35x20)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
