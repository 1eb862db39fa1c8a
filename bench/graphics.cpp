// Canvas and bitmap throughput against the plain memory operations that
// bound it. Every case runs alternately with its reference on the same
// buffers; the reported figure is the median of the per-round time ratios
// (case / reference), shown as the counter "ratio" and in a summary table
// at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

using namespace zuvovez;

namespace {

// One row of the closing table, filed under the case's name. Alternate creates an entry only when
// it has a median to store, so Ratios holds at least one value in every entry that main reads.
struct Summary {
  std::string Reference;
  std::vector<double> Ratios;  // one median per run (repetition) of the case
  // The highest ratio that still passes; main marks a case only when its ratio is strictly above
  // this.
  double Target;
};
// The map is keyed by the printed case name, so two cases with the same name would pool their
// ratios in one row. Being ordered, it lists the table by name and not in the order of
// registration.
std::map<std::string, Summary>& Results() {
  static std::map<std::string, Summary> results;
  return results;
}

using Clock = std::chrono::steady_clock;

// Times runCase against runRef in turn and files the median ratio under name. The time goes to
// SetIterationTime, so a case that calls this has to be registered with UseManualTime.
void Alternate(benchmark::State& state, const std::string& name, const std::string& reference, double target,
               const std::function<void()>& runCase, const std::function<void()>& runRef) {
  // Each round repeats both sides often enough to last about 0.2 ms, so that
  // the clock's resolution and single interruptions do not decide a ratio.
  auto c0 = Clock::now();
  // One untimed pass of each side gives the estimate for reps. It also lets CopyRows choose its
  // copy method for this size before a measured round starts.
  runCase();
  runRef();
  const double once = std::chrono::duration<double>(Clock::now() - c0).count();
  // once covers both sides together, so a whole round is aimed at 0.2 ms. A pass of 30 us gives 6
  // repetitions; one of 1 ms gives 0.2, which truncates to 0 and is raised to 1. The floor of 1e-9
  // prevents a division by zero and limits reps to about 200000.
  const int reps = std::max(1, static_cast<int>(2e-4 / std::max(once, 1e-9)));
  std::vector<double> ratios;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < reps; ++i) runCase();
    // Makes the compiler treat the buffers as read here, so that their writes are not dropped or
    // moved past the clock reading that follows.
    benchmark::ClobberMemory();
    auto t1 = Clock::now();
    for (int i = 0; i < reps; ++i) runRef();
    benchmark::ClobberMemory();
    auto t2 = Clock::now();
    const double tc = std::chrono::duration<double>(t1 - t0).count() / reps;
    const double tr = std::chrono::duration<double>(t2 - t1).count() / reps;
    // The round's whole time: Google Benchmark sizes its iteration count
    // from it, and one call's time would make it run reps * 2 times longer
    // than planned.
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    // A reference too short for the clock to register has no usable ratio, so its round is left
    // out instead of dividing by zero.
    if (tr > 0) ratios.push_back(tc / tr);
  }
  // Without a ratio there is no median to index; the case then gets neither a counter nor a table
  // entry from this call.
  if (ratios.empty()) return;
  // nth_element puts only the middle element in its sorted place, which is enough here. With an
  // even count it is the upper of the two middle values: of 4 ratios, the third smallest.
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  const double median = ratios[ratios.size() / 2];
  state.counters["ratio"] = median;
  Summary& summary = Results()[name];
  summary.Reference = reference;
  summary.Target = target;
  summary.Ratios.push_back(median);
}

struct Size {
  int W, H;
};
// The benchmark argument is an index into this array. Another size also needs its own Arg in SIZES
// and a mention in the table heading.
constexpr Size kSizes[] = {{256, 256}, {1920, 1080}};

// Valid only in cases registered with an argument, which is why BM_FillRectSmall does without it.
Size SizeOf(const benchmark::State& state) {
  return kSizes[state.range(0)];
}
// Skips the three characters of "BM_", so BM_FillRect with argument 0 becomes "FillRect 256x256".
// A function name passed here has to start with a prefix of that length.
std::string Named(const char* fn, const benchmark::State& state) {
  const Size s = SizeOf(state);
  return std::string(fn + 3) + " " + std::to_string(s.W) + "x" + std::to_string(s.H);
}

