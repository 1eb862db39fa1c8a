// Compares two images pixel by pixel. Usage:
//   zuvovez-imgdiff A.png B.png [X Y W H]
// compares the whole images (which must be the same size) or the rectangle
// given. Prints the number of differing pixels and the first of them; exits
// 0 when the images are identical, 1 when they differ, 2 on errors.
#include <cstdio>
#include <cstdlib>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"

using namespace zuvovez;

int main(int argc, char** argv) {
  if (argc != 3 && argc != 7) {
    std::fprintf(stderr, "usage: %s A.png B.png [X Y W H]\n", argv[0]);
    return 2;
  }
  try {
    TBitmap a, b;
    a.LoadFromFile(argv[1]);
    b.LoadFromFile(argv[2]);
    TRect r{0, 0, a.Width(), a.Height()};
    if (argc == 7) {
      r = Bounds(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    } else if (a.Width() != b.Width() || a.Height() != b.Height()) {
      std::printf("sizes differ: %dx%d and %dx%d\n", a.Width(), a.Height(), b.Width(), b.Height());
      return 1;
    }
    if (r.Left < 0 || r.Top < 0 || r.Right > a.Width() || r.Bottom > a.Height() || r.Right > b.Width() ||
        r.Bottom > b.Height() || IsRectEmpty(r)) {
      std::fprintf(stderr, "rectangle outside the images\n");
      return 2;
    }
    long differing = 0;
    int fx = -1, fy = -1;
    for (int y = r.Top; y < r.Bottom; ++y) {
      const TPixel* pa = a.ScanLine(y);
      const TPixel* pb = b.ScanLine(y);
      for (int x = r.Left; x < r.Right; ++x) {
        if ((pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF)) {
          if (differing++ == 0) {
            fx = x;
            fy = y;
          }
        }
      }
    }
    if (differing == 0) {
      std::printf("identical (%d x %d pixels)\n", r.Width(), r.Height());
      return 0;
    }
    std::printf("%ld pixels differ; first at (%d, %d): %06X vs %06X\n", differing, fx, fy,
                a.ScanLine(fy)[fx] & 0xFFFFFF, b.ScanLine(fy)[fx] & 0xFFFFFF);
    return 1;
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
