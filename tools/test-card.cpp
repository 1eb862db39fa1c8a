// zuvovez-test-card OUT.png: draws a canvas test card (pen styles and
// widths, raster modes, shapes, brush hatches and patterns, blit raster
// operations, transparency and text) and saves it as a PNG file.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

using namespace zuvovez;

namespace {

// Writes a section's caption. The clear brush keeps the text from painting a background box, and
// the brush is then left solid and the font black for the drawing that follows. The font's name
// and size are used as they stand.
void Label(TCanvas* c, int x, int y, const std::string& text) {
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(clBlack);
  c->TextOut(x, y, text);
  c->Brush()->SetStyle(bsSolid);
}

// Puts pen and brush back to a fixed state, so that a section can change them freely and the next
// one starts from black one-pixel lines and a solid white brush. The font isn't touched, which
// matters to TextSection.
void Reset(TCanvas* c) {
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
  c->Brush()->SetBitmap(nullptr);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
}

// A small source picture for the blits: a red disc with a blue bar on a
// black ground.
void MakeSource(TBitmap& b) {
  b.SetSize(40, 30);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(0, 0, 40, 30));
  // Without an outline the disc is pure red. The shapes stop short of row 29, so the bottom-left
  // pixel stays black; TransparencySection depends on that.
  c->Pen()->SetStyle(psClear);
  c->Brush()->SetColor(clRed);
  c->Ellipse(4, 2, 30, 28);
  c->Brush()->SetColor(clBlue);
  c->FillRect(Rect(20, 10, 38, 20));
}

void PenSection(TCanvas* c, int x0, int y0) {
  Label(c, x0, y0, "Pen styles and widths");
  const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psInsideFrame};
  int y = y0 + 20;
  for (TPenStyle s : styles) {
    c->Pen()->SetStyle(s);
    c->MoveTo(x0, y);
    c->LineTo(x0 + 140, y);
    y += 6;
  }
  c->Pen()->SetStyle(psSolid);
  for (int w = 1; w <= 6; ++w) {
    c->Pen()->SetWidth(w);
    // Odd widths are navy and even ones maroon, to tell neighbours apart. The slanted lines share
    // a left height and end 6 pixels lower each time; the zigzags move down by 7, one more than
    // the widest pen.
    c->Pen()->SetColor(w % 2 ? clNavy : clMaroon);
    c->MoveTo(x0 + 10, y + 6);
    c->LineTo(x0 + 60, y + 6 + 6 * w);
    const TPoint zig[] = {{x0 + 80, y + 4 + 7 * w}, {x0 + 100, y + 4 + 7 * w - 6}, {x0 + 120, y + 4 + 7 * w}};
    c->Polyline(zig);
  }
  Reset(c);
  // A fan of one-pixel lines shows the line rasterisation.
  for (int a = 0; a < 24; ++a) {
    // The 24 angles are 15 degrees apart. With a = 3 both offsets are 40 * 0.7071 = 28.28, rounded
    // to 28; y grows downwards, so that line points down and to the right.
    const double r = a * 3.14159265358979 / 12;
    c->MoveTo(x0 + 180, y0 + 60);
    c->LineTo(x0 + 180 + int(std::lround(40 * std::cos(r))), y0 + 60 + int(std::lround(40 * std::sin(r))));
  }
}

void ModeSection(TCanvas* c, int x0, int y0) {
  Label(c, x0, y0, "Pen modes pmBlack .. pmNotXor");
  // Lays the modes out in two rows of eight, 30 pixels apart: m = 9 lands in column 1, row 1. The
  // cast below relies on the TPenMode values running from 0 to 15.
  for (int m = 0; m < 16; ++m) {
    const int x = x0 + (m % 8) * 30, y = y0 + 20 + (m / 8) * 30;
    c->Brush()->SetColor(clYellow);
    c->FillRect(Rect(x, y, x + 26, y + 13));
    c->Brush()->SetColor(clTeal);
    c->FillRect(Rect(x, y + 13, x + 26, y + 26));
    c->Pen()->SetMode(static_cast<TPenMode>(m));
    c->Pen()->SetColor(clFuchsia);
    c->Pen()->SetWidth(5);
    // The diagonal crosses from the yellow half into the teal one, so each mode is seen against
    // two destination colours.
    c->MoveTo(x + 4, y + 4);
    c->LineTo(x + 22, y + 22);
    c->Pen()->SetMode(pmCopy);
  }
  Reset(c);
}

