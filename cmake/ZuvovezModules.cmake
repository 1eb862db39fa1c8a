# A module is one folder group of the library compiled as an OBJECT library.
# Tests of a module link only that module and the modules it depends on, so a
# half-built component never breaks the host framework's tests.
set_property(GLOBAL PROPERTY ZY_MODULES "")

# The library's headers are included by their installed names,
# <zuvovez/leds/ZyLed.h>, in its own sources as well as in users' code. In the
# build tree, include/zuvovez/<folder> links to the source folder, so that the
# source tree needs no extra level and nothing else in it is on the path.
set(ZY_HEADER_FOLDERS host foundation leds displays instruments inputs decoration design)
set(ZY_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${ZY_INCLUDE_DIR}/zuvovez)
foreach(d IN LISTS ZY_HEADER_FOLDERS)
  if(NOT EXISTS ${ZY_INCLUDE_DIR}/zuvovez/${d})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${d} ${ZY_INCLUDE_DIR}/zuvovez/${d} SYMBOLIC)
  endif()
endforeach()

# zy_module(NAME <name> DIRS <dir>... [DEPS <module>...] [LIBS <target>...] [SOURCES <file>...])
function(zy_module)
  cmake_parse_arguments(M "" "NAME" "DIRS;DEPS;LIBS;SOURCES" ${ARGN})
  set(srcs ${M_SOURCES})
  foreach(d IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${d}/*.cpp ${PROJECT_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs INCLUDE REGEX ".*")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # A module without sources yet still exists so that dependants can name it.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/zy_${M_NAME}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// Placeholder translation unit of an empty module.\n")
    endif()
    list(APPEND srcs ${stub})
  endif()
  add_library(zy_${M_NAME} OBJECT ${srcs})
  target_include_directories(zy_${M_NAME} PUBLIC
    $<BUILD_INTERFACE:${ZY_INCLUDE_DIR}>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>)
  foreach(dep IN LISTS M_DEPS)
    target_link_libraries(zy_${M_NAME} PUBLIC $<BUILD_INTERFACE:zy_${dep}>)
  endforeach()
  if(M_LIBS)
    target_link_libraries(zy_${M_NAME} PUBLIC ${M_LIBS})
  endif()
  set_property(GLOBAL PROPERTY ZY_DEPS_${M_NAME} ${M_DEPS})
  set_property(GLOBAL PROPERTY ZY_LIBS_${M_NAME} ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY ZY_MODULES ${M_NAME})
  set_property(GLOBAL PROPERTY ZY_DIRS_${M_NAME} ${M_DIRS})
endfunction()

# The transitive closure of a module's dependencies, the module included.
function(zy_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue m)
    if(NOT m IN_LIST result)
      list(APPEND result ${m})
      get_property(deps GLOBAL PROPERTY ZY_DEPS_${m})
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links the objects of the given modules and everything they need into target.
function(zy_link_modules target)
  zy_closure(mods ${ARGN})
  foreach(m IN LISTS mods)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:zy_${m}>)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:zy_${m},INTERFACE_INCLUDE_DIRECTORIES>)
    get_property(libs GLOBAL PROPERTY ZY_LIBS_${m})
    if(libs)
      target_link_libraries(${target} PRIVATE ${libs})
    endif()
  endforeach()
endfunction()

# The installable library: every module's objects in one archive.
function(zy_library name)
  get_property(mods GLOBAL PROPERTY ZY_MODULES)
  # A shared library, so that the display backends' self-registration is
  # always linked in.
  add_library(${name} SHARED)
  add_library(Zuvovez::${name} ALIAS ${name})
  # Users' code includes headers that need C++20, so the standard travels
  # with the target. Before 1.0 a minor version may break the binary
  # interface, so the SONAME carries major and minor (libzuvovez.so.0.1).
  target_compile_features(${name} PUBLIC cxx_std_20)
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  set(all_libs "")
  foreach(m IN LISTS mods)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:zy_${m}>)
    get_property(libs GLOBAL PROPERTY ZY_LIBS_${m})
    list(APPEND all_libs ${libs})
  endforeach()
  list(REMOVE_DUPLICATES all_libs)
  target_link_libraries(${name} PRIVATE ${all_libs})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${ZY_INCLUDE_DIR}>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endfunction()

# zy_test(NAME <name> MODULES <module>... [SOURCES ...] [DIRS ...]) builds one
# GoogleTest executable and registers its cases with CTest.
function(zy_test)
  cmake_parse_arguments(T "" "NAME" "MODULES;SOURCES;DIRS" ${ARGN})
  set(srcs ${T_SOURCES})
  foreach(d IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  zy_link_modules(${T_NAME} ${T_MODULES})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
