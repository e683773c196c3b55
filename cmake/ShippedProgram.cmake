# A program that goes into the release zips:
#   tolvane_shipped_program(TARGET "File description")
# It gets a version resource filled from the project's one version number (Explorer shows it in the file's
# properties). In the release build (TOLVANE_RELEASE), after it links, its debug information goes into
# debug/NAME.debug and the program is stripped and linked to that file by name and checksum, so a crash report
# from a user's copy can be read against the kept file (unpack the debug zip over the program folder and gdb
# finds it). The programs are listed in the global property TOLVANE_SHIPPED_PROGRAMS for the zips.
function(tolvane_shipped_program target description)
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(TOLVANE_FILE_DESCRIPTION "${description}")
  set(TOLVANE_INTERNAL_NAME "${output_name}")
  set(TOLVANE_ORIGINAL_FILENAME "${output_name}.exe")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})

  if(TOLVANE_RELEASE)
    set(debug_dir ${CMAKE_BINARY_DIR}/debug)
    set(debug_file ${debug_dir}/${output_name}.debug)
    # objcopy stamps the PE header it writes with the current time unless SOURCE_DATE_EPOCH names one; 0 is
    # what the linker writes with --no-insert-timestamp.
    set(objcopy ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${debug_dir}
      COMMAND ${objcopy} --only-keep-debug $<TARGET_FILE:${target}> ${debug_file}
      COMMAND ${objcopy} --strip-all --add-gnu-debuglink=${debug_file} $<TARGET_FILE:${target}>
      VERBATIM)
    set_target_properties(${target} PROPERTIES TOLVANE_DEBUG_FILE ${debug_file})
  endif()
  set_property(GLOBAL APPEND PROPERTY TOLVANE_SHIPPED_PROGRAMS ${target})
endfunction()
