// One full Paint of the track bar at its default size against a memset of
// its client area's bytes. Each case runs alternately with its reference;
// the "ratio" counter is the median of case time / reference time over all
// rounds (the benchmark's own time is the case's).
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include "bench/support/RatioBench.h"
#include "zuvovez/inputs/ZyTrackBar.h"

namespace zuvovez {
namespace {

enum TCase { kPaint, kPaintFocused, kRepaint };

void PaintCase(benchmark::State& state, TCase which) {
  bench::TBenchForm form(200, 100);
  auto* bar = form.Add<TZyTrackBar>();
  if (which == kPaintFocused) {
    bar->SetFocusColor(clRed);
    bar->SetPosition(10);
    bar->SetFocus();
  }
  form.Form().PaintPending();
  const std::size_t bytes = bench::ClientBytes(*bar);
  if (which == kRepaint)
    // Paint, the thumb over it and the copy to the screen, as a setter does it.
    bench::RunAgainstMemset(
        state, [&] { bar->Repaint(); }, bytes);
  else
    bench::RunAgainstMemset(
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
