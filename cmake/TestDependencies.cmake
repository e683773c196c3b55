# GoogleTest: the system package natively; built from Debian's googletest sources
# with the cross compiler for Windows builds.
if(WIN32)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Not optimised, as the tests' own sources below: it is compiled on every fresh build.
  foreach(library gtest gmock gtest_main)
    target_compile_options(${library} PRIVATE -O0)
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Adds a GoogleTest program. Native tests are listed one by one; under Wine each
# program is one test, since listing them would start Wine once more per build.
function(tolvane_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tolvane_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  # A test program's own sources are compiled without optimisation: optimising GoogleTest's
  # expansions was half of every build, and the tests run in moments either way. The code
  # under test keeps the build's flags.
  target_compile_options(${name} PRIVATE -O0)
  if(CMAKE_CROSSCOMPILING)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      add_test(NAME ${name} COMMAND ${name})
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS "wine;${ARG_LABELS}")
    endif()
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS "native;${ARG_LABELS}")
  endif()
endfunction()
