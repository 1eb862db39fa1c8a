/*
 * Describes fonts, pens, brushes and bitmaps to the type information system: the Publish calls tie
 * property names to getters and setters, and the enum tables supply the names of enum values. The
 * colour name map is installed first, then the four classes are published. All of this runs once,
 * during static initialization through kRegistered, or earlier if other code calls
 * RegisterGraphicsProperties first.
 */
#include "zuvovez/host/graphics/GraphicsProperties.h"

#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/Font.h"
#include "zuvovez/host/graphics/Pen.h"

namespace zuvovez {

// Built on the first call, so registration during static initialization can use it whatever order
// globals are constructed in. The other enum tables work the same way.
const TEnumInfo& FontStyleInfo() {
  static const TEnumInfo info("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  return info;
}
const TEnumInfo& FontPitchInfo() {
  static const TEnumInfo info("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"});
  return info;
}
const TEnumInfo& FontQualityInfo() {
  static const TEnumInfo info("TFontQuality", {"fqDefault", "fqDraft", "fqProof", "fqNonAntialiased",
                                               "fqAntialiased", "fqClearType"});
  return info;
}
const TEnumInfo& PenStyleInfo() {
  static const TEnumInfo info(
      "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
  return info;
}
const TEnumInfo& PenModeInfo() {
  // Only names are passed, without values, so their order has to follow TPenMode: pmCopy has value
  // 4 and is the fifth name.
  static const TEnumInfo info(
      "TPenMode",
      {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
       "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"});
  return info;
}
const TEnumInfo& BrushStyleInfo() {
  static const TEnumInfo info("TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                              "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
  return info;
}

namespace {

// An empty bitmap becomes zero bytes rather than a BMP file; SetBitmapData turns zero bytes back
// into a 0 x 0 bitmap.
std::vector<std::uint8_t> BitmapData(const TBitmap& b) {
  return b.Empty() ? std::vector<std::uint8_t>{} : b.SaveToBmpBytes();
}

void SetBitmapData(TBitmap& b, const std::vector<std::uint8_t>& data) {
  if (data.empty())
    b.SetSize(0, 0);
  else
    b.LoadFromBytes(data, "form data");
}

}  // namespace

void RegisterGraphicsProperties() {
  // The initializer of a local static runs once, even with concurrent callers, so repeated calls
  // publish nothing twice.
  static const bool done = [] {
    SetColorIdentMap(TIdentMap{[](std::int64_t v) { return ColorToIdent(static_cast<TColor>(v)); },
                               [](std::string_view s) -> std::optional<std::int64_t> {
                                 // A name that IdentToColor does not find gives nullopt, which
                                 // stays distinct from colour value 0.
                                 if (auto c = IdentToColor(std::string(s))) return *c;
                                 return std::nullopt;
                               }});
    // A stored font is written whole, as the classic framework does: only
    // Pitch and Quality have defaults, and Size is the same as Height.
    Publish<TFont>("TFont", "TPersistent")
        .Int("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET)
        .NoDefault()
        .Color("Color", &TFont::Color, &TFont::SetColor, clWindowText)
        .NoDefault()
        .Int("Height", &TFont::Height, &TFont::SetHeight, -11)
        .NoDefault()
        .String("Name", &TFont::Name, &TFont::SetName, "MS Sans Serif")
        .NoDefault()
        .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault, FontPitchInfo())
        .Int("Size", &TFont::Size, &TFont::SetSize, 8)
        .Stored([](const TFont&) { return false; })
        .Set("Style", &TFont::Style, &TFont::SetStyle, TFontStyles{}, FontStyleInfo())
        .NoDefault()
        .TypeName("TFontStyles")
        .Enum("Quality", &TFont::Quality, &TFont::SetQuality, fqDefault, FontQualityInfo());
    // These defaults repeat the initial values in TPen::TValues; change the two together.
    Publish<TPen>("TPen", "TPersistent")
        .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
        .Enum("Mode", &TPen::Mode, &TPen::SetMode, pmCopy, PenModeInfo())
        .Enum("Style", &TPen::Style, &TPen::SetStyle, psSolid, PenStyleInfo())
        .Int("Width", &TPen::Width, &TPen::SetWidth, 1);
    Publish<TBrush>("TBrush", "TPersistent")
        .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
        .Enum("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid, BrushStyleInfo());
    // Glyph.Data = {...}: the picture as a BMP file.
    Publish<TBitmap>("TBitmap", "TPersistent").Binary("Data", BitmapData, SetBitmapData);
    return true;
  }();
  (void)done;
}

namespace {
// The comma operator gives the void call a value, so initializing this constant performs the
// registration.
const bool kRegistered = (RegisterGraphicsProperties(), true);
}  // namespace

}  // namespace zuvovez
