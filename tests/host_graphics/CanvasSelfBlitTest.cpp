// Blits whose source is the destination's own surface: stretched, mirrored,
// clipped and keyed copies within one bitmap must see the pixels as they
// were before the blit, exactly as a blit from a separate snapshot does.
#include <gtest/gtest.h>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {
namespace {

// A bitmap whose every pixel differs from its neighbours.
void Paint(TBitmap& b) {
  b.SetSize(23, 17);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.Canvas()->SetPixel(x, y, RGB(x * 11, y * 15, (x * y) & 0xFF));
}

bool SamePixels(TBitmap& a, TBitmap& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Canvas()->Pixel(x, y) != b.Canvas()->Pixel(x, y)) return false;
  return true;
}

struct SelfCase {
  TRect Dest, Src;
  TCopyMode Rop;
};

TEST(CanvasSelfBlitTest, CopyWithinOneBitmapMatchesCopyFromASnapshot) {
  const SelfCase cases[] = {
      {Rect(3, 2, 13, 9), Rect(5, 4, 15, 11), SRCCOPY},      // plain, overlapping
      {Rect(0, 0, 20, 14), Rect(2, 1, 12, 8), SRCCOPY},      // doubled
      {Rect(4, 3, 10, 7), Rect(1, 1, 19, 15), SRCCOPY},      // shrunk
      {Rect(15, 12, 5, 2), Rect(3, 3, 13, 13), SRCCOPY},     // mirrored both ways
      {Rect(-4, -3, 16, 12), Rect(-2, 6, 18, 22), SRCCOPY},  // partly outside both
      {Rect(2, 2, 21, 15), Rect(20, 1, 3, 16), SRCINVERT},   // mirrored source, raster operation
      {Rect(6, 0, 9, 17), Rect(0, 16, 23, 0), SRCAND},       // narrow, flipped
  };
  for (const SelfCase& c : cases) {
    TBitmap self, expected, snapshot;
    Paint(self);
    Paint(expected);
    Paint(snapshot);
    self.Canvas()->SetCopyMode(c.Rop);
    self.Canvas()->CopyRect(c.Dest, self.Canvas(), c.Src);
    expected.Canvas()->SetCopyMode(c.Rop);
    expected.Canvas()->CopyRect(c.Dest, snapshot.Canvas(), c.Src);
    EXPECT_TRUE(SamePixels(self, expected))
        << "dest " << c.Dest.Left << "," << c.Dest.Top << "," << c.Dest.Right << "," << c.Dest.Bottom
        << " src " << c.Src.Left << "," << c.Src.Top << "," << c.Src.Right << "," << c.Src.Bottom;
  }
}

TEST(CanvasSelfBlitTest, BrushCopyWithinOneBitmapMatchesASnapshot) {
  TBitmap self, expected, snapshot;
  Paint(self);
  Paint(expected);
  Paint(snapshot);
  const TColor key = self.Canvas()->Pixel(6, 5);
  for (TBitmap* b : {&self, &expected}) {
    b->Canvas()->Brush()->SetColor(clRed);
    b->Canvas()->Brush()->SetStyle(bsCross);
  }
  self.Canvas()->BrushCopy(Rect(2, 3, 20, 15), &self, Rect(4, 4, 13, 10), key);
  expected.Canvas()->BrushCopy(Rect(2, 3, 20, 15), &snapshot, Rect(4, 4, 13, 10), key);
  EXPECT_TRUE(SamePixels(self, expected));
}

}  // namespace
}  // namespace zuvovez
