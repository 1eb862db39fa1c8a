/*
 * Fills glyphs on demand through the virtual loaders, advance first and bitmap second, and keeps
 * them in a fixed ASCII array or a bounded map.
 */
#include "zuvovez/host/text/FontFace.h"

namespace zuvovez {

TGlyph& TFontFace::Slot(char32_t cp) {
  if (cp < ascii_.size()) return ascii_[cp];
  auto it = others_.find(cp);
  if (it != others_.end()) return it->second;
  // This invalidates references to every glyph in the map, hence the short lifetime promised for
  // what Measure returns.
  if (others_.size() >= kMaxCachedGlyphs) others_.clear();
  return others_[cp];
}

const TGlyph& TFontFace::MeasureSlow(char32_t cp) {
  TGlyph& g = Slot(cp);
  if (!g.Measured) {
    LoadAdvance(cp, g);
    g.Measured = true;
  }
  return g;
}

const TGlyph& TFontFace::RenderSlow(char32_t cp) {
  TGlyph& g = Slot(cp);
  if (!g.Rendered) {
    if (!g.Measured) {
      LoadAdvance(cp, g);
      g.Measured = true;
    }
    RenderGlyph(cp, g);
    // A bitmap whose size and coverage disagree becomes an empty glyph, so Coverage always holds
    // Width x Height bytes.
    if (g.Width <= 0 || g.Height <= 0 ||
        g.Coverage.size() != static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height)) {
      g.Width = g.Height = 0;
      g.Coverage.clear();
    }
    g.Rendered = true;
    ++renderCount_;
  }
  return g;
}

int TFontFace::Width(const char32_t* cps, std::size_t count) {
  long long w = 0;
  for (std::size_t i = 0; i < count; ++i) w += Measure(cps[i]).Advance;
  return w > 0x3FFFFFFF ? 0x3FFFFFFF : static_cast<int>(w);
}

}  // namespace zuvovez
