// zuvovez-contact-sheet OUT.png: renders every built-in resource, enlarged
// by an integer factor and labelled with its name and size, into one PNG.
// Cursors show their transparent pixels as a checkerboard, inverting pixels
// as the inverted checkerboard and the hot spot with a red frame.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Font.h"
#include "zuvovez/host/graphics/Resources.h"

using namespace zuvovez;

namespace {

// The image box, text and gaps are all in sheet pixels. Only the sheet's width is fixed; main
// works out its height from the layout.
constexpr int kSheetWidth = 1280;
constexpr int kMargin = 16;
constexpr int kGap = 16;
constexpr int kMaxScale = 8;
constexpr TColor kBackground = RGB(0xC8, 0xC8, 0xC8);
constexpr TColor kFrame = RGB(0x60, 0x60, 0x60);
constexpr TPixel kCheckLight = 0xFFFFFF;
constexpr TPixel kCheckDark = 0xB0B0B0;

// Large enough that a small glyph is plainly visible, small enough that a
// long strip still fits on the sheet.
int ScaleFor(const TResourceImage& r) {
  // Aims at about 128 pixels of height, so a 9 pixel high image gets 14, clamped to 8, and a 32
  // pixel high one gets 4. The max calls keep a zero size from dividing by zero.
  int scale = std::clamp(128 / std::max(r.Height, 1), 2, kMaxScale);
  // The usable width is 1280 - 32 - 2 = 1246, the 2 being the frame. A 700 pixel wide strip fits
  // once, so fit overrides the lower clamp of 2. For a wider image fit is 0, and the result is
  // still 1 because PaintImage divides by it.
  const int fit = (kSheetWidth - 2 * kMargin - 2) / std::max(r.Width, 1);
  return std::max(1, std::min(scale, fit));
}

// res is borrowed from the resource table, which must outlive the cells.
struct TCell {
  const TResourceImage* res;
  int scale, x, y, w, h;  // the image box, frame excluded
};

// "18 x 9  x8", with the hot spot for cursors.
std::string InfoLine(const TCell& c) {
  const TResourceImage& r = *c.res;
  std::string info =
      std::to_string(r.Width) + " x " + std::to_string(r.Height) + "  x" + std::to_string(c.scale);
  if (r.Kind == TResourceKind::Cursor)
    info += "  hot " + std::to_string(r.HotX) + "," + std::to_string(r.HotY);
  return info;
}

// Walks the enlarged pixels and divides back by the scale to find the source pixel, so edges stay
// hard. Anything outside the sheet is skipped, which covers an image too wide even at scale 1.
void PaintImage(TBitmap& sheet, const TCell& c) {
  const TResourceImage& r = *c.res;
  // Squares are half an enlarged pixel wide, but at least 2: scale 8 gives 4, scale 2 gives 2.
  const int check = std::max(2, c.scale / 2);
  for (int sy = 0; sy < r.Height * c.scale; ++sy) {
    const int py = c.y + sy;
    if (py < 0 || py >= sheet.Height()) continue;
    TPixel* row = sheet.ScanLine(py);
    for (int sx = 0; sx < r.Width * c.scale; ++sx) {
      const int px = c.x + sx;
      if (px < 0 || px >= sheet.Width()) continue;
      // Pixels is row by row: at scale 8 and width 18, sx 20 and sy 9 read index 1 * 18 + 2 = 20.
      const TColor v = r.Pixels[(sy / c.scale) * r.Width + sx / c.scale];
      const TPixel checker = ((sx / check + sy / check) & 1) ? kCheckDark : kCheckLight;
      if (r.Kind == TResourceKind::Cursor && v == kResTransparent) {
        row[px] = checker;
      } else if (r.Kind == TResourceKind::Cursor && v == kResInvert) {
        // The mask keeps the inverse within 24 bits: 0xB0B0B0 becomes 0x4F4F4F.
        row[px] = ~checker & 0xFFFFFF;
      } else {
        row[px] = ColorToPixel(v & 0xFFFFFF);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zuvovez-contact-sheet OUT.png\n");
    return 2;
  }
  try {
    // Text must be measured before the sheet's height is known, so a 1 x 1 bitmap lends its
    // canvas. Its font must match the one set on the sheet below, or labels outgrow their cells.
    TBitmap measure(1, 1);
    TCanvas* mc = measure.Canvas();
    mc->Font()->SetName("DejaVu Sans");
    mc->Font()->SetSize(9);
    const int lineHeight = mc->TextHeight("Ag");
    const int titleHeight = lineHeight + kGap;

    // Flow the cells into rows.
    std::vector<TCell> cells;
    int x = kMargin, y = kMargin + titleHeight, rowHeight = 0;
    for (const TResourceImage& r : BuiltinResources()) {
      TCell c{&r, ScaleFor(r), 0, 0, 0, 0};
      c.w = r.Width * c.scale;
      c.h = r.Height * c.scale;
      // InfoLine reads the scale, so the cell must have it by now.
      const int cellW = std::max({c.w + 2, mc->TextWidth(r.Name) + 4, mc->TextWidth(InfoLine(c)) + 4});
      const int cellH = c.h + 2 + 2 * lineHeight + 4;
      // The first test keeps a cell wider than the sheet from wrapping out of a row that is still
      // empty.
      if (x > kMargin && x + cellW > kSheetWidth - kMargin) {
        x = kMargin;
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      c.x = x + 1;
      c.y = y + 1;
      cells.push_back(c);
      x += cellW + kGap;
      rowHeight = std::max(rowHeight, cellH);
    }
    // y is still the top of the last row, so that row's height is added here.
    const int sheetHeight = y + rowHeight + kMargin;

    TBitmap sheet(kSheetWidth, sheetHeight);
    TCanvas* cv = sheet.Canvas();
    cv->Brush()->SetColor(kBackground);
    cv->FillRect(TRect(0, 0, kSheetWidth, sheetHeight));
    cv->Font()->SetName("DejaVu Sans");
    cv->Font()->SetSize(9);
    cv->Font()->SetColor(clBlack);
    cv->Brush()->SetStyle(bsClear);
    cv->TextOut(kMargin, kMargin,
                "Zuvovez built-in resources: " + std::to_string(BuiltinResources().size()) + " images");
    for (const TCell& c : cells) {
      const TResourceImage& r = *c.res;
      PaintImage(sheet, c);
      // FrameRect draws with the brush, while the labels need it clear so as not to fill their
      // background; each cell therefore switches it both ways.
      cv->Brush()->SetStyle(bsSolid);
      cv->Brush()->SetColor(kFrame);
      cv->FrameRect(TRect(c.x - 1, c.y - 1, c.x + c.w + 1, c.y + c.h + 1));
      if (r.Kind == TResourceKind::Cursor) {
        cv->Brush()->SetColor(clRed);
        // The frame lies one pixel outside the enlarged hot pixel: at scale 8, hot spot 3 spans
        // offsets 23 to 33.
        cv->FrameRect(TRect(c.x + r.HotX * c.scale - 1, c.y + r.HotY * c.scale - 1,
                            c.x + (r.HotX + 1) * c.scale + 1, c.y + (r.HotY + 1) * c.scale + 1));
      }
      cv->Brush()->SetStyle(bsClear);
      cv->TextOut(c.x - 1, c.y + c.h + 3, r.Name);
      cv->TextOut(c.x - 1, c.y + c.h + 3 + lineHeight, InfoLine(c));
    }
    sheet.SaveToFile(argv[1]);
  } catch (const Exception& e) {
    std::fprintf(stderr, "zuvovez-contact-sheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