// The reference of the blits: memcpy of the same bytes, either in one call
// or row by row, whichever the C library does faster on this machine (its
// large-copy strategies differ by size and processor, and the reference
// should be the best plain copy).
void CopyRows(TBitmap& dst, const TBitmap& src) {
  // The choice is made once per size and kept for the rest of the process, so later calls pay only
  // for the lookup.
  static std::map<std::pair<int, int>, bool> wholeFaster;
  // The dimensions come from dst alone, so src must have the same size. The single memcpy also
  // counts on rows that follow each other without padding.
  const std::size_t bytes = std::size_t(dst.Width()) * dst.Height() * 4;
  auto whole = [&] {
    std::memcpy(dst.Bits(), src.Bits(), bytes);
    benchmark::DoNotOptimize(dst.Bits());
  };
  auto rows = [&] {
    for (int y = 0; y < dst.Height(); ++y) {
      std::memcpy(dst.ScanLine(y), src.ScanLine(y), std::size_t(dst.Width()) * 4);
    }
    benchmark::DoNotOptimize(dst.Bits());
  };
  const auto key = std::make_pair(dst.Width(), dst.Height());
  auto it = wholeFaster.find(key);
  if (it == wholeFaster.end()) {
    // The fastest of 20 runs is kept, since an interruption can only lengthen a run.
    auto time = [](auto&& f) {
      double best = 1e9;
      for (int i = 0; i < 20; ++i) {
        auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
      }
      return best;
    };
    it = wholeFaster.emplace(key, time(whole) < time(rows)).first;
  }
  // Runs after the timing as well, so every call ends with dst holding a copy of src.
  if (it->second) {
    whole();
  } else {
    rows();
  }
}

// Writes every pixel before the timing starts and leaves the brush at c; a case that wants another
// colour sets it afterwards.
void Fill(TBitmap& b, int w, int h, TColor c) {
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(c);
  b.Canvas()->FillRect(Rect(0, 0, w, h));
}

// A source with some structure so that the transparent paths branch.
void Stripes(TBitmap& b, int w, int h) {
  // The pattern repeats every 7 columns: 3 red, then 4 black. The last stripe may reach past the
  // right edge: at w = 8 the one at x = 7 spans columns 7 to 9, and only column 7 exists.
  Fill(b, w, h, clBlack);
  b.Canvas()->Brush()->SetColor(clRed);
  for (int x = 0; x < w; x += 7) b.Canvas()->FillRect(Rect(x, 0, x + 3, h));
}

void BM_FillRect(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  TBitmap b;
  Fill(b, s.W, s.H, clWhite);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clSilver);
  const std::size_t bytes = std::size_t(s.W) * s.H * 4;
  Alternate(
      state, Named(fn, state), "memset", 1.1, [&] { c->FillRect(Rect(0, 0, s.W, s.H)); },
      [&] {
        std::memset(b.Bits(), 0xC0, bytes);
        benchmark::DoNotOptimize(b.Bits());
      });
}

void BM_FillRectSmall(benchmark::State& state) {
  TBitmap b;
  Fill(b, 256, 256, clWhite);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clSilver);
  Alternate(
      state, "FillRect 8x8 x 10000", "memset 8 rows of 32 B", 4.0,
      [&] {
        for (int i = 0; i < 10000; ++i) {
          // The mask keeps both coordinates within 0 to 247, so the 8 x 8 square stays inside the
          // 256 x 256 bitmap. For i = 7, 259 & 247 is 3 and 637 & 247 is 117.
          const int x = (i * 37) & 247, y = (i * 91) & 247;
          c->FillRect(Rect(x, y, x + 8, y + 8));
        }
      },
      [&] {
        for (int i = 0; i < 10000; ++i) {
          // Has to stay the same formula as in the case above, so that both sides touch the same
          // squares in the same order.
          const int x = (i * 37) & 247, y = (i * 91) & 247;
          // The same 8 rows of 8 pixels the fill writes.
          for (int r = 0; r < 8; ++r) std::memset(b.ScanLine(y + r) + x, 0xC0, 8 * sizeof(TPixel));
          benchmark::DoNotOptimize(b.Bits());
        }
      });
}

