# A test program's own sources are compiled without optimisation: optimising GoogleTest's expansions was half of
# every build, and the tests run in moments either way. The code under test keeps the build's flags. Windows test
# programs also leave out debug information: MinGW's linker spent most of each test program's link on it.
set(tolvane_test_compile_options -O0)
if(WIN32)
  list(APPEND tolvane_test_compile_options -g0)
endif()

# GoogleTest: the system package natively; built from Debian's googletest sources
# with the cross compiler for Windows builds.
if(WIN32)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Compiled as the tests' own sources: it is compiled on every fresh build.
  foreach(library gtest gmock gtest_main)
    target_compile_options(${library} PRIVATE ${tolvane_test_compile_options})
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# GoogleTest's and GoogleMock's headers cost a test source about three seconds to parse: they are precompiled once
# per build tree, here, and every test program reuses that header (its own sources share these flags).
add_library(tolvane_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/test_pch.cpp)
tolvane_defaults(tolvane_test_pch)
target_compile_options(tolvane_test_pch PRIVATE ${tolvane_test_compile_options})
target_link_libraries(tolvane_test_pch PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(tolvane_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)

# Adds a GoogleTest program. Native tests are listed one by one; under Wine each
# program is one test, since listing them would start Wine once more per build.
function(tolvane_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tolvane_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${tolvane_test_compile_options})
  if(WIN32)
    target_link_options(${name} PRIVATE -Wl,--strip-debug)  # the libraries' debug information is not read from tests
  endif()
  target_precompile_headers(${name} REUSE_FROM tolvane_test_pch)
  if(CMAKE_CROSSCOMPILING)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      add_test(NAME ${name} COMMAND ${name})
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS "wine;${ARG_LABELS}")
    endif()
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS "native;${ARG_LABELS}")
  endif()
endfunction()
