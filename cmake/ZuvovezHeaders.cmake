# The public headers: every header of the library's folders except the
# implementation's own (the rasteriser, the font back ends, the image codecs,
# the form lexer, the timer queue) and the SDL backend's, whose SDL flags the
# package does not carry. The generated Version.h and the all-in-one
# Zuvovez.h join them in the build tree's include folder.
set(ZY_PRIVATE_HEADERS
  host/graphics/BmpCodec.h
  host/graphics/PngCodec.h
  host/graphics/raster/Paint.h
  host/graphics/raster/Raster.h
  host/streaming/FormLexer.h
  host/controls/TimerQueue.h
  host/text/BuiltinFace.h
  host/text/FreeTypeFace.h
  host/text/TextRenderer.h)
set(ZY_PRIVATE_HEADER_FOLDERS host/sdl)

set(ZY_PUBLIC_HEADERS "")
foreach(d IN LISTS ZY_HEADER_FOLDERS)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${d}/*.h)
  list(APPEND ZY_PUBLIC_HEADERS ${found})
endforeach()
list(REMOVE_ITEM ZY_PUBLIC_HEADERS ${ZY_PRIVATE_HEADERS})
foreach(d IN LISTS ZY_PRIVATE_HEADER_FOLDERS)
  list(FILTER ZY_PUBLIC_HEADERS EXCLUDE REGEX "^${d}/")
endforeach()
list(SORT ZY_PUBLIC_HEADERS)

configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.h.in ${ZY_INCLUDE_DIR}/zuvovez/Version.h @ONLY)

set(umbrella "// Every public header of the Zuvovez library. Generated at configure time.\n#pragma once\n\n#include \"zuvovez/Version.h\"\n")
foreach(h IN LISTS ZY_PUBLIC_HEADERS)
  string(APPEND umbrella "#include \"zuvovez/${h}\"\n")
endforeach()
# Written only when it changes, so that a new configure run rebuilds nothing.
file(CONFIGURE OUTPUT ${ZY_INCLUDE_DIR}/zuvovez/Zuvovez.h CONTENT "${umbrella}")