void ShapeSection(TCanvas* c, int x0, int y0) {
  Label(c, x0, y0, "Shapes");
  const int y = y0 + 20;
  c->Brush()->SetColor(clLime);
  c->Rectangle(x0, y, x0 + 40, y + 30);
  c->Brush()->SetColor(clAqua);
  c->RoundRect(x0 + 50, y, x0 + 100, y + 30, 16, 12);
  c->Brush()->SetColor(clYellow);
  c->Pen()->SetWidth(3);
  c->Ellipse(x0 + 110, y, x0 + 160, y + 30);
  c->Pen()->SetWidth(1);
  std::vector<TPoint> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between radius 16 (tips) and 7 (notches). Subtracting
    // a quarter turn puts the first tip on top: i = 0 gives offset (0, -16), i = 1 gives (4, -6).
    const double a = i * 3.14159265358979 / 5 - 3.14159265358979 / 2, r = i % 2 ? 7 : 16;
    star.push_back(
        {x0 + 190 + int(std::lround(r * std::cos(a))), y + 16 + int(std::lround(r * std::sin(a)))});
  }
  c->Brush()->SetColor(clRed);
  c->Polygon(star);
  const int y2 = y + 40;
  c->Arc(x0, y2, x0 + 40, y2 + 30, x0 + 40, y2, x0, y2);
  c->Brush()->SetColor(clSkyBlue);
  c->Pie(x0 + 50, y2, x0 + 90, y2 + 30, x0 + 90, y2 + 15, x0 + 70, y2);
  c->Brush()->SetColor(clMoneyGreen);
  c->Chord(x0 + 100, y2, x0 + 140, y2 + 30, x0 + 140, y2 + 30, x0 + 100, y2);
  // This ellipse shows a fill without an outline; the rectangle after it shows the reverse, a
  // dotted outline without a fill.
  c->Pen()->SetStyle(psClear);
  c->Brush()->SetColor(clPurple);
  c->Ellipse(x0 + 150, y2, x0 + 180, y2 + 30);
  c->Pen()->SetStyle(psDot);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(x0 + 188, y2, x0 + 228, y2 + 30);
  Reset(c);
}

void BrushSection(TCanvas* c, int x0, int y0, TBitmap& pattern) {
  Label(c, x0, y0, "Hatches and an 8 x 8 pattern");
  const TBrushStyle hatches[] = {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};
  for (int i = 0; i < 6; ++i) {
    const int x = x0 + i * 34;
    c->Brush()->SetColor(clBlue);
    c->Brush()->SetStyle(hatches[i]);
    c->FillRect(Rect(x, y0 + 20, x + 30, y0 + 50));
  }
  // The pattern cell starts right after the six hatches, 6 * 34 = 204. The SetBitmap(nullptr) in
  // Reset takes the pattern off the brush again.
  c->Brush()->SetBitmap(&pattern);
  c->FillRect(Rect(x0 + 204, y0 + 20, x0 + 240, y0 + 50));
  Reset(c);
}

void RopSection(TCanvas* c, int x0, int y0, TBitmap& source) {
  Label(c, x0, y0, "Raster operations");
  const TCopyMode rops[] = {SRCCOPY,    SRCPAINT,    SRCAND,    SRCINVERT,  SRCERASE,
                            NOTSRCCOPY, NOTSRCERASE, MERGECOPY, MERGEPAINT, PATCOPY,
                            PATPAINT,   PATINVERT,   DSTINVERT, BLACKNESS,  WHITENESS};
  // The bound must match the length of rops. Eight cells fit in a row, so i = 8 (MERGEPAINT)
  // starts the second. The destination is repainted for each cell because many of these operations
  // combine with what is already there.
  for (int i = 0; i < 15; ++i) {
    const int x = x0 + (i % 8) * 46, y = y0 + 20 + (i / 8) * 36;
    // Destination: green and silver halves.
    c->Brush()->SetColor(clGreen);
    c->FillRect(Rect(x, y, x + 20, y + 30));
    c->Brush()->SetColor(clSilver);
    c->FillRect(Rect(x + 20, y, x + 40, y + 30));
    c->Brush()->SetColor(clYellow);  // the pattern
    BitBlt(c, x, y, 40, 30, source.Canvas(), 0, 0, rops[i]);
  }
  Reset(c);
}