// Blits of the whole surface (optionally one pixel narrower at an odd
// offset) against memcpy of the same bytes.
void BlitCase(benchmark::State& state, const char* fn, TCopyMode rop, bool odd, double target) {
  const Size s = SizeOf(state);
  TBitmap src, dst;
  Stripes(src, s.W, s.H);
  Fill(dst, s.W, s.H, clWhite);
  // The brush matters for MERGECOPY and PATINVERT, which mix it into the result; the other raster
  // operations used here ignore it.
  dst.Canvas()->Brush()->SetColor(clLime);
  // The odd case moves source and destination alike: at 256 wide it blits columns 1 to 255 and
  // leaves column 0 alone, while the reference still copies the full width.
  const int off = odd ? 1 : 0;
  Alternate(
      state, Named(fn, state), "memcpy", target,
      [&] { BitBlt(dst.Canvas(), off, 0, s.W - off, s.H, src.Canvas(), off, 0, rop); },
      [&] { CopyRows(dst, src); });
}

void BM_BitBltSrcCopy(benchmark::State& state) {
  // The name is taken here because __func__ inside BlitCase would give the helper's own name for
  // every blit.
  BlitCase(state, __func__, SRCCOPY, false, 1.1);
}
void BM_BitBltSrcCopyOdd(benchmark::State& state) {
  BlitCase(state, __func__, SRCCOPY, true, 1.15 * 1.1);
}
void BM_BitBltSrcPaint(benchmark::State& state) {
  BlitCase(state, __func__, SRCPAINT, false, 1.5);
}
void BM_BitBltSrcAnd(benchmark::State& state) {
  BlitCase(state, __func__, SRCAND, false, 1.5);
}
void BM_BitBltSrcInvert(benchmark::State& state) {
  BlitCase(state, __func__, SRCINVERT, false, 1.5);
}
void BM_BitBltMergeCopy(benchmark::State& state) {
  BlitCase(state, __func__, MERGECOPY, false, 1.5);
}
void BM_BitBltPatInvert(benchmark::State& state) {
  BlitCase(state, __func__, PATINVERT, false, 1.5);
}

void BM_DrawOpaque(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  TBitmap src, dst;
  Stripes(src, s.W, s.H);
  Fill(dst, s.W, s.H, clWhite);
  Alternate(
      state, Named(fn, state), "memcpy", 1.1, [&] { dst.Canvas()->Draw(0, 0, &src); },
      [&] { CopyRows(dst, src); });
}

void BM_DrawTransparent(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  TBitmap src, dst;
  Stripes(src, s.W, s.H);
  // The only difference in setup from BM_DrawOpaque, so the two ratios together show what
  // transparency costs.
  src.SetTransparent(true);
  Fill(dst, s.W, s.H, clWhite);
  Alternate(
      state, Named(fn, state), "memcpy", 2.0, [&] { dst.Canvas()->Draw(0, 0, &src); },
      [&] { CopyRows(dst, src); });
}

void BM_BrushCopy(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  TBitmap src, dst;
  Stripes(src, s.W, s.H);
  Fill(dst, s.W, s.H, clWhite);
  dst.Canvas()->Brush()->SetColor(clBlue);
  // clBlack is the ground colour of Stripes, so 4 of every 7 columns match the given colour and 3
  // do not.
  Alternate(
      state, Named(fn, state), "memcpy", 2.0,
      [&] { dst.Canvas()->BrushCopy(Rect(0, 0, s.W, s.H), &src, Rect(0, 0, s.W, s.H), clBlack); },
      [&] { CopyRows(dst, src); });
}

void BM_PatternFill(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  // pattern is declared before dst and therefore destroyed after it, so it outlives the brush that
  // was given its address.
  TBitmap pattern, dst;
  Stripes(pattern, 8, 8);
  Fill(dst, s.W, s.H, clWhite);
  dst.Canvas()->Brush()->SetBitmap(&pattern);
  const std::size_t bytes = std::size_t(s.W) * s.H * 4;
  Alternate(
      state, Named(fn, state), "memset", 1.5, [&] { dst.Canvas()->FillRect(Rect(0, 0, s.W, s.H)); },
      [&] {
        std::memset(dst.Bits(), 0xC0, bytes);
        benchmark::DoNotOptimize(dst.Bits());
      });
}

