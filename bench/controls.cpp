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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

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

double SecondsPer(const std::function<void()>& f, int reps) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) f();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count() / reps;
}

double FillRectSeconds() {
  static double s = [] {
    TBitmap bmp(1024, 768);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clRed);
    SecondsPer([&] { c->FillRect(TRect(0, 0, 1024, 768)); }, 50);
    return SecondsPer([&] { c->FillRect(TRect(0, 0, 1024, 768)); }, 400);
  }();
  return s;
}

void BM_FillRectWholeForm(benchmark::State& state) {
  TBitmap bmp(1024, 768);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clRed);
  for (auto _ : state) {
    c->FillRect(TRect(0, 0, 1024, 768));
    benchmark::DoNotOptimize(bmp.Bits());
  }
}
BENCHMARK(BM_FillRectWholeForm);

void BM_FullRepaint200(benchmark::State& state) {
  BusyForm f;
  const double base = FillRectSeconds();
  auto once = [&] {
    f.form->Invalidate();
    f.form->PaintPending();
  };
  for (auto _ : state) once();
  const double t = SecondsPer(once, 200);
  state.counters["x_fillrect"] = t / base;
}
BENCHMARK(BM_FullRepaint200);

void BM_OneControl(benchmark::State& state) {
  BusyForm f;
  TFilledBox* one = f.boxes[111];
  auto once = [&] {
    one->Invalidate();
    f.form->PaintPending();
  };
  for (auto _ : state) once();
  const double t = SecondsPer(once, 5000);
  const double full = SecondsPer(
      [&] {
        f.form->Invalidate();
        f.form->PaintPending();
      },
      200);
  state.counters["x_full"] = t / full;
  f.form->ResetPaintStats();
  once();
  const TPaintStats& s = f.form->PaintStats();
  state.counters["pixels_over_area"] = double(s.DrawnPixels + s.ErasedPixels) / (40.0 * 40.0);
}
BENCHMARK(BM_OneControl);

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
// The boxes' own fills without the control tree: the floor under FullRepaint200.
void BM_BoxFillsOnly(benchmark::State& state) {
  TBitmap bmp(1024, 768);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clRed);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) c->FillRect(Bounds((i % 20) * 51, (i / 20) * 76, 40, 40));
    benchmark::DoNotOptimize(bmp.Bits());
  }
  state.counters["x_fillrect"] = SecondsPer(
                                     [&] {
                                       for (int i = 0; i < 200; ++i)
                                         c->FillRect(Bounds((i % 20) * 51, (i / 20) * 76, 40, 40));
                                     },
                                     2000) /
                                 FillRectSeconds();
}
BENCHMARK(BM_BoxFillsOnly);
}  // namespace
}  // namespace zuvovez
