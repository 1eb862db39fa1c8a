// One full Paint of each panel component against a memset of its client
// area's bytes: the border (lines only), the gradient in one-pixel bands,
// the raised label, the label filled with a picture, the transparent label,
// and the blotter (bevel and fill). Each case runs alternately with its
// reference; the "ratio" counter is the median of case time / reference
// time over all rounds. The tray icon has no paint: its case is one
// Position change shown in the headless tray (the frame cut from the strip,
// turned into the tray's pixels and handed over), against a memset of the
// frame's bytes.
//
// The paint is called as the form calls it when it paints damage: the
// control's canvas bound to the form's buffer, inside the painting state.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/RatioBench.h"
#include "zuvovez/decoration/ZyBlotter.h"
#include "zuvovez/decoration/ZyBorder.h"
#include "zuvovez/decoration/ZyGradient.h"
#include "zuvovez/decoration/ZyLabel.h"
#include "zuvovez/decoration/ZyTrayIcon.h"
#include "zuvovez/host/controls/HeadlessTrayService.h"

namespace zuvovez {
namespace {

template <typename T, typename Setup>
void PaintCase(benchmark::State& state, int width, int height, Setup&& setup) {
  bench::TBenchForm form(width + 20, height + 20);
  auto* control = form.Add<T>();
  control->SetBounds(10, 10, width, height);
  setup(*control);
  form.Form().PaintPending();
  bench::RunAgainstMemset(
      state, [&] { control->PaintOnce(); }, bench::ClientBytes(*control));
}

void BM_ZyBorder_Frame_200x100(benchmark::State& state) {
  PaintCase<TZyBorder>(state, 200, 100, [](TZyBorder&) {});
}
void BM_ZyGradient_150x150(benchmark::State& state) {
  PaintCase<TZyGradient>(state, 150, 150, [](TZyGradient&) {});
}
void BM_ZyGradient_Horizontal_400x100(benchmark::State& state) {
  PaintCase<TZyGradient>(state, 400, 100, [](TZyGradient& g) { g.SetOrientation(voHorizontal); });
}
void BM_ZyLabel_Raised_200x30(benchmark::State& state) {
  PaintCase<TZyLabel>(state, 200, 30, [](TZyLabel& l) { l.SetCaption("Channel level"); });
}
void BM_ZyLabel_Picture_200x30(benchmark::State& state) {
  PaintCase<TZyLabel>(state, 200, 30, [](TZyLabel& l) {
    l.SetCaption("Channel level");
    TBitmap picture;
    picture.SetSize(8, 8);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect(TRect(0, 0, 4, 8));
    l.SetBitmap(&picture);
  });
}
void BM_ZyLabel_Transparent_200x30(benchmark::State& state) {
  PaintCase<TZyLabel>(state, 200, 30, [](TZyLabel& l) {
    l.SetCaption("Channel level");
    l.SetStyle(TZyLabelStyle::lsNone);
    l.SetTransparent(true);
  });
}
void BM_ZyBlotter_185x75(benchmark::State& state) {
  PaintCase<TZyBlotter>(state, 185, 75, [](TZyBlotter&) {});
}

void BM_ZyTrayIcon_PositionChange(benchmark::State& state) {
  bench::TBenchForm form(20, 20);
  UseHeadlessTray();
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* icon = new TZyTrayIcon(owner.get());
  icon->SetVisible(true);
  int position = 0;
  bench::RunAgainstMemset(
      state, [&] { icon->SetPosition(position = (position + 9) % 101); }, 15 * 16 * 4);
  owner.reset();
  ResetTrayService();
}

BENCHMARK(BM_ZyBorder_Frame_200x100)->UseManualTime();
BENCHMARK(BM_ZyGradient_150x150)->UseManualTime();
BENCHMARK(BM_ZyGradient_Horizontal_400x100)->UseManualTime();
BENCHMARK(BM_ZyLabel_Raised_200x30)->UseManualTime();
BENCHMARK(BM_ZyLabel_Picture_200x30)->UseManualTime();
BENCHMARK(BM_ZyLabel_Transparent_200x30)->UseManualTime();
BENCHMARK(BM_ZyBlotter_185x75)->UseManualTime();
BENCHMARK(BM_ZyTrayIcon_PositionChange)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
