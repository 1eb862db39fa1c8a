#include "zuvovez/host/graphics/Font.h"

#include <cstdint>
#include <cstdlib>

namespace zuvovez {

namespace {

// a * b / c rounded half away from zero, as the classic MulDiv.
int MulDiv(int a, int b, int c) {
  std::int64_t p = std::int64_t(a) * b;
  std::int64_t q = (std::llabs(p) + c / 2) / c;
  return static_cast<int>(p < 0 ? -q : q);
}

}  // namespace

TFont::TFont() = default;

void TFont::SetName(const std::string& value) {
  // An empty name would leave the font without a face; it is ignored.
  if (value.empty() || value == name_) return;
  name_ = value;
  Changed();
}

int TFont::Size() const {
  return -MulDiv(height_, 72, PixelsPerInch());
}

void TFont::SetSize(int points) {
  SetHeight(-MulDiv(points, PixelsPerInch(), 72));
}

void TFont::SetHeight(int pixels) {
  if (pixels == height_) return;
  height_ = pixels;
  Changed();
}

void TFont::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  Changed();
}

void TFont::SetStyle(TFontStyles value) {
  if (value == style_) return;
  style_ = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == pitch_) return;
  pitch_ = value;
  Changed();
}

void TFont::SetCharset(TFontCharset value) {
  if (value == charset_) return;
  charset_ = value;
  Changed();
}

void TFont::SetQuality(TFontQuality value) {
  if (value == quality_) return;
  quality_ = value;
  Changed();
}

void TFont::Assign(const TPersistent* source) {
  if (auto* font = dynamic_cast<const TFont*>(source)) {
    if (SameAs(*font)) return;
    name_ = font->name_;
    height_ = font->height_;
    color_ = font->color_;
    style_ = font->style_;
    pitch_ = font->pitch_;
    charset_ = font->charset_;
    quality_ = font->quality_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
         style_ == other.style_ && pitch_ == other.pitch_ && charset_ == other.charset_ &&
         quality_ == other.quality_;
}

}  // namespace zuvovez
