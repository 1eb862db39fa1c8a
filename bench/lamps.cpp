// The lamps, matrices and the segment digit at their default sizes: one
// full Paint against a memset of the client area's bytes. Then two costs
// against a full Paint of the same control: one scroll step of a 40-cell
// dot-matrix display (its timer tick, which shows the new step), and
// lighting one LED of a 32 x 32 raster (drawn alone, outside Paint). Each
// case runs alternately with its reference; the "ratio" counter is the
// median of case time / reference time over all rounds.
//
// The full paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/RatioBench.h"
#include "zuvovez/displays/ZyDigit.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/leds/ZyCheckLed.h"
#include "zuvovez/leds/ZyImageLed.h"
#include "zuvovez/leds/ZyLights.h"
#include "zuvovez/leds/ZyMatrix.h"
#include "zuvovez/leds/ZyRaster.h"

namespace zuvovez {
namespace {

template <typename T>
void PaintAgainstMemset(benchmark::State& state, const std::function<void(T&)>& setup) {
  bench::TBenchForm form(700, 200);
  auto* control = form.Add<T>();
  setup(*control);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { control->PaintOnce(); }, bench::ClientBytes(*control));
}

void BM_ZyImageLed_40x40_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyImageLed>(state, [](TZyImageLed& l) { l.SetActive(true); });
}
void BM_ZyImageLed_40x40_Inverted_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyImageLed>(state, [](TZyImageLed& l) { l.SetInverted(true); });
}
void BM_ZyCheckLed_125x25_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyCheckLed>(state, [](TZyCheckLed& c) {
    c.SetCaption("Loudness");
    c.SetChecked(true);
  });
}
void BM_ZyLights_80x45_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyLights>(state, [](TZyLights& l) { l.SetLedState({lsGreen, lsRed}); });
}
void BM_ZyRaster_145x70_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyRaster>(state, [](TZyRaster& r) { r.GetItem(7)->SetActive(true); });
}
void BM_ZyMatrix_245x30_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyMatrix>(state, [](TZyMatrix& m) { m.SetText("Hello, world"); });
}
void BM_ZyDigit_50x60_Paint_vs_Memset(benchmark::State& state) {
  PaintAgainstMemset<TZyDigit>(state, [](TZyDigit& d) { d.SetValue(8); });
}

// One scroll step of a 40-cell display through its timer, against a full
// paint of the same display.
void BM_ZyMatrix_40Cells_ScrollStep_vs_Paint(benchmark::State& state) {
  bench::TBenchForm form(700, 60);
  auto* m = form.Add<TZyMatrix>();
  m->SetLeds(40);
  m->SetAutoSize(true);
  m->SetText("A sentence that runs through forty cells of the display");
  m->SetAutoScroll(true);
  form.Form().PaintPending();
  Application()->AdvanceClock(m->TimeInterval());
  bench::RunAlternately(
      state, [&] { Application()->AdvanceClock(m->TimeInterval()); }, [&] { m->PaintOnce(); }, 16);
}

// Lighting or putting out one LED of a 32 x 32 raster, against a full paint
// of the raster.
void BM_ZyRaster_32x32_OneLed_vs_Paint(benchmark::State& state) {
  bench::TBenchForm form(400, 300);
  auto* r = form.Add<TZyRaster>();
  r->SetBounds(0, 0, 320, 256);
  r->SetColumns(32);
  r->SetRows(32);
  form.Form().PaintPending();
  TZyRasterItem* item = r->GetItem(32 * 5 + 7);
  bench::RunAlternately(
      state, [&] { item->SetActive(!item->Active()); }, [&] { r->PaintOnce(); }, 16);
}

BENCHMARK(BM_ZyImageLed_40x40_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyImageLed_40x40_Inverted_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyCheckLed_125x25_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyLights_80x45_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyRaster_145x70_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyMatrix_245x30_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyDigit_50x60_Paint_vs_Memset)->UseManualTime();
BENCHMARK(BM_ZyMatrix_40Cells_ScrollStep_vs_Paint)->UseManualTime();
BENCHMARK(BM_ZyRaster_32x32_OneLed_vs_Paint)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
