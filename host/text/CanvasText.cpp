// The text members of TCanvas: drawing and measuring in the canvas's font.
#include <algorithm>
#include <vector>

#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/text/FontEngine.h"
#include "zuvovez/host/text/TextRenderer.h"
#include "zuvovez/host/text/Utf8.h"

namespace zuvovez {

namespace {

int Saturate(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// The code points of the last string drawn or measured; reused so that
// drawing does not allocate once it has seen a string that long.
std::vector<char32_t>& Scratch() {
  static std::vector<char32_t> buffer;
  return buffer;
}

// Draws text with its cell's top-left at canvas (x, y), clipped to clip
// (device pixels); fills the cell with the brush first when fill is set.
// Returns the text width.
int PaintText(TCanvas& canvas, int x, int y, const std::string& text, const TRect& clip,
              const TRect* fillRect) {
  std::shared_ptr<TFontFace> face = TFontEngine::Instance().Face(*canvas.Font());
  std::vector<char32_t>& cps = Scratch();
  DecodeUtf8(text, cps);
  const bool opaque = canvas.Brush()->Style() != bsClear;
  // Only an opaque cell needs the width before drawing; otherwise the pen
  // position after the glyphs gives it.
  if (IsRectEmpty(clip)) return face->Width(cps.data(), cps.size());
  int width = opaque ? face->Width(cps.data(), cps.size()) : 0;

  TTextTarget target = MakeTextTarget(canvas, clip, canvas.Font()->Color());
  const long long dx = static_cast<long long>(x) + canvas.Origin().X;
  const long long dy = static_cast<long long>(y) + canvas.Origin().Y;
  const int cell = face->CellHeight();
  TRect touched;
  if (opaque) {
    // The background of text is the brush colour, whatever the brush's
    // pattern, as with the classic opaque background mode.
    const TPixel back = TargetPixel(target, canvas.Brush()->Color());
    if (fillRect) {
      FillDeviceRect(target, fillRect->Left, fillRect->Top, fillRect->Right, fillRect->Bottom, back);
    } else {
      FillDeviceRect(target, dx, dy, dx + width, dy + cell, back);
    }
  }
  const long long end = DrawGlyphRun(target, *face, cps.data(), cps.size(), dx, dy);
  if (!opaque) width = static_cast<int>(std::min<long long>(end - dx, 0x3FFFFFFF));
  DrawDecorations(target, *face, dx, dy, width);
  if (canvas.OnDraw) {
    // Glyphs may overhang their cell (italics, bearings): report the cell
    // widened by a cell height on both sides, clipped.
    TRect around(Saturate(dx - cell), Saturate(dy), Saturate(dx + width + cell), Saturate(dy + cell));
    if (fillRect) UnionRect(around, around, *fillRect);
    if (IntersectRect(touched, around, clip)) canvas.OnDraw(touched);
  }
  return width;
}

}  // namespace

void TCanvas::TextOut(int x, int y, const std::string& text) {
  const int width = PaintText(*this, x, y, text, CanvasDeviceClip(*this), nullptr);
  penPos_ = TPoint(Saturate(static_cast<long long>(x) + width), y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  TRect device(Saturate(static_cast<long long>(r.Left) + origin_.X),
               Saturate(static_cast<long long>(r.Top) + origin_.Y),
               Saturate(static_cast<long long>(r.Right) + origin_.X),
               Saturate(static_cast<long long>(r.Bottom) + origin_.Y));
  TRect clip;
  IntersectRect(clip, CanvasDeviceClip(*this), device);
  PaintText(*this, x, y, text, clip, &device);
}

int TCanvas::TextWidth(const std::string& text) {
  std::shared_ptr<TFontFace> face = TFontEngine::Instance().Face(*font_);
  std::vector<char32_t>& cps = Scratch();
  DecodeUtf8(text, cps);
  return face->Width(cps.data(), cps.size());
}

int TCanvas::TextHeight(const std::string&) {
  return TFontEngine::Instance().Face(*font_)->CellHeight();
}

TPoint TCanvas::TextExtent(const std::string& text) {
  return TPoint(TextWidth(text), TextHeight(text));
}

}  // namespace zuvovez
