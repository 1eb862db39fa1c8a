#pragma once

#include <string>

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/GraphicsObject.h"

namespace zuvovez {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle, 4>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
// fqDefault renders like classic GDI: monochrome, hinted, no antialiasing.
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };
using TFontCharset = unsigned char;
constexpr TFontCharset DEFAULT_CHARSET = 1;

// A font description. Size is in points at the screen's 96 pixels per inch;
// Height is in pixels, negative for the character height (without internal
// leading), as the classic framework stores it. The two are kept in step:
// Height = -Size * 96 / 72 (rounded).
class TFont : public TGraphicsObject {
 public:
  TFont();

  const std::string& Name() const { return v_.Name; }
  void SetName(const std::string& value);
  int Size() const;
  void SetSize(int points);
  int Height() const { return v_.Height; }
  void SetHeight(int pixels);
  TColor Color() const { return v_.Color; }
  void SetColor(TColor value);
  TFontStyles Style() const { return v_.Style; }
  void SetStyle(TFontStyles value);
  TFontPitch Pitch() const { return v_.Pitch; }
  void SetPitch(TFontPitch value);
  TFontCharset Charset() const { return v_.Charset; }
  void SetCharset(TFontCharset value);
  TFontQuality Quality() const { return v_.Quality; }
  void SetQuality(TFontQuality value);

  int PixelsPerInch() const { return 96; }

  void Assign(const TPersistent* source) override;
  // True when every attribute equals other's (used by ParentFont logic and
  // the stored rule of form files).
  bool SameAs(const TFont& other) const;

 private:
  // The font's values, copied and compared as one.
  struct TValues {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // 8 points
    TColor Color = clWindowText;
    TFontStyles Style;
    TFontPitch Pitch = fpDefault;
    TFontCharset Charset = DEFAULT_CHARSET;
    TFontQuality Quality = fqDefault;
    bool operator==(const TValues&) const = default;
  };
  TValues v_;
};

}  // namespace zuvovez
