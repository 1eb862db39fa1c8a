# The API reference: `ninja zuvovez-doc` runs Doxygen over the public
# headers' comments into <build>/doc/html. It is not part of the default
# build, and Doxygen is needed only for it.
find_package(Doxygen QUIET)
if(DOXYGEN_FOUND)
  set(DOXYGEN_PROJECT_NAME "Zuvovez")
  set(DOXYGEN_PROJECT_NUMBER ${PROJECT_VERSION})
  set(DOXYGEN_PROJECT_BRIEF "Visual components in the style of electronic instruments and audio front panels")
  set(DOXYGEN_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
  set(DOXYGEN_GENERATE_LATEX NO)
  # The headers' comments are plain // lines; a filter hands them to
  # Doxygen as documentation comments.
  set(DOXYGEN_FILTER_PATTERNS "*.h=${PROJECT_SOURCE_DIR}/cmake/doxygen-filter")
  set(DOXYGEN_JAVADOC_AUTOBRIEF YES)
  set(DOXYGEN_EXTRACT_ALL YES)
  set(DOXYGEN_EXTRACT_STATIC YES)
  set(DOXYGEN_HIDE_UNDOC_RELATIONS NO)
  set(DOXYGEN_WARN_IF_UNDOCUMENTED NO)
  set(DOXYGEN_QUIET YES)
  set(DOXYGEN_FULL_PATH_NAMES YES)
  set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR})
  set(DOXYGEN_STRIP_FROM_INC_PATH ${PROJECT_SOURCE_DIR})
  set(DOXYGEN_USE_MDFILE_AS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/guide.md)
  set(doc_inputs ${PROJECT_SOURCE_DIR}/docs/guide.md ${PROJECT_SOURCE_DIR}/docs/architecture.md)
  foreach(h IN LISTS ZY_PUBLIC_HEADERS)
    list(APPEND doc_inputs ${PROJECT_SOURCE_DIR}/${h})
  endforeach()
  doxygen_add_docs(zuvovez-doc ${doc_inputs} COMMENT "Generating the API reference into doc/html")
else()
  add_custom_target(zuvovez-doc
    COMMAND ${CMAKE_COMMAND} -E echo "zuvovez-doc: Doxygen was not found; install it (apt-get install doxygen) and configure again"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
