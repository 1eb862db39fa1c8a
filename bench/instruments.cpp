// The instruments, the analog clock and the calendar: one full Paint of each at its default size against a
// memset of its client area's bytes; the scope's AddValue on a full buffer
// against a memmove of its client area, beside the whole frame it stands
// for; a spectrum frame of changing columns against a full paint. Each case
// runs alternately with its reference; the "ratio" counter is the median of
// case time / reference time over all rounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/support/RatioBench.h"
#include "zuvovez/displays/ZyAnalog.h"
#include "zuvovez/displays/ZyCalendar.h"
#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/instruments/ZyGauge.h"
#include "zuvovez/instruments/ZyProgressBar.h"
#include "zuvovez/instruments/ZyScale.h"
#include "zuvovez/instruments/ZyScope.h"
#include "zuvovez/instruments/ZySpectrum.h"

namespace zuvovez {
namespace {

template <typename T>
void PaintCase(benchmark::State& state, const std::function<void(T&)>& setup = {}) {
  bench::TBenchForm form(700, 300);
  auto* control = form.Add<T>();
  if (setup) setup(*control);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { control->PaintOnce(); }, bench::ClientBytes(*control));
}

void BM_ZyGauge_26x150_Position50(benchmark::State& state) {
  PaintCase<TZyGauge>(state, [](TZyGauge& g) { g.SetPosition(50); });
}
void BM_ZyProgressBar_200x16_Position50(benchmark::State& state) {
  PaintCase<TZyProgressBar>(state, [](TZyProgressBar& b) { b.SetPosition(50); });
}
void BM_ZyScale_215x11(benchmark::State& state) {
  PaintCase<TZyScale>(state);
}
BENCHMARK(BM_ZyGauge_26x150_Position50)->UseManualTime();
BENCHMARK(BM_ZyProgressBar_200x16_Position50)->UseManualTime();
BENCHMARK(BM_ZyScale_215x11)->UseManualTime();

void BM_ZyAnalogClock_90x90(benchmark::State& state) {
  PaintCase<TZyAnalogClock>(state);
}
void BM_ZyCalendar_160x100(benchmark::State& state) {
  PaintCase<TZyCalendar>(state, [](TZyCalendar& c) { c.GetItem(7)->SetActive(true); });
}
BENCHMARK(BM_ZyAnalogClock_90x90)->UseManualTime();
BENCHMARK(BM_ZyCalendar_160x100)->UseManualTime();

// --- Scope ---------------------------------------------------------------------------------

class TScopeBench : public TZyScope {
 public:
  using TZyScope::SetIncrementalFrames;
  using TZyScope::TZyScope;
};

void BM_ZyScope_250x135_Paint_FullBuffer(benchmark::State& state) {
  PaintCase<TZyScope>(state, [](TZyScope& s) {
    for (int i = 0; i < 1000; ++i) s.AddValue(50 + static_cast<int>(40 * std::sin(i * 0.1)));
  });
}
BENCHMARK(BM_ZyScope_250x135_Paint_FullBuffer)->UseManualTime();

// AddValue on a 600 x 200 scope whose buffer is full, by scrolling (the
// default) or with every frame drawn whole, against a memmove of the client
// area by one pixel.
void AddValueCase(benchmark::State& state, int step, bool incremental) {
  bench::TBenchForm form(640, 240);
  auto* scope = form.Add<TScopeBench>();
  scope->SetBounds(0, 0, 600, 200);
  scope->SetFrequency(step);
  scope->SetIncrementalFrames(incremental);
  form.Form().PaintPending();
  std::uint32_t noise = 1;
  int i = 0;
  auto next = [&] {
    noise = noise * 1664525u + 1013904223u;
    return 50 + static_cast<int>(35 * std::sin(i++ * 0.05)) + static_cast<int>(noise >> 29) - 4;
  };
  for (int k = 0; k < 1200; ++k) scope->AddValue(next());
  const std::size_t bytes = bench::ClientBytes(*scope);
  std::vector<std::uint8_t> area(bytes + 4);
  const std::function<void()> subject = [&] { scope->AddValue(next()); };
  const std::function<void()> reference = [&] {
    std::memmove(area.data(), area.data() + 4, bytes);
    benchmark::DoNotOptimize(area.data());
    benchmark::ClobberMemory();
  };
  bench::RunAlternately(state, subject, reference, 64);
  state.counters["samples_per_s"] = 1e9 / state.counters["case_ns"];
}

// The floor of any frame: a bare copy of a 600 x 200 bitmap onto a control
// outside Paint (the blit into the form's buffer and the present to the
// window system), against the same memmove.
class TBlitProbe : public TZyGraphicControl {
 public:
  using TZyGraphicControl::TZyGraphicControl;
  void Blit(TBitmap& frame) {
    Canvas()->CopyRect(TRect(0, 0, 600, 200), frame.Canvas(), TRect(0, 0, 600, 200));
  }
};

void BM_Frame_600x200_BlitOnly(benchmark::State& state) {
  bench::TBenchForm form(640, 240);
  auto* probe = new TBlitProbe(&form.Form());
  probe->SetParent(&form.Form());
  probe->SetBounds(0, 0, 600, 200);
  form.Form().PaintPending();
  TBitmap frame;
  frame.SetSize(600, 200);
  const std::size_t bytes = bench::ClientBytes(*probe);
  std::vector<std::uint8_t> area(bytes + 4);
  const std::function<void()> subject = [&] { probe->Blit(frame); };
  const std::function<void()> reference = [&] {
    std::memmove(area.data(), area.data() + 4, bytes);
    benchmark::DoNotOptimize(area.data());
    benchmark::ClobberMemory();
  };
  bench::RunAlternately(state, subject, reference, 64);
}
BENCHMARK(BM_Frame_600x200_BlitOnly)->UseManualTime();

void BM_ZyScope_600x200_AddValue_Step1(benchmark::State& state) {
  AddValueCase(state, 1, true);
}
void BM_ZyScope_600x200_AddValue_Step4(benchmark::State& state) {
  AddValueCase(state, 4, true);
}
void BM_ZyScope_600x200_AddValue_Step1_WholeFrames(benchmark::State& state) {
  AddValueCase(state, 1, false);
}
void BM_ZyScope_600x200_AddValue_Step4_WholeFrames(benchmark::State& state) {
  AddValueCase(state, 4, false);
}
BENCHMARK(BM_ZyScope_600x200_AddValue_Step1)->UseManualTime();
BENCHMARK(BM_ZyScope_600x200_AddValue_Step4)->UseManualTime();
BENCHMARK(BM_ZyScope_600x200_AddValue_Step1_WholeFrames)->UseManualTime();
BENCHMARK(BM_ZyScope_600x200_AddValue_Step4_WholeFrames)->UseManualTime();

// --- Spectrum ------------------------------------------------------------------------------

void BM_ZySpectrum_217x117_Paint(benchmark::State& state) {
  PaintCase<TZySpectrum>(state, [](TZySpectrum& s) { s.SetGlobalPosition(60); });
}
BENCHMARK(BM_ZySpectrum_217x117_Paint)->UseManualTime();

// One audio frame: all 32 columns of a 400 x 150 spectrum take a new level
// (each column redraws the ticks between its old and new marker), against
// a full paint of the same spectrum.
void BM_ZySpectrum_32Columns_Frame_vs_Paint(benchmark::State& state) {
  bench::TBenchForm form(440, 180);
  auto* spectrum = form.Add<TZySpectrum>();
  spectrum->SetBounds(0, 0, 400, 150);
  spectrum->SetColumns(32);
  form.Form().PaintPending();
  int frame = 0;
  const std::function<void()> subject = [&] {
    ++frame;
    for (int c = 0; c < 32; ++c) {
      const double level = 50 + 30 * std::sin(frame * 0.07 + c * 0.4) + 15 * std::sin(frame * 0.31 + c * 1.3);
      spectrum->GetItem(c)->SetPosition(static_cast<int>(level));
    }
  };
  const std::function<void()> reference = [&] { spectrum->PaintOnce(); };
  bench::RunAlternately(state, subject, reference, 16);
}
BENCHMARK(BM_ZySpectrum_32Columns_Frame_vs_Paint)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
