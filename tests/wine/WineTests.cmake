# The Wine environments shared by the Windows-side and end-to-end tests: set up once per test run (CTest fixture
# "wine"), torn down at its end. Tests that show windows, read pixels or send input each take one of two desktops
# (the "desktops" resource of tests/wine/desktops.json, which the test presets name): an environment of its own,
# with its display, prefix and wineserver, named by the desktop's id beside the first one. Two such tests run at
# once, never two on one desktop. Other Windows tests run in the first environment.
set(TOLVANE_WINE_STATE ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefix and display state of the test run")
set(TOLVANE_WINE_ENV ${PROJECT_SOURCE_DIR}/scripts/wine-env.sh)
set(TOLVANE_WINE_DESKTOPS ${TOLVANE_WINE_STATE} ${CMAKE_BINARY_DIR}/wine_2)

add_test(NAME wine_environment_start COMMAND ${TOLVANE_WINE_ENV} start ${TOLVANE_WINE_DESKTOPS})
set_tests_properties(wine_environment_start PROPERTIES FIXTURES_SETUP wine LABELS wine TIMEOUT 300)
add_test(NAME wine_environment_stop COMMAND ${TOLVANE_WINE_ENV} stop ${TOLVANE_WINE_DESKTOPS})
set_tests_properties(wine_environment_stop PROPERTIES FIXTURES_CLEANUP wine LABELS wine)

# Gives the tests a desktop each (see above).
function(tolvane_on_a_desktop)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS desktops:1)
endfunction()
