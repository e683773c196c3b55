option(TOLVANE_UNITY_BUILD "Compile each library's and program's sources in batches: the headers they share are parsed once per batch" ON)

# Compiler settings shared by every target of ours (not by third-party code).
function(tolvane_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TOLVANE_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(WIN32)
    target_compile_definitions(${target} PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  endif()
endfunction()

if(WIN32)
  # A bare Windows runs the programs: no MinGW runtime DLLs next to them.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# Adds a portable core library from the sources listed; its dependencies follow DEPENDS.
function(tolvane_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tolvane_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()
