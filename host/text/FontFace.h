// A font resolved to one pixel size and style: its cell metrics and a cache
// of its glyphs. Faces come from TFontEngine, which shares them between all
// canvases that use the same font description.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zuvovez {

// One glyph. Advance is valid once the glyph has been measured; the bitmap
// (Coverage, Width x Height bytes, 0 = empty, 255 = full) once it has been
// rendered. Left is the bitmap's offset from the pen position, Top the number
// of bitmap rows above the baseline.
struct TGlyph {
  bool Measured = false;
  bool Rendered = false;
  int Advance = 0;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Coverage;
};

// Cell metrics in pixels, as the classic graphics interface reports them:
// the cell is Ascent + Descent rows high with the baseline below row
// Ascent - 1. Underline and strike-out rows are counted from the cell top.
struct TFaceMetrics {
  int PixelSize = 0;  // em size in pixels
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
  int UnderlineTop = 0;
  int UnderlineThickness = 1;
  int StrikeOutTop = 0;
  int StrikeOutThickness = 1;
};

// What a face was asked for and what it turned out to be, for diagnostics and
// tests.
struct TFaceInfo {
  std::string Family;  // the family actually used ("Liberation Sans", "Built-in")
  std::string File;    // empty for the built-in face
  bool Builtin = false;
  bool SyntheticBold = false;
  bool SyntheticItalic = false;
  bool Antialiased = false;
  bool Underline = false;
  bool StrikeOut = false;
};

class TFontFace {
 public:
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;
  virtual ~TFontFace() = default;

  const TFaceMetrics& Metrics() const { return metrics_; }
  const TFaceInfo& Info() const { return info_; }
  int CellHeight() const { return metrics_.Ascent + metrics_.Descent; }

  // The glyph of a code point with its advance; never rasterises. The
  // reference stays valid until the next Measure or Render call.
  const TGlyph& Measure(char32_t cp) {
    if (cp < ascii_.size() && ascii_[cp].Measured) return ascii_[cp];
    return MeasureSlow(cp);
  }
  // The glyph with its bitmap, rasterised on first use and cached.
  const TGlyph& Render(char32_t cp) {
    if (cp < ascii_.size() && ascii_[cp].Rendered) return ascii_[cp];
    return RenderSlow(cp);
  }

  // Sum of the advances of the code points (no kerning, as classic GDI).
  int Width(const char32_t* cps, std::size_t count);

  // How many glyphs this face has rasterised (cache misses); tests and
  // benchmarks use it to see that measuring and warm drawing render nothing.
  std::uint64_t RenderCount() const { return renderCount_; }

  // Glyphs outside ASCII are kept in a map of at most this many entries; it
  // is emptied when full, so a text of many scripts cannot grow it without
  // bound.
  static constexpr std::size_t kMaxCachedGlyphs = 4096;

 protected:
  TFontFace() = default;
  // Fills glyph.Advance for the code point.
  virtual void LoadAdvance(char32_t cp, TGlyph& glyph) = 0;
  // Fills the bitmap fields (Left, Top, Width, Height, Coverage).
  virtual void RenderGlyph(char32_t cp, TGlyph& glyph) = 0;

  TFaceMetrics metrics_;
  TFaceInfo info_;

 private:
  TGlyph& Slot(char32_t cp);
  const TGlyph& MeasureSlow(char32_t cp);
  const TGlyph& RenderSlow(char32_t cp);

  std::array<TGlyph, 128> ascii_;
  std::unordered_map<char32_t, TGlyph> others_;
  std::uint64_t renderCount_ = 0;
};

}  // namespace zuvovez
