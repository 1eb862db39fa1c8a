# Writes OUT, a C++ source defining zuvovez::GalleryFormText() that returns
# the text of IN.
file(READ ${IN} text)
string(FIND "${text}" ")zfm\"" bad)
if(NOT bad EQUAL -1)
  message(FATAL_ERROR "${IN} contains the raw-string delimiter")
endif()
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include \"tools/gallery/GalleryForm.h\"\n\nnamespace zuvovez {\n\nconst char* GalleryFormText() {\n  return R\"zfm(${text})zfm\";\n}\n\n}  // namespace zuvovez\n")
