# Installs headers, the library, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS zuvovez EXPORT ZuvovezTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Only the public headers (cmake/ZuvovezHeaders.cmake), each at its
# installed name zuvovez/<folder>/<file>.h.
foreach(h IN LISTS ZY_PUBLIC_HEADERS)
  get_filename_component(dir ${h} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${h} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zuvovez/${dir})
endforeach()
install(FILES ${ZY_INCLUDE_DIR}/zuvovez/Version.h ${ZY_INCLUDE_DIR}/zuvovez/Zuvovez.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zuvovez)
install(EXPORT ZuvovezTargets NAMESPACE Zuvovez:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Zuvovez)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZuvovezConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZuvovezConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Zuvovez)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZuvovezConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZuvovezConfig.cmake ${PROJECT_BINARY_DIR}/ZuvovezConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Zuvovez)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zuvovez.pc.in ${PROJECT_BINARY_DIR}/zuvovez.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zuvovez.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
