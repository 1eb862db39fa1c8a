// The form designer's costs on a 640 x 480 design with 24 meters and track
// bars, a panel holding two of them, two icons and four selected controls.
//
// - RepaintDesigned: the whole form painted with the designer's marks
//   (grid dots, handles, icons) over the controls; ratio against a memset
//   of the form's pixels.
// - RepaintPlain: the same form without a designer, for comparison.
// - UndoRedo: one undo and one redo, each reading the whole form text back
//   into the form; ratio against a memset of the pixels as well.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "bench/support/RatioBench.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/FormDesigner.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/stdctrls/Panel.h"
#include "zuvovez/inputs/ZyTrackBar.h"
#include "zuvovez/instruments/ZyMeter.h"

namespace zuvovez {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A design of 24 controls, two of them on a panel, and two icons.
void Populate(TForm& form) {
  auto* panel = new TPanel(&form);
  panel->SetName("Panel1");
  panel->SetParent(&form);
  panel->SetBounds(8, 8, 200, 150);
  for (int i = 0; i < 24; ++i) {
    TControl* c = i % 2 ? static_cast<TControl*>(new TZyTrackBar(&form)) : new TZyMeter(&form);
    c->SetName((i % 2 ? "Bar" : "Meter") + std::to_string(i));
    if (i < 2) {
      c->SetParent(panel);
      c->SetBounds(8, 8 + i * 70, 180, 60);
    } else {
      c->SetParent(&form);
      c->SetBounds(216 + (i % 4) * 104, 8 + (i / 4) * 78, 96, 70);
    }
  }
  for (int i = 0; i < 2; ++i) {
    TComponent* c = GetClass(i ? "TTimer" : "TPopupMenu").Create(&form);
    c->SetName(i ? "Timer1" : "PopupMenu1");
    c->SetDesignInfo(TPoint(16 + i * 40, 420));
  }
}

struct TDesign {
  TDesign() {
    UseHeadless();
    form = std::make_unique<TForm>(nullptr);
    form->SetName("Form1");
    form->SetBounds(0, 0, kWidth, kHeight);
    Populate(*form);
    form->Show();
    designer = std::make_unique<TFormDesigner>(nullptr);
    designer->SetRoot(form.get());
    for (int i = 4; i < 8; ++i) designer->Select(form->Components(i), true);
    form->PaintPending();
  }
  ~TDesign() {
    designer.reset();
    form.reset();
  }
  std::unique_ptr<TForm> form;
  std::unique_ptr<TFormDesigner> designer;
};

const std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * sizeof(TPixel);

void RepaintDesigned(benchmark::State& state) {
  TDesign d;
  bench::RunAgainstMemset(
      state, [&] { d.form->PaintRectNow(TRect(0, 0, kWidth, kHeight), true); }, kBytes, 4);
}
BENCHMARK(RepaintDesigned)->UseManualTime();

void RepaintPlain(benchmark::State& state) {
  TDesign d;
  d.designer->SetRoot(nullptr);
  bench::RunAgainstMemset(
      state, [&] { d.form->PaintRectNow(TRect(0, 0, kWidth, kHeight), true); }, kBytes, 4);
}
BENCHMARK(RepaintPlain)->UseManualTime();

void UndoRedo(benchmark::State& state) {
  TDesign d;
  d.designer->Select(d.form->FindComponent("Meter4"));
  auto* meter = static_cast<TControl*>(d.form->FindComponent("Meter4"));
  meter->SetLeft(meter->Left() + 8);
  d.designer->Modified();
  bench::RunAgainstMemset(
      state,
      [&] {
        d.designer->Undo();
        d.designer->Redo();
      },
      kBytes, 1);
}
BENCHMARK(UndoRedo)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
