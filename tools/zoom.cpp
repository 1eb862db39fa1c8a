// Enlarges an image (or a rectangle of it) by an integer factor with
// nearest-neighbour sampling, for looking at pixels closely. Usage:
//   zuvovez-zoom IN.png OUT.png FACTOR [X Y W H]
#include <cstdio>
#include <cstdlib>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

using namespace zuvovez;

int main(int argc, char** argv) {
  if (argc != 4 && argc != 8) {
    std::fprintf(stderr, "usage: %s IN.png OUT.png FACTOR [X Y W H]\n", argv[0]);
    return 2;
  }
  try {
    TBitmap in;
    in.LoadFromFile(argv[1]);
    int factor = std::atoi(argv[3]);
    TRect src{0, 0, in.Width(), in.Height()};
    if (argc == 8)
      src = Bounds(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    IntersectRect(src, src, TRect{0, 0, in.Width(), in.Height()});
    if (factor < 1 || factor > 64 || IsRectEmpty(src)) {
      std::fprintf(stderr, "bad factor or rectangle\n");
      return 2;
    }
    TBitmap out(src.Width() * factor, src.Height() * factor);
    out.Canvas()->CopyRect(TRect{0, 0, out.Width(), out.Height()}, in.Canvas(), src);
    out.SaveToFile(argv[2]);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
