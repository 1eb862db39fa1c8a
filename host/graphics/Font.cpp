/*
 * Keeps a font's attributes in one value record and calls Changed only when a setter really alters
 * it. Height in pixels is the stored measure; the point size is derived from it.
 */
#include "zuvovez/host/graphics/Font.h"

#include <cstdint>
#include <cstdlib>

namespace zuvovez {

namespace {

// a * b / c rounded half away from zero, as the classic MulDiv.
int MulDiv(int a, int b, int c) {
  std::int64_t p = std::int64_t(a) * b;
  // Rounding works on the absolute value and needs a positive c: -5 * 1 / 2 gives (5 + 1) / 2 = 3,
  // returned as -3.
  std::int64_t q = (std::llabs(p) + c / 2) / c;
  return static_cast<int>(p < 0 ? -q : q);
}

}  // namespace

TFont::TFont() = default;

void TFont::SetName(const std::string& value) {
  // An empty name would leave the font without a face; it is ignored.
  if (value.empty() || value == v_.Name) return;
  v_.Name = value;
  Changed();
}

// At 96 pixels per inch a height of -13 gives 9.75, reported as 10; SetSize(10) gives -13 again.
int TFont::Size() const {
  return -MulDiv(v_.Height, 72, PixelsPerInch());
}

void TFont::SetSize(int points) {
  SetHeight(-MulDiv(points, PixelsPerInch(), 72));
}

void TFont::SetHeight(int pixels) {
  if (pixels == v_.Height) return;
  v_.Height = pixels;
  Changed();
}

void TFont::SetColor(TColor value) {
  if (value == v_.Color) return;
  v_.Color = value;
  Changed();
}

void TFont::SetStyle(TFontStyles value) {
  if (value == v_.Style) return;
  v_.Style = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == v_.Pitch) return;
  v_.Pitch = value;
  Changed();
}

void TFont::SetCharset(TFontCharset value) {
  if (value == v_.Charset) return;
  v_.Charset = value;
  Changed();
}

void TFont::SetQuality(TFontQuality value) {
  if (value == v_.Quality) return;
  v_.Quality = value;
  Changed();
}

// Copies all values with a single Changed, or none when they are equal. Null or another type goes
// to the base class.
void TFont::Assign(const TPersistent* source) {
  if (auto* font = dynamic_cast<const TFont*>(source)) {
    if (SameAs(*font)) return;
    v_ = font->v_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

bool TFont::SameAs(const TFont& other) const {
  return v_ == other.v_;
}

}  // namespace zuvovez
