#include "zuvovez/host/text/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zuvovez/host/text/FaceRequest.h"

namespace zuvovez {

namespace {

constexpr int kMaxPixelSize = 1000;    // beyond this a glyph bitmap would be megabytes
constexpr int kDefaultPixelSize = 11;  // a height of 0 asks for the default size, 8 points

long long CeilDiv(long long a, long long b) {
  return (a + b - 1) / b;
}
int RoundScaled(long long units, int ppem, int upem) {
  return static_cast<int>(std::lround(static_cast<double>(units) * ppem / upem));
}

}  // namespace

struct TFreeTypeFace::FaceHandle {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FaceHandle() {
    if (face) FT_Done_Face(face);
  }
};

TFreeTypeFace::~TFreeTypeFace() = default;

int TFreeTypeFace::PixelSizeFor(int height, int unitsPerEm, int ascent, int descent) {
  if (height < 0)
    return static_cast<int>(std::clamp<long long>(-static_cast<long long>(height), 1, kMaxPixelSize));
  if (height == 0) return kDefaultPixelSize;
  const long long upem = std::max(unitsPerEm, 1);
  const long long a = std::max(ascent, 0), d = std::max(descent, 0);
  if (a + d <= 0) return std::clamp(height, 1, kMaxPixelSize);
  auto cell = [&](long long p) { return CeilDiv(a * p, upem) + CeilDiv(d * p, upem); };
  long long p = std::clamp<long long>(height * upem / (a + d), 1, kMaxPixelSize);
  while (p > 1 && cell(p) > height) --p;
  while (p < kMaxPixelSize && cell(p + 1) <= height) ++p;
  return static_cast<int>(p);
}

std::unique_ptr<TFreeTypeFace> TFreeTypeFace::Open(void* library, const std::string& file, int index,
                                                   const std::string& family, const TFaceRequest& request) {
  auto lib = static_cast<FT_Library>(library);
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, file.c_str(), index, &face) != 0 || !face) return nullptr;
  std::unique_ptr<TFreeTypeFace> self(new TFreeTypeFace());
  self->face_ = std::make_unique<FaceHandle>();
  self->face_->library = lib;
  self->face_->face = face;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);

  TFaceMetrics& m = self->metrics_;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const bool hasOs2 = os2 && os2->version != 0xFFFF;
  // Styles the face lacks are made up from it (fontconfig hands out the
  // regular face when a family has no bold or italic one).
  const bool faceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) || (hasOs2 && os2->usWeightClass >= 600);
  const bool syntheticBold = request.Bold && !faceBold;
  const bool syntheticItalic = request.Italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
  int ppem;
  if (FT_IS_SCALABLE(face)) {
    const int upem = std::max<int>(face->units_per_EM, 1);
    // The cell comes from the Windows metrics of the font where it has them,
    // as the classic graphics interface takes it; otherwise from the
    // horizontal header or the bounding box.
    long long a = 0, d = 0;
    if (hasOs2 && os2->usWinAscent + os2->usWinDescent > 0) {
      a = os2->usWinAscent;
      d = os2->usWinDescent;
    } else if (face->ascender - face->descender > 0) {
      a = face->ascender;
      d = -face->descender;
    } else {
      a = face->bbox.yMax;
      d = -face->bbox.yMin;
    }
    if (a + d <= 0) {
      a = upem * 4 / 5;
      d = upem / 5;
    }
    ppem = PixelSizeFor(request.Height, upem, static_cast<int>(a), static_cast<int>(d));
    if (FT_Set_Pixel_Sizes(face, 0, ppem) != 0) return nullptr;
    m.Ascent = static_cast<int>(CeilDiv(std::max(a, 0LL) * ppem, upem));
    m.Descent = static_cast<int>(CeilDiv(std::max(d, 0LL) * ppem, upem));
    m.AveCharWidth = hasOs2 ? RoundScaled(os2->xAvgCharWidth, ppem, upem) : 0;
    const int ulThick = std::max(1, RoundScaled(face->underline_thickness, ppem, upem));
    const int ulPos = RoundScaled(-face->underline_position, ppem, upem);  // stem centre below the baseline
    m.UnderlineThickness = ulThick;
    m.UnderlineTop = m.Ascent + std::max(0, ulPos - ulThick / 2);
    if (hasOs2 && os2->yStrikeoutSize > 0) {
      m.StrikeOutThickness = std::max(1, RoundScaled(os2->yStrikeoutSize, ppem, upem));
      m.StrikeOutTop = m.Ascent - RoundScaled(os2->yStrikeoutPosition, ppem, upem);
    } else {
      m.StrikeOutThickness = ulThick;
      m.StrikeOutTop = m.Ascent - std::max(1, ppem * 3 / 10);
    }
  } else {
    if (face->num_fixed_sizes <= 0) return nullptr;
    // A bitmap-only face: take the strike nearest to the size asked for.
    const int want = request.Height < 0   ? -request.Height
                     : request.Height > 0 ? request.Height
                                          : kDefaultPixelSize;
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      if (std::abs(face->available_sizes[i].height - want) <
          std::abs(face->available_sizes[best].height - want))
        best = i;
    }
    if (FT_Select_Size(face, best) != 0) return nullptr;
    ppem = static_cast<int>((face->size->metrics.y_ppem));
    m.Ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    m.Descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    if (m.Ascent + m.Descent <= 0) m.Ascent = face->available_sizes[best].height;
    m.UnderlineThickness = 1;
    m.UnderlineTop = m.Ascent + 1;
    m.StrikeOutThickness = 1;
    m.StrikeOutTop = m.Ascent - std::max(1, ppem * 3 / 10);
  }
  m.PixelSize = ppem;
  const int cell = m.Ascent + m.Descent;
  m.UnderlineTop = std::clamp(m.UnderlineTop, 0, std::max(0, cell - m.UnderlineThickness));
  m.StrikeOutTop = std::clamp(m.StrikeOutTop, 0, std::max(0, cell - m.StrikeOutThickness));

  // Classic crisp text: hinted for monochrome output. The greyscale quality
  // keeps hinting but ignores embedded bitmaps, which are drawn for
  // monochrome use.
  //
  // Monochrome text goes through FreeType's auto-hinter in its monochrome
  // mode, which fits stems and advances to whole pixels horizontally as
  // well as vertically. The faces the user-interface names resolve to
  // (Liberation Sans 2 among them) carry instructions that fit only
  // heights, so with their own hints (under the classic interpreter as
  // well) letters keep fractional positions and neighbours such as "l"
  // and "e" merge at 8 to 12 pixels.
  if (request.Antialiased) {
    self->loadFlags_ = FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;
    self->renderMode_ = FT_RENDER_MODE_NORMAL;
  } else {
    self->loadFlags_ = FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT;
    self->renderMode_ = FT_RENDER_MODE_MONO;
  }
  // Synthetic bold widens every stem by a pixel (more at large sizes) and
  // every advance by the same, as the classic interface emboldens.
  self->emboldenPixels_ = syntheticBold ? std::max(1, (ppem + 15) / 30) : 0;

  TFaceInfo& info = self->info_;
  info.Family = family.empty() && face->family_name ? face->family_name : family;
  info.File = file;
  info.SyntheticBold = syntheticBold;
  info.SyntheticItalic = syntheticItalic;
  info.Antialiased = request.Antialiased;
  info.Underline = request.Underline;
  info.StrikeOut = request.StrikeOut;

  if (m.AveCharWidth <= 0) {
    TGlyph x;
    self->LoadAdvance(U'x', x);
    m.AveCharWidth = std::max(1, x.Advance);
  }
  return self;
}

