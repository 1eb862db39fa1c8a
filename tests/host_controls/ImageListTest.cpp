#include <gtest/gtest.h>

#include "zuvovez/host/controls/Icon.h"
#include "zuvovez/host/controls/ImageList.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {
namespace {

// A strip of three 4 x 3 glyphs on a fuchsia ground: glyph k has a
// coloured 2 x 2 block at (1, 0) and, in glyph 1, one white pixel.
constexpr TColor kGlyph[3] = {clRed, clLime, clBlue};

void MakeStrip(TBitmap& strip) {
  strip.SetSize(12, 3);
  TCanvas* c = strip.Canvas();
  c->Brush()->SetColor(clFuchsia);
  c->FillRect(Rect(0, 0, 12, 3));
  for (int k = 0; k < 3; ++k) {
    c->Brush()->SetColor(kGlyph[k]);
    c->FillRect(Rect(4 * k + 1, 0, 4 * k + 3, 2));
  }
  c->SetPixel(4 + 3, 2, clWhite);
}

void Ground(TBitmap& b, int w, int h, TColor color) {
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(color);
  b.Canvas()->FillRect(Rect(0, 0, w, h));
}

class ImageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.SetWidth(4);
    list.SetHeight(3);
    MakeStrip(strip);
  }
  TImageList list{nullptr};
  TBitmap strip;
};

TEST_F(ImageListTest, AddMaskedCutsAStripIntoImagesWithMasks) {
  EXPECT_EQ(list.AddMasked(&strip, clFuchsia), 0);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.AddMasked(&strip, clDefault), 3);  // the bottom-left pixel's colour: fuchsia too
  EXPECT_EQ(list.Count(), 6);
  for (int k : {0, 4}) {
    const TBitmap& m = list.Mask(k);
    EXPECT_EQ(m.GetPixelColor(0, 0), clWhite) << k;
    EXPECT_EQ(m.GetPixelColor(1, 0), clBlack) << k;
    EXPECT_EQ(m.GetPixelColor(2, 1), clBlack) << k;
    EXPECT_EQ(m.GetPixelColor(3, 2), k == 4 ? clBlack : clWhite) << k;
    EXPECT_EQ(list.Image(k).GetPixelColor(1, 1), kGlyph[k % 3]);
  }
  TBitmap narrow(3, 3);
  EXPECT_EQ(list.AddMasked(&narrow, clNone), -1);  // narrower than one image
  EXPECT_EQ(list.Add(nullptr, nullptr), -1);
  list.SetWidth(8);  // a new size empties the list
  EXPECT_EQ(list.Count(), 0);
  list.SetWidth(0);  // ignored
  EXPECT_EQ(list.Width(), 8);
}

TEST_F(ImageListTest, DrawLeavesMaskedPixelsOutAndIsClipped) {
  list.AddMasked(&strip, clFuchsia);
  list.SetDrawingStyle(dsTransparent);
  TBitmap dest;
  Ground(dest, 6, 5, clYellow);
  list.Draw(dest.Canvas(), 2, 1, 2);
  EXPECT_EQ(dest.GetPixelColor(2, 1), clYellow);
  EXPECT_EQ(dest.GetPixelColor(3, 1), clBlue);
  EXPECT_EQ(dest.GetPixelColor(4, 2), clBlue);
  EXPECT_EQ(dest.GetPixelColor(5, 3), clYellow);
  // Off the edges and with bad indexes nothing breaks.
  list.Draw(dest.Canvas(), -2, -1, 0);
  EXPECT_EQ(dest.GetPixelColor(0, 0), clRed);
  list.Draw(dest.Canvas(), 5, 4, 0);
  list.Draw(dest.Canvas(), 0, 0, 3);
  list.Draw(dest.Canvas(), 0, 0, -1);
  list.Draw(nullptr, 0, 0, 0);
  EXPECT_EQ(dest.GetPixelColor(1, 1), clYellow);
}

TEST_F(ImageListTest, DrawingStyles) {
  list.AddMasked(&strip, clFuchsia);
  TBitmap dest;
  Ground(dest, 4, 3, clYellow);
  list.SetBkColor(clNavy);  // dsNormal with a background colour fills the masked part
  list.Draw(dest.Canvas(), 0, 0, 0);
  EXPECT_EQ(dest.GetPixelColor(0, 0), clNavy);
  EXPECT_EQ(dest.GetPixelColor(1, 0), clRed);
  list.SetDrawingStyle(dsSelected);
  list.SetBlendColor(clBlack);
  Ground(dest, 4, 3, clYellow);
  list.Draw(dest.Canvas(), 0, 0, 0);
  EXPECT_EQ(dest.GetPixelColor(1, 0), RGB(128, 0, 0));  // red half-way to black
  EXPECT_EQ(dest.GetPixelColor(0, 0), clYellow);
}

