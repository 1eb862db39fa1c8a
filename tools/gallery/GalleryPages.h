// The gallery's pages, compiled into the program from the form files in
// tools/gallery/pages, in file-name order.
#pragma once

#include <span>

namespace zuvovez {

struct TGalleryPageText {
  const char* FileName;  // for messages, e.g. "1-lamps.zfm"
  const char* Text;
};

std::span<const TGalleryPageText> GalleryPageTexts();

}  // namespace zuvovez
