# Installs headers, the library, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS zuvovez EXPORT ZuvovezTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(dir IN LISTS ZY_HEADER_FOLDERS)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zuvovez/${dir}
          FILES_MATCHING PATTERN "*.h")
endforeach()
install(EXPORT ZuvovezTargets NAMESPACE Zuvovez:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Zuvovez)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZuvovezConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZuvovezConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Zuvovez)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZuvovezConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZuvovezConfig.cmake ${PROJECT_BINARY_DIR}/ZuvovezConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Zuvovez)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zuvovez.pc.in ${PROJECT_BINARY_DIR}/zuvovez.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zuvovez.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
