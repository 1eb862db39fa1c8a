// TSurface: a block of pixels that a canvas draws on and a window system
// presents, without the canvas that draws.
#pragma once

#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

// A row-major block of TPixel rows; the memory belongs to whoever made it.
struct TSurface {
  TPixel* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;  // in pixels
};

}  // namespace zuvovez