bool TFreeTypeFace::LoadOutline(char32_t cp) {
  FT_Face face = face_->face;
  const FT_UInt index = FT_Get_Char_Index(face, cp);
  if (FT_Load_Glyph(face, index, loadFlags_) == 0) return true;
  // A glyph whose hinting fails is still better drawn unhinted than not at all.
  return FT_Load_Glyph(face, index, loadFlags_ | FT_LOAD_NO_HINTING) == 0;
}

void TFreeTypeFace::LoadAdvance(char32_t cp, TGlyph& glyph) {
  glyph.Advance = 0;
  if (!LoadOutline(cp)) return;
  glyph.Advance = static_cast<int>((face_->face->glyph->advance.x + 32) >> 6) + emboldenPixels_;
}

void TFreeTypeFace::RenderGlyph(char32_t cp, TGlyph& glyph) {
  glyph.Width = glyph.Height = 0;
  glyph.Coverage.clear();
  if (!LoadOutline(cp)) return;
  FT_GlyphSlot slot = face_->face->glyph;
  if (info_.SyntheticItalic && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(slot, static_cast<FT_Render_Mode>(renderMode_)) != 0)
    return;

  FT_Bitmap converted;
  FT_Bitmap_Init(&converted);
  const FT_Bitmap* bm = &slot->bitmap;
  if (bm->pixel_mode != FT_PIXEL_MODE_MONO && bm->pixel_mode != FT_PIXEL_MODE_GRAY) {
    if (FT_Bitmap_Convert(face_->library, bm, &converted, 1) != 0) {
      FT_Bitmap_Done(face_->library, &converted);
      return;
    }
    bm = &converted;
  }
  const int w = static_cast<int>(bm->width), h = static_cast<int>(bm->rows);
  if (w > 0 && h > 0 && bm->buffer) {
    const int e = emboldenPixels_;
    glyph.Width = w + e;
    glyph.Height = h;
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Coverage.assign(static_cast<std::size_t>(glyph.Width) * h, 0);
    const int pitch = std::abs(bm->pitch);
    const int levels = std::max<int>(bm->num_grays, 2) - 1;
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* src =
          bm->buffer + static_cast<std::ptrdiff_t>(bm->pitch < 0 ? h - 1 - y : y) * pitch;
      std::uint8_t* dst = glyph.Coverage.data() + static_cast<std::size_t>(y) * glyph.Width;
      for (int x = 0; x < w; ++x) {
        int v;
        if (bm->pixel_mode == FT_PIXEL_MODE_MONO) {
          v = (src[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
        } else {
          v = levels == 255 ? src[x] : src[x] * 255 / levels;
        }
        if (!info_.Antialiased) v = v >= 128 ? 255 : 0;  // monochrome faces keep binary coverage
        if (!v) continue;
        // Emboldening smears each pixel to the right.
        for (int k = 0; k <= e; ++k) dst[x + k] = static_cast<std::uint8_t>(std::max<int>(dst[x + k], v));
      }
    }
  }
  FT_Bitmap_Done(face_->library, &converted);
}

}  // namespace zuvovez
