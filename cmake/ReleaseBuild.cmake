# The shipped build's compiler and linker settings. The programs are compiled with debug information, which
# tolvane_shipped_program splits off after linking. No path of this machine (the checkout is named /tolvane in
# the debug information) and no link time stamp goes into a program, so the same sources give the same bytes
# wherever they are built. Unused functions and data are left out of the programs.
set(release_flags -g -ffile-prefix-map=${PROJECT_SOURCE_DIR}=/tolvane -ffunction-sections -fdata-sections)
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${release_flags}>")
add_link_options(-Wl,--no-insert-timestamp -Wl,--gc-sections)