void BM_StretchDraw(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  TBitmap src, dst, copy;
  // Half the size in each direction, so each source pixel covers 2 x 2 destination pixels. The
  // reference cannot copy from this smaller bitmap, hence the separate full-size copy.
  Stripes(src, s.W / 2, s.H / 2);
  Fill(dst, s.W, s.H, clWhite);
  Fill(copy, s.W, s.H, clWhite);
  Alternate(
      state, Named(fn, state), "memcpy of the dest. bytes", 2.0,
      [&] { dst.Canvas()->StretchDraw(Rect(0, 0, s.W, s.H), &src); }, [&] { CopyRows(dst, copy); });
}

void BM_HorizontalLines(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  TBitmap b;
  Fill(b, s.W, s.H, clWhite);
  TCanvas* c = b.Canvas();
  c->Pen()->SetColor(clSilver);
  Alternate(
      state, Named(fn, state), "memset per line", 1.3,
      [&] {
        for (int y = 0; y < s.H; ++y) {
          c->MoveTo(0, y);
          // The end point lies one past the last column, so the full row is covered even though
          // the end pixel itself is not part of the line.
          c->LineTo(s.W, y);
        }
      },
      [&] {
        for (int y = 0; y < s.H; ++y) {
          std::memset(b.ScanLine(y), 0xC0, std::size_t(s.W) * 4);
          benchmark::DoNotOptimize(b.Bits());
        }
      });
}

void BM_VerticalLines(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  TBitmap b;
  Fill(b, s.W, s.H, clWhite);
  TCanvas* c = b.Canvas();
  c->Pen()->SetColor(clSilver);
  Alternate(
      state, Named(fn, state), "stores to the same columns", 1.3,
      [&] {
        for (int x = 0; x < s.W; ++x) {
          c->MoveTo(x, 0);
          c->LineTo(x, s.H);
        }
      },
      [&] {
        // The same column addresses the lines write, one pixel a row.
        TPixel* const bits = b.Bits();
        // The distance between two rows in pixels, not bytes, as it is a difference of TPixel
        // pointers.
        const std::ptrdiff_t stride = b.ScanLine(1) - b.ScanLine(0);
        for (int x = 0; x < s.W; ++x) {
          // Walks down each column as the lines do. Going row by row would write the same pixels
          // with far better cache use and make the reference unfairly fast.
          for (int y = 0; y < s.H; ++y) bits[y * stride + x] = 0xC0C0C0;
          benchmark::DoNotOptimize(bits);
        }
      });
}

void BM_DiagonalLines(benchmark::State& state) {
  const char* fn = __func__;
  const Size s = SizeOf(state);
  TBitmap b;
  Fill(b, s.W, s.H, clWhite);
  TCanvas* c = b.Canvas();
  c->Pen()->SetColor(clSilver);
  const int lines = 1000;
  Alternate(
      state, Named(fn, state), "plain loop", 2.0,
      [&] {
        for (int i = 0; i < lines; ++i) {
          // The modulus keeps the end point inside the bitmap, and both dimensions must exceed 100
          // for it to work. At 256 x 256, i = 10 gives x = 530 % 156 = 62 and y = 290 % 156 = 134,
          // so the line runs towards (162, 234).
          const int x = (i * 53) % (s.W - 100), y = (i * 29) % (s.H - 100);
          c->MoveTo(x, y);
          c->LineTo(x + 100, y + 100);
        }
      },
      [&] {
        const TPixel v = 0xC0C0C0;
        for (int i = 0; i < lines; ++i) {
          const int x = (i * 53) % (s.W - 100), y = (i * 29) % (s.H - 100);
          TPixel* p = b.ScanLine(y) + x;
          // Stride() + 1 steps one row down and one pixel right. The 100 pixels end at x + 99,
          // leaving out the line's end point.
          for (int k = 0; k < 100; ++k, p += b.Stride() + 1) *p = v;
          benchmark::DoNotOptimize(b.Bits());
        }
      });
}

