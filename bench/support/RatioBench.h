// What the ratio benchmarks share: a case timed alternately with a reference
// in the same run, reported as the median of case time / reference time over
// all rounds, and a probe that runs a control's Paint as the form runs it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez::bench {

using Clock = std::chrono::steady_clock;

// Runs f `reps` times and returns the seconds taken.
template <typename F>
double Time(F&& f, int reps) {
  const auto t0 = Clock::now();
  for (int i = 0; i < reps; ++i) f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The middle value of v (the upper middle one of an even count).
inline double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// Each round runs `reps` calls of the case, then `reps` calls of the
// reference. The counters are medians over the rounds: "ratio" of case time
// / reference time, "case_ns" and "ref_ns" of one call. The time a round
// reports to Google Benchmark is the whole round's, case and reference: it
// sizes its iteration count from that time, and a figure smaller than the
// real one makes it run the program far longer than planned.
template <typename S, typename R>
void RunAlternately(benchmark::State& state, S&& subject, R&& reference, int reps) {
  std::vector<double> ratios, subjectTimes, referenceTimes;
  for (auto _ : state) {
    const double s = Time(subject, reps);
    const double r = Time(reference, reps);
    state.SetIterationTime(s + r);
    ratios.push_back(s / r);
    subjectTimes.push_back(s / reps);
    referenceTimes.push_back(r / reps);
  }
  state.counters["ratio"] = Median(ratios);
  state.counters["ref_ns"] = Median(referenceTimes) * 1e9;
  state.counters["case_ns"] = Median(subjectTimes) * 1e9;
}

// The case against a memset of `bytes` bytes, e.g. the bytes of the pixels
// it paints.
inline void RunAgainstMemset(benchmark::State& state, const std::function<void()>& subject, std::size_t bytes,
                             int reps = 16) {
  std::vector<std::uint8_t> ref(bytes);
  const std::function<void()> reference = [&] {
    std::memset(ref.data(), 0x5A, bytes);
    benchmark::DoNotOptimize(ref.data());
    benchmark::ClobberMemory();
  };
  RunAlternately(state, subject, reference, reps);
}

// The bytes of a control's client area in the form's buffer.
template <typename C>
std::size_t ClientBytes(const C& control) {
  return static_cast<std::size_t>(control.ClientWidth()) * control.ClientHeight() * sizeof(TPixel);
}

// Exposes the Paint of a control T as the form runs it when it paints damage:
// the control's canvas bound to the form's buffer, inside the painting state.
template <typename T>
class TPaintProbe : public T {
 public:
  using T::T;
  void PaintOnce() {
    this->Canvas();  // binds the canvas to the form's buffer
    this->SetControlState(this->ControlState().Include(csCustomPaint));
    this->Paint();
    this->SetControlState(this->ControlState().Exclude(csCustomPaint));
  }
};

// A shown form of the given size under a fresh headless window system: the
// parent of the controls under test.
class TBenchForm {
 public:
  TBenchForm(int width, int height) {
    form_.SetBounds(0, 0, width, height);
    form_.Show();
  }

  // A new control T on the form, its Paint exposed.
  template <typename T>
  TPaintProbe<T>* Add() {
    auto* control = new TPaintProbe<T>(&form_);
    control->SetParent(&form_);
    return control;
  }

  TForm& Form() { return form_; }

 private:
  // Declared first, so that the form is made under the new window system.
  struct THeadless {
    THeadless() { UseHeadless(); }
  } headless_;
  TForm form_{nullptr};
};

}  // namespace zuvovez::bench
