// The attributes of a TFont that select a face, as the face cache keys them.
#pragma once

#include <string>

#include "zuvovez/host/graphics/Font.h"

namespace zuvovez {

struct TFaceRequest {
  std::string Name;
  int Height = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  TFontPitch Pitch = fpDefault;
  bool Antialiased = false;

  bool operator==(const TFaceRequest&) const = default;

  static TFaceRequest From(const TFont& font) {
    TFaceRequest r;
    r.Name = font.Name();
    r.Height = font.Height();
    const TFontStyles s = font.Style();
    r.Bold = s.Contains(fsBold);
    r.Italic = s.Contains(fsItalic);
    r.Underline = s.Contains(fsUnderline);
    r.StrikeOut = s.Contains(fsStrikeOut);
    r.Pitch = font.Pitch();
    // ClearType has no subpixel counterpart here; it gets greyscale coverage.
    r.Antialiased = font.Quality() == fqAntialiased || font.Quality() == fqClearType;
    return r;
  }

  // Compares with a font without building a request (the hot path of
  // drawing: the same font as last time).
  bool Matches(const TFont& font) const {
    if (Height != font.Height() || Pitch != font.Pitch() || Name != font.Name()) return false;
    const TFontStyles s = font.Style();
    return Bold == s.Contains(fsBold) && Italic == s.Contains(fsItalic) &&
           Underline == s.Contains(fsUnderline) && StrikeOut == s.Contains(fsStrikeOut) &&
           Antialiased == (font.Quality() == fqAntialiased || font.Quality() == fqClearType);
  }
};

}  // namespace zuvovez
