// Form files: reading and writing a form of 200 windowless controls, each
// with its bounds and a few properties, against building the same form in
// code (the baseline: the setters and the control tree alone).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

using namespace zuvovez;

namespace {

// Times form text being read and written per control, beside the cost of making the same controls
// through their setters. BuildInCode supplies the form in each case: the baseline times it
// directly, while the other two call it once before their loops, for the text to read or the form
// to write. Each case calls Setup before it makes a form.
constexpr int kControls = 200;

class TBenchBox : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
};

// Runs during static initialization, before main, so the class is published by the time a case
// streams a box.
const bool kRegistered = [] {
  RegisterControlProperties();
  Publish<TBenchBox>("TBenchBox", "TGraphicControl")
      .Republish({"Align", "Caption", "Color", "ParentColor", "Visible", "OnClick"});
  return true;
}();

// The caller owns the returned form. Boxes sit in rows of 20 at a pitch of 50: box 199 lands at
// column 19, row 9, so at (950, 450).
TForm* BuildInCode() {
  auto* form = new TForm(nullptr);
  form->SetName("Form1");
  form->SetBounds(0, 0, 1024, 768);
  for (int i = 0; i < kControls; ++i) {
    auto* box = new TBenchBox(form);
    box->SetName("Box" + std::to_string(i));
    box->SetParent(form);
    box->SetBounds((i % 20) * 50, (i / 20) * 50, 40, 40);
    box->SetColor(RGB(i, 2 * i, 255 - i));
    box->SetCaption("Box " + std::to_string(i));
  }
  return form;
}

void Setup() {
  (void)kRegistered;
  // The library may call a benchmark function several times while it settles on an iteration
  // count; the flag keeps the headless switch to one call.
  static bool done = false;
  if (!done) UseHeadless();
  done = true;
}

void BM_BuildInCode(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    // The form is destroyed at the end of the loop body, so the measured time includes freeing it,
    // as in BM_ReadForm.
    std::unique_ptr<TForm> form(BuildInCode());
    benchmark::DoNotOptimize(form.get());
  }
  state.SetItemsProcessed(state.iterations() * kControls);
}

void BM_ReadForm(benchmark::State& state) {
  Setup();
  std::unique_ptr<TForm> original(BuildInCode());
  const std::string text = WriteComponentText(original.get());
  for (auto _ : state) {
    std::unique_ptr<TComponent> form(ReadComponentText(text, nullptr));
    benchmark::DoNotOptimize(form.get());
  }
  state.SetItemsProcessed(state.iterations() * kControls);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_WriteForm(benchmark::State& state) {
  Setup();
  std::unique_ptr<TForm> form(BuildInCode());
  // Set in the loop and used after it; the form doesn't change between rounds, so the last size
  // stands for each of them.
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = WriteComponentText(form.get());
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * kControls);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

BENCHMARK(BM_BuildInCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteForm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
