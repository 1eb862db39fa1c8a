// One full Paint of each of the media button, the navigator, the shadow
// button, the joypad and the arrow at its default size, against a memset of
// its client area's bytes. Each case runs alternately with its reference;
// the "ratio" counter is the median of case time / reference time over all
// rounds (the benchmark's own time is the case's).
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include "bench/support/RatioBench.h"
#include "zuvovez/inputs/ZyArrow.h"
#include "zuvovez/inputs/ZyJoypad.h"
#include "zuvovez/inputs/ZyMediaButton.h"
#include "zuvovez/inputs/ZyNavigator.h"
#include "zuvovez/inputs/ZyShadowButton.h"

namespace zuvovez {
namespace {

template <typename T, typename Setup>
void PaintCase(benchmark::State& state, Setup&& setup) {
  bench::TBenchForm form(400, 120);
  auto* control = form.Add<T>();
  setup(*control);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { control->PaintOnce(); }, bench::ClientBytes(*control));
}

// A 40 x 15 button: gradient face, glyph, two frame rings.
void BM_ZyMediaButton_40x15(benchmark::State& state) {
  PaintCase<TZyMediaButton>(state, [](TZyMediaButton&) {});
}
// The navigator's own paint at 334 x 20: its bevel and the inside behind
// the buttons.
void BM_ZyNavigator_334x20(benchmark::State& state) {
  PaintCase<TZyNavigator>(state, [](TZyNavigator&) {});
}
// For comparison: the whole bar repainted, its ten buttons included, and
// presented.
void BM_ZyNavigator_334x20_RepaintWithButtons(benchmark::State& state) {
  bench::TBenchForm form(400, 120);
  auto* nav = form.Add<TZyNavigator>();
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { nav->Repaint(); }, bench::ClientBytes(*nav));
}
// 110 x 30 with a caption: off-screen fill, shadow, face, text, one copy.
void BM_ZyShadowButton_110x30(benchmark::State& state) {
  PaintCase<TZyShadowButton>(state, [](TZyShadowButton& b) { b.SetCaption("Shadow"); });
}
void BM_ZyShadowButton_110x30_Transparent(benchmark::State& state) {
  PaintCase<TZyShadowButton>(state, [](TZyShadowButton& b) {
    b.SetCaption("Shadow");
    b.SetTransparent(true);
  });
}
// 55 x 55: four arrow glyphs, one lit.
void BM_ZyJoypad_55x55(benchmark::State& state) {
  PaintCase<TZyJoypad>(state, [](TZyJoypad& j) { j.SetDirection(jdUp); });
}
// 50 x 45: one glyph with its white ground left out.
void BM_ZyArrow_50x45(benchmark::State& state) {
  PaintCase<TZyArrow>(state, [](TZyArrow&) {});
}

BENCHMARK(BM_ZyMediaButton_40x15)->UseManualTime();
BENCHMARK(BM_ZyNavigator_334x20)->UseManualTime();
BENCHMARK(BM_ZyNavigator_334x20_RepaintWithButtons)->UseManualTime();
BENCHMARK(BM_ZyShadowButton_110x30)->UseManualTime();
BENCHMARK(BM_ZyShadowButton_110x30_Transparent)->UseManualTime();
BENCHMARK(BM_ZyJoypad_55x55)->UseManualTime();
BENCHMARK(BM_ZyArrow_50x45)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
