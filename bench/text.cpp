// TextOut against a plain blit of the same glyph masks, and the uncached
// path (face lookup, loading and rasterising) against the cached one. Each
// case runs alternately with its reference on the same buffers; the reported
// "ratio" counter is the median of case time / reference time over all
// rounds; case_ns and ref_ns are the median times of one call (the
// benchmark's own time is that of `reps` calls of the case).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/RatioBench.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/text/FontEngine.h"
#include "zuvovez/host/text/Utf8.h"

namespace zuvovez {
namespace {

const std::string kText = "Level 42 dB -3.5 Hz";

// One iteration is `reps` calls; the counters are per call.
template <typename S, typename R>
void RunAgainst(benchmark::State& state, S&& subject, R&& reference, int reps) {
  bench::RunAlternately(state, subject, reference, reps);
}

void UseFont(TCanvas* c) {
  c->Font()->SetName("Arial");
  c->Font()->SetHeight(-14);
  c->Font()->SetColor(clBlack);
}

// The glyph masks of kText as TextOut places them, rendered once; the
// reference draws exactly these pixels with the simplest loop.
struct Masks {
  struct Placed {
    const TGlyph* Glyph;
    int X, Y;
  };
  std::vector<Placed> Glyphs;
  std::vector<TGlyph> Storage;

  Masks(TFontFace& face, int x, int y) {
    const std::vector<char32_t> cps = DecodeUtf8(kText);
    Storage.reserve(cps.size());
    int pen = x;
    for (char32_t cp : cps) {
      Storage.push_back(face.Render(cp));
      const TGlyph& g = Storage.back();
      Glyphs.push_back({&g, pen + g.Left, y + face.Metrics().Ascent - g.Top});
      pen += g.Advance;
    }
  }

  void Blit(TBitmap& bmp, TPixel color) const {
    for (const Placed& p : Glyphs) {
      const TGlyph& g = *p.Glyph;
      for (int r = 0; r < g.Height; ++r) {
        const std::uint8_t* m = g.Coverage.data() + r * g.Width;
        TPixel* d = bmp.ScanLine(p.Y + r) + p.X;
        for (int c = 0; c < g.Width; ++c)
          if (m[c]) d[c] = color;
      }
    }
    benchmark::ClobberMemory();
  }
};

void WarmCase(benchmark::State& state, bool solid) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  TBitmap bmp;
  bmp.SetSize(w, h);
  TCanvas* canvas = bmp.Canvas();
  UseFont(canvas);
  canvas->Brush()->SetColor(clYellow);
  canvas->Brush()->SetStyle(solid ? bsSolid : bsClear);
  const int x = w / 3, y = h / 3;
  canvas->TextOut(x, y, kText);  // warms the face and glyph caches
  auto face = TFontEngine::Instance().Face(*canvas->Font());
  const Masks masks(*face, x, y);
  const int textWidth = canvas->TextWidth(kText), cell = canvas->TextHeight(kText);
  const TPixel yellow = ColorToPixel(clYellow);
  RunAgainst(
      state, [&] { canvas->TextOut(x, y, kText); },
      [&] {
        if (solid) {
          for (int r = 0; r < cell; ++r) std::fill_n(bmp.ScanLine(y + r) + x, textWidth, yellow);
        }
        masks.Blit(bmp, 0);
      },
      64);
}

void BM_TextOut14_Warm_Clear(benchmark::State& state) {
  WarmCase(state, false);
}
void BM_TextOut14_Warm_Solid(benchmark::State& state) {
  WarmCase(state, true);
}
BENCHMARK(BM_TextOut14_Warm_Clear)->Args({256, 256})->Args({1920, 1080})->UseManualTime();
BENCHMARK(BM_TextOut14_Warm_Solid)->Args({256, 256})->Args({1920, 1080})->UseManualTime();

// Uncached: every call finds the font through fontconfig, opens the face
// and rasterises each glyph, against the warm call.
void BM_TextOut14_Uncached_vs_Cached(benchmark::State& state) {
  TBitmap bmp;
  bmp.SetSize(256, 256);
  TCanvas* canvas = bmp.Canvas();
  UseFont(canvas);
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(10, 10, kText);
  RunAgainst(
      state,
      [&] {
        TFontEngine::Instance().ClearCache();
        canvas->TextOut(10, 10, kText);
      },
      [&] { canvas->TextOut(10, 10, kText); }, 4);
}
BENCHMARK(BM_TextOut14_Uncached_vs_Cached)->UseManualTime();

}  // namespace
}  // namespace zuvovez

BENCHMARK_MAIN();
