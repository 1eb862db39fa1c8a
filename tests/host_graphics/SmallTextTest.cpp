// Small monochrome text in the default user-interface face: neighbouring
// letters of a word stay apart (at least one blank column between their
// ink) wherever the face's design leaves room between them, and the
// measured width is the width drawn.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string>
#include <vector>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/text/FontEngine.h"

namespace zuvovez {
namespace {

constexpr const char* kWords[] = {"leading", "clock", "Overload", "left", "fill"};
// 8 and 10 point (11 and 13 pixels) and the small sizes around them.
constexpr int kHeights[] = {-8, -9, -10, -11, -12, -13};

// The room the face's design leaves between the ink of a and of b set
// side by side, in 1/64 pixel at ppem: a's advance past its ink plus b's
// left bearing, both unhinted.
class TDesignGaps {
 public:
  TDesignGaps(const std::string& file, int ppem) {
    ok_ = FT_Init_FreeType(&lib_) == 0 && FT_New_Face(lib_, file.c_str(), 0, &face_) == 0 &&
          FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem)) == 0;
  }
  ~TDesignGaps() {
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
  }
  bool Ok() const { return ok_; }
  long Gap(char a, char b) {
    FT_BBox boxA{}, boxB{};
    FT_Load_Char(face_, static_cast<unsigned char>(a), FT_LOAD_NO_HINTING);
    FT_Outline_Get_CBox(&face_->glyph->outline, &boxA);
    const long advance = face_->glyph->advance.x;
    FT_Load_Char(face_, static_cast<unsigned char>(b), FT_LOAD_NO_HINTING);
    FT_Outline_Get_CBox(&face_->glyph->outline, &boxB);
    return advance - boxA.xMax + boxB.xMin;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

// The first and last columns with ink of text drawn alone at x.
struct TInk {
  int First = -1, Last = -1;
};

TInk InkOf(TBitmap& bmp, int x, const std::string& text) {
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clWhite);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(TRect(0, 0, bmp.Width(), bmp.Height()));
  c->Brush()->SetStyle(bsClear);
  c->TextOut(x, 4, text);
  TInk ink;
  for (int col = 0; col < bmp.Width(); ++col) {
    for (int row = 0; row < bmp.Height(); ++row) {
      if (c->Pixel(col, row) != clWhite) {
        if (ink.First < 0) ink.First = col;
        ink.Last = col;
        break;
      }
    }
  }
  return ink;
}

TEST(SmallText, LettersOfAWordKeepABlankColumnWhereTheDesignLeavesRoom) {
  TFontEngine::Instance().SetSystemFontsEnabled(true);
  TBitmap bmp;
  bmp.SetSize(200, 30);
  TFont font;  // the default user-interface face
  font.SetColor(clBlack);
  for (int height : kHeights) {
    font.SetHeight(height);
    bmp.Canvas()->SetFont(&font);
    const TFaceInfo& info = TFontEngine::Instance().Face(*bmp.Canvas()->Font())->Info();
    if (info.Builtin || info.Antialiased) GTEST_SKIP() << "no monochrome system face for the default font";
    TDesignGaps design(info.File, -height);
    ASSERT_TRUE(design.Ok()) << info.File;
    int checked = 0;
    for (const std::string word : kWords) {
      int pen = 10;
      for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        const int next = pen + bmp.Canvas()->TextWidth(word.substr(i, 1));
        // A pair the design sets less than a quarter pixel apart (the
        // crossbars of "ft") is joined by the face itself.
        if (design.Gap(word[i], word[i + 1]) >= 16) {
          const TInk a = InkOf(bmp, pen, word.substr(i, 1));
          const TInk b = InkOf(bmp, next, word.substr(i + 1, 1));
          EXPECT_GE(b.First - a.Last, 2) << info.Family << " at " << -height << " px: \"" << word[i]
                                         << word[i + 1] << "\" in \"" << word << "\" touch";
          ++checked;
        }
        pen = next;
      }
    }
    EXPECT_GE(checked, 20) << "the design leaves room between most pairs";
  }
}

TEST(SmallText, TheMeasuredWidthIsTheDrawnAdvance) {
  TFontEngine::Instance().SetSystemFontsEnabled(true);
  TBitmap bmp;
  bmp.SetSize(300, 30);
  TCanvas* c = bmp.Canvas();
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  const std::string line = "leading clock Overload left fill";
  for (int height : kHeights) {
    c->Font()->SetHeight(height);
    c->TextOut(3, 2, line);
    EXPECT_EQ(c->PenPos().X - 3, c->TextWidth(line)) << -height << " px";
    int sum = 0;
    for (char ch : line) sum += c->TextWidth(std::string(1, ch));
    EXPECT_EQ(c->TextWidth(line), sum) << -height << " px";
  }
}

}  // namespace
}  // namespace zuvovez
