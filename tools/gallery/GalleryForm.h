// The gallery's form file, compiled into the program from
// tools/gallery/Gallery.zfm.
#pragma once

namespace zuvovez {

const char* GalleryFormText();

}  // namespace zuvovez
