// How the framework holds up as a form grows: a panel of LEDs read from a
// form file, freed, and one LED toggled among many siblings. Each benchmark
// times a small and a large case alternately and reports the median ratio of
// large / small over the rounds, so that linear growth shows as a ratio near
// the size ratio and damage that ignores bystanders as a ratio near 1.
//
// - ReadLeds: reading a form of 10 000 LEDs against one of 1 000 ("ratio",
//   linear is 10).
// - FreeLeds: freeing those forms from cold caches ("ratio", linear is 10),
//   and straight after reading them ("ratio_hot").
// - ToggleOneLed: one LED switched and the damage painted, among 10 000
//   siblings against among 100 ("ratio", ignoring the bystanders is 1).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioBench.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/leds/ZyLed.h"

namespace zuvovez {
namespace {

// A form of `count` LEDs of 20 x 20 in rows of 100.
std::unique_ptr<TForm> LedPanel(int count) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName("Panel");
  form->SetBounds(0, 0, 100 * 20, (count + 99) / 100 * 20);
  for (int i = 0; i < count; ++i) {
    auto* led = new TZyLed(form.get());
    led->SetName("Led" + std::to_string(i));
    led->SetBounds(i % 100 * 20, i / 100 * 20, 20, 20);
    led->SetParent(form.get());
  }
  return form;
}

std::string PanelText(int count) {
  return WriteComponentText(LedPanel(count).get());
}

void BM_ReadLeds(benchmark::State& state) {
  UseHeadless();
  const std::string small = PanelText(1000), large = PanelText(10000);
  std::vector<std::unique_ptr<TComponent>> keep;
  // Only the reading is timed; the forms are freed between the rounds.
  auto read = [&](const std::string& text) {
    return [&text, &keep] { keep.emplace_back(ReadComponentText(text, nullptr)); };
  };
  std::vector<double> ratios;
  for (auto _ : state) {
    const double l = bench::Time(read(large), 1);
    keep.clear();
    const double s = bench::Time(read(small), 1);
    keep.clear();
    state.SetIterationTime(l);
    ratios.push_back(l / s);
  }
  state.counters["ratio"] = bench::Median(ratios);
}

// Writes a buffer twice the size of the largest cache, so that what was
// touched before is no longer in any cache.
void EvictCaches() {
  static std::vector<char> junk(64 << 20);
  for (std::size_t i = 0; i < junk.size(); i += 64) ++junk[i];
  benchmark::DoNotOptimize(junk.data());
  benchmark::ClobberMemory();
}

// A form freed right after it was read still sits in the caches if it is
// small (1 000 LEDs take a few MB) and mostly does not if it is large, so
// the plain ratio ("ratio_hot") measures the caches more than the code.
// "ratio" frees both from cold caches, which is how a form is freed after
// the application has run for a while.
void BM_FreeLeds(benchmark::State& state) {
  UseHeadless();
  const std::string small = PanelText(1000), large = PanelText(10000);
  std::vector<double> ratios, hotRatios, largeTimes, smallTimes, largeHotTimes;
  auto timeFree = [](const std::string& text, bool cold) {
    std::unique_ptr<TComponent> form(ReadComponentText(text, nullptr));
    if (cold) EvictCaches();
    return bench::Time([&] { form.reset(); }, 1);
  };
  for (auto _ : state) {
    const double l = timeFree(large, true);
    const double s = timeFree(small, true);
    const double lh = timeFree(large, false), sh = timeFree(small, false);
    hotRatios.push_back(lh / sh);
    largeHotTimes.push_back(lh * 1e3);
    state.SetIterationTime(l);
    ratios.push_back(l / s);
    largeTimes.push_back(l * 1e3);
    smallTimes.push_back(s * 1e3);
  }
  state.counters["ratio"] = bench::Median(ratios);
  state.counters["ratio_hot"] = bench::Median(hotRatios);
  state.counters["large_ms"] = bench::Median(largeTimes);
  state.counters["small_ms"] = bench::Median(smallTimes);
  state.counters["large_hot_ms"] = bench::Median(largeHotTimes);
}

void BM_ToggleOneLed(benchmark::State& state) {
  UseHeadless();
  auto small = LedPanel(100), large = LedPanel(10000);
  small->Show();
  large->Show();
  small->PaintPending();
  large->PaintPending();
  auto toggle = [](TForm* form, int index) {
    return [form, index] {
      auto* led = static_cast<TZyLed*>(form->Components(index));
      led->SetActive(!led->Active());
      form->PaintPending();
    };
  };
  bench::RunAlternately(state, toggle(large.get(), 5050), toggle(small.get(), 55), 200);
}

BENCHMARK(BM_ReadLeds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FreeLeds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_ToggleOneLed)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
