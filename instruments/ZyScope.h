// TZyScope: a scrolling trace of integer samples over a scrolling grid, like
// an oscilloscope or a chart recorder. AddValue appends a sample to a bounded
// buffer, moves trace and grid one step to the left and draws the new frame
// at once; the newest samples stand at the right edge. Min lies on the top
// edge, Max on the bottom one.
//
// A frame is the trace drawn in Pen on black, ORed with the background:
// Color, vertical and horizontal grid lines GridSize apart in LineColor and
// the base line in BaseColor, laid over the trace at the grid's phase. The
// scope keeps the last frame; the next one equals it moved left by the step
// except at the right edge (the new segment) and, while the buffer is
// trimmed, around the oldest sample, so AddValue scrolls the kept frame and
// draws only those columns again. Settings whose pixels would not scroll
// that way (dashed or non-copying pens, grid lines wider than the grid) get
// whole frames.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyIntList.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Pen.h"

namespace zuvovez {

// The base line's height above the bottom edge, percent of the height.
using TZyBaseOffsetInt = std::uint8_t;

class TZyScope : public TZyGraphicControl {
 public:
  // --- Construction ---
  explicit TZyScope(TComponent* owner);
  ~TZyScope() override;
  // Applies the stored Min and Max together: Min is read first, and a Min
  // at or above the initial Max would otherwise be cut to Max - 1.
  void Loaded() override;

  // --- Setters ---
  int Min() const { return min_; }
  // Stores min(value, Max - 1) and clears the samples.
  void SetMin(int value);
  int Max() const { return max_; }
  // Stores max(value, Min + 1) and clears the samples.
  void SetMax(int value);
  // The trace pen; assigning copies. The next frame shows a change.
  TPen* Pen() const { return pen_.get(); }
  void SetPen(const TPen* value);
  TColor LineColor() const { return lineColor_; }
  void SetLineColor(TColor value);
  // The width of the grid lines and the base line.
  int LineWidth() const { return lineWidth_; }
  void SetLineWidth(int value);
  // Pixels between two samples, at most GridSize; below 1 it steps by 1.
  int Frequency() const { return frequency_; }
  void SetFrequency(int value);
  // The buffer holds at most BufferSize + 1 samples; a change clears it and
  // invalidates.
  int BufferSize() const { return bufferSize_; }
  void SetBufferSize(int value);
  // Pixels between grid lines both ways; below 1 there is no grid.
  int GridSize() const { return gridSize_; }
  void SetGridSize(int value);
  // 0 .. 100; other values are ignored.
  TZyBaseOffsetInt BaseOffset() const { return baseOffset_; }
  void SetBaseOffset(TZyBaseOffsetInt value);
  TColor BaseColor() const { return baseColor_; }
  void SetBaseColor(TColor value);

  // Clamps value into Min .. Max, appends it, drops the oldest sample when
  // the buffer is over its bound and draws the new frame. Before the first
  // paint the sample is only buffered; the first paint shows it.
  void AddValue(int value);

 protected:
  // The buffered samples, oldest first.
  int SampleCount() const { return samples_.Count() - head_; }
  int Sample(int i) const { return samples_.GetItem(head_ + i); }
  // Where the background lies under the last frame: -GridSize .. -1.
  int GridPhase() const { return phase_; }
  // False draws every frame whole (for comparing the two ways).
  void SetIncrementalFrames(bool value) { incremental_ = value; }

  // --- Paint ---
  // Rebuilds the background from the current settings and draws the frame.
  void Paint() override;

 private:
  void StyleChange(TObject* sender);
  void ClearSamples();

  // --- Geometry ---
  // The settings a paint fixed for the frames until the next one.
  struct TBackground {
    bool Built = false;
    int Height = 0;          // of the frame
    int Grid = 0;            // below 1: no grid lines
    std::int64_t Width = 0;  // of the whole background, whole grid cells
    int Base = 0;            // the base line's y
    int Step = 1;            // pixels per sample
    int LineWidth = 1;
    TColor Color = clBlack, LineColor = clGreen, BaseColor = clLime;
  };
  // The x of sample i of n in the frame, and its y.
  std::int64_t SampleX(std::int64_t i, std::int64_t n) const;
  int SampleY(int value) const;

  // --- Frames ---
  // Draws the frame of the current samples: whole, or by scrolling the kept
  // frame when trimmed tells whether the oldest sample was just dropped.
  void DrawFrame(bool scrolled, bool trimmed);
  // Renders frame columns a .. b - 1 into the kept frame.
  void RenderColumns(int a, int b);
  void RenderPiece(int a, int b, int target);
  // The trace and the background of frame columns from a on, drawn on the
  // scratch canvases with column a at 0.
  void DrawTrace(TCanvas* canvas, int a, int b);
  void DrawBackground(TCanvas* canvas, int a, int b);
  // Copies the kept frame to the screen.
  void Present();
  // Whether the next frame may be reached by scrolling the kept one.
  bool CanScroll() const;

  int min_ = 0;
  int max_ = 100;
  std::unique_ptr<TPen> pen_;
  TColor lineColor_ = clGreen;
  int lineWidth_ = 1;
  int frequency_ = 1;
  int bufferSize_ = 999;
  int gridSize_ = 16;
  TZyBaseOffsetInt baseOffset_ = 50;
  TColor baseColor_ = clLime;
  TZyStoredRange stored_;

  // The samples from index head_ on; the dropped ones before it are removed
  // in bulk once they are as many as the kept ones.
  TZyIntList samples_;
  int head_ = 0;

  TBackground bg_;
  int phase_ = 0;

  // The last frame, kept as a ring of columns: frame column x lies at
  // column (x + offset_) mod width of frame_.
  std::unique_ptr<TBitmap> frame_;
  int offset_ = 0;
  bool frameValid_ = false;
  bool incremental_ = true;
  // Scratch canvases for the trace and the background of rendered columns.
  std::unique_ptr<TBitmap> trace_;
  std::unique_ptr<TBitmap> back_;
};

}  // namespace zuvovez