void TransparencySection(TCanvas* c, int x0, int y0, TBitmap& source) {
  Label(c, x0, y0, "Transparent Draw, BrushCopy, StretchDraw");
  const int y = y0 + 20;
  for (int x = x0; x < x0 + 240; x += 10) {
    // Stripes 10 pixels wide make transparent areas visible. The colour depends on the absolute x:
    // 280 / 10 = 28 is even, so the first is white.
    c->Brush()->SetColor((x / 10) % 2 ? clSilver : clWhite);
    c->FillRect(Rect(x, y, x + 10, y + 40));
  }
  source.SetTransparent(true);  // automatic: black, the bottom-left pixel
  c->Draw(x0 + 4, y + 5, &source);
  // Switched off again because StretchDraw below and RopSection later use the same bitmap and are
  // meant to show its black ground too.
  source.SetTransparent(false);
  c->Brush()->SetColor(clYellow);
  c->BrushCopy(Bounds(x0 + 50, y + 5, 40, 30), &source, Rect(0, 0, 40, 30), clBlack);
  // The same copy again with a clear brush, for comparison with the yellow one.
  c->Brush()->SetStyle(bsClear);
  c->BrushCopy(Bounds(x0 + 96, y + 5, 40, 30), &source, Rect(0, 0, 40, 30), clBlack);
  c->Brush()->SetStyle(bsSolid);
  c->StretchDraw(Bounds(x0 + 142, y, 96, 40), &source);
  Reset(c);
}

// Must stay the last labelled section: it leaves the font at Arial, size 10, which Reset doesn't
// undo, so a later Label would be written in it.
void TextSection(TCanvas* c, int x0, int y0) {
  Label(c, x0, y0, "Text");
  const char* faces[] = {"MS Sans Serif", "Arial", "Times New Roman", "Courier New"};
  int y = y0 + 18;
  for (const char* face : faces) {
    c->Font()->SetName(face);
    c->Font()->SetSize(10);
    c->Font()->SetColor(clNavy);
    c->Brush()->SetColor(clCream);
    c->TextOut(x0, y, std::string(face) + ": The quick brown fox 0123456789");
    // The step comes from the measured height of the current face, as the faces may differ in
    // height at the same size.
    y += c->TextHeight("Wg") + 2;
  }
  c->Font()->SetName("Arial");
  c->Font()->SetStyle({fsBold, fsItalic, fsUnderline});
  c->Font()->SetColor(clMaroon);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(x0, y, "Bold italic underlined, clear brush");
  c->Font()->SetStyle({});
  Reset(c);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zuvovez-test-card OUT.png\n");
    return 2;
  }
  try {
    TBitmap card(640, 520);
    TCanvas* c = card.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 640, 520));
    TBitmap source, pattern;
    MakeSource(source);
    pattern.SetSize(8, 8);
    for (int y = 0; y < 8; ++y) {
      // Gives diagonal stripes two pixels wide: x + y of 0 and 1 is red, 2 and 3 yellow. The
      // period of 4 divides 8, so the tiles join without a seam.
      for (int x = 0; x < 8; ++x) pattern.Canvas()->SetPixel(x, y, (x + y) % 4 < 2 ? clRed : clYellow);
    }
    PenSection(c, 10, 8);
    ModeSection(c, 280, 8);
    ShapeSection(c, 10, 150);
    BrushSection(c, 280, 150, pattern);
    TransparencySection(c, 280, 215, source);
    RopSection(c, 10, 290, source);
    TextSection(c, 10, 385);
    c->Pen()->SetColor(clGray);
    // The frame is drawn over the finished card, so its brush must be clear or the rectangle would
    // fill over everything.
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(0, 0, 640, 520);
    card.SaveToFile(argv[1]);
  } catch (const Exception& e) {
    std::fprintf(stderr, "zuvovez-test-card: %s\n", e.what());
    return 1;
  }
  return 0;
}
