# The zips a user downloads, Tolvane-VERSION-PLATFORM.zip, and beside them the shipped programs' debug
# information, Tolvane-VERSION-PLATFORM-debug.zip, both under one top folder "Tolvane" (unpacked together, the
# debug files land beside the programs). See tolvane_shipped_program for the programs.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(platform win64)
else()
  set(platform win32)
endif()

get_property(shipped_programs GLOBAL PROPERTY TOLVANE_SHIPPED_PROGRAMS)
set(program_entries)
set(debug_entries)
foreach(program ${shipped_programs})
  get_target_property(debug_file ${program} TOLVANE_DEBUG_FILE)
  get_filename_component(debug_name ${debug_file} NAME)
  list(APPEND program_entries --file Tolvane/$<TARGET_FILE_NAME:${program}>=$<TARGET_FILE:${program}>)
  list(APPEND debug_entries --file Tolvane/${debug_name}=${debug_file})
endforeach()

# Beside the programs: the files config.ini names relative to the program (the click sounds, the mini-mode
# cover), the presets as they are when the zip is made, and the users' README and the licence as Windows text.
file(GLOB sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/apps/tolvane/sounds/*.mp3)
set(beside_entries)
foreach(sound ${sounds})
  get_filename_component(name ${sound} NAME)
  list(APPEND beside_entries --file Tolvane/${name}=${sound})
endforeach()
list(APPEND beside_entries
  --file Tolvane/mini.png=${PROJECT_SOURCE_DIR}/apps/tolvane/mini.png
  --tree Tolvane/preset=${PROJECT_SOURCE_DIR}/presets
  --text Tolvane/README.txt=${PROJECT_SOURCE_DIR}/packaging/README.txt
  --text Tolvane/LICENSE.txt=${PROJECT_SOURCE_DIR}/LICENSE)

set(zip_writer ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/write_zip.py --date-from ${PROJECT_SOURCE_DIR})
set(zip_name Tolvane-${PROJECT_VERSION}-${platform})
add_custom_target(release_zip
  COMMAND ${zip_writer} ${TOLVANE_RELEASE_DIR}/${zip_name}.zip ${program_entries} ${beside_entries}
  COMMAND ${zip_writer} ${TOLVANE_RELEASE_DIR}/${zip_name}-debug.zip ${debug_entries}
  DEPENDS ${shipped_programs}
  COMMENT "Writing ${zip_name}.zip and ${zip_name}-debug.zip in ${TOLVANE_RELEASE_DIR}"
  VERBATIM)