TEST_F(ImageListTest, DisabledDrawsTheDarkShapeEmbossed) {
  list.AddMasked(&strip, clFuchsia);
  TBitmap dest;
  Ground(dest, 6, 5, clYellow);
  list.Draw(dest.Canvas(), 1, 1, 1, false);
  const TColor hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
  // The 2 x 2 block at (2..3, 1..2) in shadow, its highlight copy one pixel
  // down and right shows only where the shadow does not cover it.
  EXPECT_EQ(dest.GetPixelColor(2, 1), sh);
  EXPECT_EQ(dest.GetPixelColor(3, 2), sh);
  EXPECT_EQ(dest.GetPixelColor(4, 3), hi);
  EXPECT_EQ(dest.GetPixelColor(4, 2), hi);
  EXPECT_EQ(dest.GetPixelColor(3, 3), hi);
  EXPECT_EQ(dest.GetPixelColor(1, 1), clYellow);
  EXPECT_EQ(dest.GetPixelColor(5, 4), clYellow);  // the white pixel is not part of the shape
  EXPECT_EQ(dest.GetPixelColor(4, 1), clYellow);
}

TEST_F(ImageListTest, GetBitmapDrawsOverTheBitmapsTopLeftAsTheSpinButtonExpects) {
  list.AddMasked(&strip, clFuchsia);
  list.SetDrawingStyle(dsTransparent);
  // The bitmap still holds the strip: cut to one image, glyph 0 over it,
  // then a one-bit mask with the transparent colour as background.
  TBitmap hit;
  hit.Assign(&strip);
  list.GetBitmap(0, &hit);
  ASSERT_EQ(hit.Width(), 4);
  ASSERT_EQ(hit.Height(), 3);
  EXPECT_EQ(hit.GetPixelColor(0, 0), clFuchsia);
  EXPECT_EQ(hit.GetPixelColor(1, 0), clRed);
  hit.Mask(hit.TransparentColor());
  EXPECT_EQ(hit.GetPixelColor(0, 0), clWhite);
  EXPECT_EQ(hit.GetPixelColor(2, 1), clBlack);
  EXPECT_THROW(list.GetBitmap(7, &hit), EListError);
  EXPECT_THROW(list.Delete(3), EListError);
  list.Delete(0);
  EXPECT_EQ(list.Image(0).GetPixelColor(1, 0), clLime);
}

TEST_F(ImageListTest, GetIconAndIconDrawing) {
  // Every frame opaque, as the tray icon adds its strip with an absent colour.
  list.AddMasked(&strip, TColor(0x00B8CCB5));
  TIcon icon;
  const auto before = icon.Handle();
  list.GetIcon(1, &icon);
  EXPECT_EQ(before, 0u);
  EXPECT_NE(icon.Handle(), 0u);
  EXPECT_EQ(icon.Width(), 4);
  EXPECT_EQ(icon.Image()->GetPixelColor(1, 0), clLime);
  TBitmap dest;
  Ground(dest, 4, 3, clYellow);
  icon.Draw(dest.Canvas(), 0, 0);
  EXPECT_EQ(dest.GetPixelColor(0, 0), clFuchsia);  // opaque: the ground is covered
  const auto first = icon.Handle();
  list.GetIcon(2, &icon);
  EXPECT_NE(icon.Handle(), first);
  EXPECT_THROW(list.GetIcon(3, &icon), EListError);

  // An icon from a transparent bitmap, and back into an image list.
  TBitmap glyph;
  Ground(glyph, 4, 3, clFuchsia);
  glyph.Canvas()->SetPixel(1, 1, clRed);
  glyph.SetTransparent(true);
  TIcon fromBitmap;
  fromBitmap.Assign(&glyph);
  Ground(dest, 4, 3, clYellow);
  fromBitmap.Draw(dest.Canvas(), 0, 0);
  EXPECT_EQ(dest.GetPixelColor(0, 0), clYellow);
  EXPECT_EQ(dest.GetPixelColor(1, 1), clRed);
  EXPECT_EQ(list.AddIcon(&fromBitmap), 3);
  EXPECT_EQ(list.Mask(3).GetPixelColor(0, 0), clWhite);
  TIcon copy;
  copy.Assign(&fromBitmap);
  EXPECT_EQ(copy.MaskBitmap()->GetPixelColor(1, 1), clBlack);
  TBitmap back;
  back.Assign(&copy);
  EXPECT_EQ(back.GetPixelColor(1, 1), clRed);
  TBitmap wrongMask(2, 2);
  EXPECT_THROW(copy.SetImage(glyph, &wrongMask), EInvalidGraphic);
}

}  // namespace
}  // namespace zuvovez