void ShapeCase(benchmark::State& state, const char* fn, bool ellipse, double target) {
  const Size s = SizeOf(state);
  TBitmap b;
  Fill(b, s.W, s.H, clWhite);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clSilver);
  // A square with a margin of 8 pixels on the shorter side: 240 at 256 x 256 and 1064 at 1920 x
  // 1080.
  const int size = std::min(s.W, s.H) - 16;
  const TRect box(8, 8, 8 + size, 8 + size);
  std::vector<TPoint> star;
  for (int i = 0; i < 10; ++i) {
    // A ten-vertex star inside the box.
    const double a = i * 3.14159265358979 / 5, r = (i % 2 ? 0.25 : 0.5) * size;
    // Vertices lie 36 degrees apart and alternate between the outer and inner radius. With size
    // 240 the centre is (128, 128) and the radii are 120 and 60, so the first two vertices are
    // (248, 128) and (176, 163), the fractions being cut off.
    star.push_back({8 + size / 2 + int(r * std::cos(a)), 8 + size / 2 + int(r * std::sin(a))});
  }
  // The reference fills the whole box, while the ellipse covers about 79% of it and the star about
  // 37%, so the ratio is not a cost per pixel.
  Alternate(
      state, Named(fn, state), "FillRect of the box", target,
      [&] {
        if (ellipse) {
          c->Ellipse(box);
        } else {
          c->Polygon(star);
        }
      },
      [&] { c->FillRect(box); });
}

void BM_Polygon(benchmark::State& state) {
  ShapeCase(state, __func__, false, 2.5);
}
void BM_Ellipse(benchmark::State& state) {
  ShapeCase(state, __func__, true, 2.0);
}

}  // namespace

// Appended directly to a BENCHMARK(...) expression, hence the leading arrow. The arguments 0 and 1
// select the entries of kSizes.
#define SIZES ->Arg(0)->Arg(1)->UseManualTime()->MinTime(0.2)
BENCHMARK(BM_FillRect) SIZES;
// Registered without an argument because this case fixes its own bitmap size.
BENCHMARK(BM_FillRectSmall)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_BitBltSrcCopy) SIZES;
BENCHMARK(BM_BitBltSrcCopyOdd) SIZES;
BENCHMARK(BM_DrawOpaque) SIZES;
BENCHMARK(BM_BitBltSrcPaint) SIZES;
BENCHMARK(BM_BitBltSrcAnd) SIZES;
BENCHMARK(BM_BitBltSrcInvert) SIZES;
BENCHMARK(BM_BitBltMergeCopy) SIZES;
BENCHMARK(BM_BitBltPatInvert) SIZES;
BENCHMARK(BM_PatternFill) SIZES;
BENCHMARK(BM_DrawTransparent) SIZES;
BENCHMARK(BM_BrushCopy) SIZES;
BENCHMARK(BM_StretchDraw) SIZES;
BENCHMARK(BM_HorizontalLines) SIZES;
BENCHMARK(BM_VerticalLines) SIZES;
BENCHMARK(BM_DiagonalLines) SIZES;
BENCHMARK(BM_Polygon) SIZES;
BENCHMARK(BM_Ellipse) SIZES;

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-40s %-28s %8s %8s\n", "case (arg 0 = 256x256, 1 = 1920x1080)", "reference", "ratio",
              "target");
  // The median over the repetitions (--benchmark_repetitions) of each
  // case's median ratio.
  for (auto& [name, s] : Results()) {
    // Reorders the stored medians in place, which is why the loop takes its entries by non-const
    // reference. Only cases that ran have an entry, so a filtered run prints a shorter table.
    std::nth_element(s.Ratios.begin(), s.Ratios.begin() + s.Ratios.size() / 2, s.Ratios.end());
    const double ratio = s.Ratios[s.Ratios.size() / 2];
    std::printf("%-40s %-28s %8.2f %8.2f%s\n", name.c_str(), s.Reference.c_str(), ratio, s.Target,
                ratio > s.Target ? "  (missed)" : "");
  }
  // A missed target is only marked in the table; the exit code stays 0.
  return 0;
}
