// The library's built-in images (bitmap strips and cursors), compiled into
// the library from the text images under resources/ and found by name
// without regard to case.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

enum class TResourceKind { Bitmap, Cursor };

// Pixel values of cursor images that are not colours.
constexpr TColor kResTransparent = clNone;  // the screen shows through
constexpr TColor kResInvert = 0x1FFFFFFE;   // the screen is inverted

struct TResourceImage {
  const char* Name;  // as written in the resource file, e.g. "NUM13x24"
  TResourceKind Kind;
  int Width;
  int Height;
  const TColor* Pixels;  // Width * Height plain RGB colours (or the two values above), row by row
  int HotX;              // cursors only
  int HotY;
};

// All built-in images, in name order. Defined by the generated resource
// table of the resources module.
std::span<const TResourceImage> BuiltinResources();

// The image of that name (case-insensitive), or nullptr.
const TResourceImage* FindResource(std::string_view name);

}  // namespace zuvovez
