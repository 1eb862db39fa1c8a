// The control tree's painting cost against the pixels it writes, and the
// memory a bare control takes.
//
// - FullRepaint200: a 1024 x 768 form with 200 opaque 40 x 40 windowless
//   controls that each fill their rectangle, all invalidated and painted;
//   the counter x_fillrect is its time over one FillRect of the whole form
//   measured in the same run.
// - OneControl: one of those controls invalidated and painted; x_full is
//   its time over the full repaint.
// - Idle: PaintPending with nothing to do.
// The program also prints the bytes of a bare TGraphicControl and TWinControl
// (the object plus what its constructor allocates).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/RatioBench.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace {

std::size_t g_allocated = 0;
bool g_counting = false;

}  // namespace

// The counting allocator replaces the global operators; GCC then pairs
// inlined new-expressions with these free() calls and warns although the
// pair is matched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (g_counting) g_allocated += n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace zuvovez {
namespace {

class TFilledBox : public TGraphicControl {
 public:
  explicit TFilledBox(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

struct BusyForm {
  std::unique_ptr<TForm> form;
  std::vector<TFilledBox*> boxes;
  BusyForm() {
    UseHeadless();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 1024, 768);
    for (int i = 0; i < 200; ++i) {
      auto* b = new TFilledBox(form.get());
      b->SetBounds((i % 20) * 51, (i / 20) * 76, 40, 40);
      b->SetColor(static_cast<TColor>(0x000040 + i));
      b->SetParent(form.get());
      boxes.push_back(b);
    }
    form->PaintPending();
  }
};

// One FillRect of the whole form's area, the reference of the repaints.
struct TWholeFill {
  TBitmap bmp{1024, 768};
  TWholeFill() { bmp.Canvas()->Brush()->SetColor(clRed); }
  void operator()() {
    bmp.Canvas()->FillRect(TRect(0, 0, 1024, 768));
    benchmark::DoNotOptimize(bmp.Bits());
  }
};

void BM_FillRectWholeForm(benchmark::State& state) {
  TWholeFill fill;
  for (auto _ : state) fill();
}
BENCHMARK(BM_FillRectWholeForm);

// The case and its reference alternate round by round, so that both see the
// same machine state; the counters are medians over the rounds.
void BM_FullRepaint200(benchmark::State& state) {
  BusyForm f;
  TWholeFill fill;
  bench::RunAlternately(
      state,
      [&] {
        f.form->Invalidate();
        f.form->PaintPending();
      },
      fill, 20);
  state.counters["x_fillrect"] = state.counters["ratio"];
}
BENCHMARK(BM_FullRepaint200)->UseManualTime();

void BM_OneControl(benchmark::State& state) {
  BusyForm f;
  TFilledBox* one = f.boxes[111];
  bench::RunAlternately(
      state,
      [&] {
        one->Invalidate();
        f.form->PaintPending();
      },
      [&] {
        f.form->Invalidate();
        f.form->PaintPending();
      },
      20);
  state.counters["x_full"] = state.counters["ratio"];
  f.form->ResetPaintStats();
  one->Invalidate();
  f.form->PaintPending();
  const TPaintStats& s = f.form->PaintStats();
  state.counters["pixels_over_area"] = double(s.DrawnPixels + s.ErasedPixels) / (40.0 * 40.0);
}
BENCHMARK(BM_OneControl)->UseManualTime();

void BM_Idle(benchmark::State& state) {
  BusyForm f;
  for (auto _ : state) f.form->PaintPending();
}
BENCHMARK(BM_Idle);

void PrintControlSizes() {
  UseHeadless();
  auto measure = [](auto make) {
    g_allocated = 0;
    g_counting = true;
    auto* c = make();
    g_counting = false;
    const std::size_t owned = g_allocated;
    delete c;
    return owned;
  };
  const std::size_t g = measure([] { return new TGraphicControl(nullptr); });
  const std::size_t w = measure([] { return new TWinControl(nullptr); });
  std::printf("TGraphicControl: %zu bytes in all (sizeof %zu)\n", g, sizeof(TGraphicControl));
  std::printf("TWinControl:     %zu bytes in all (sizeof %zu)\n", w, sizeof(TWinControl));
}

}  // namespace
}  // namespace zuvovez

int main(int argc, char** argv) {
  zuvovez::PrintControlSizes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

namespace zuvovez {
namespace {
// The boxes' own fills without the control tree: the floor under
// FullRepaint200, against the same whole-form fill.
void BM_BoxFillsOnly(benchmark::State& state) {
  TBitmap bmp(1024, 768);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clRed);
  TWholeFill fill;
  bench::RunAlternately(
      state,
      [&] {
        for (int i = 0; i < 200; ++i) c->FillRect(Bounds((i % 20) * 51, (i / 20) * 76, 40, 40));
        benchmark::DoNotOptimize(bmp.Bits());
      },
      fill, 20);
  state.counters["x_fillrect"] = state.counters["ratio"];
}
BENCHMARK(BM_BoxFillsOnly)->UseManualTime();
}  // namespace
}  // namespace zuvovez
