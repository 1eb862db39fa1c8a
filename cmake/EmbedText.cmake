# Writes OUT, a C++ source defining zuvovez::GalleryPageTexts(): the file
# name and text of each form file in IN (a list), in the order given.
set(entries "")
foreach(f IN LISTS IN)
  file(READ ${f} text)
  string(FIND "${text}" ")zfm\"" bad)
  if(NOT bad EQUAL -1)
    message(FATAL_ERROR "${f} contains the raw-string delimiter")
  endif()
  get_filename_component(name ${f} NAME)
  string(APPEND entries "      {\"${name}\", R\"zfm(${text})zfm\"},\n")
endforeach()
file(WRITE ${OUT} "// Generated from tools/gallery/pages; do not edit.\n#include \"tools/gallery/GalleryPages.h\"\n\nnamespace zuvovez {\n\nstd::span<const TGalleryPageText> GalleryPageTexts() {\n  static const TGalleryPageText pages[] = {\n${entries}  };\n  return pages;\n}\n\n}  // namespace zuvovez\n")
