# The Wine environment shared by the Windows-side and end-to-end tests: set up once
# per test run (CTest fixture "wine"), torn down at its end.
set(TOLVANE_WINE_STATE ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefix and display state of the test run")
set(TOLVANE_WINE_ENV ${PROJECT_SOURCE_DIR}/scripts/wine-env.sh)

add_test(NAME wine_environment_start COMMAND ${TOLVANE_WINE_ENV} start ${TOLVANE_WINE_STATE})
set_tests_properties(wine_environment_start PROPERTIES FIXTURES_SETUP wine LABELS wine TIMEOUT 300)
add_test(NAME wine_environment_stop COMMAND ${TOLVANE_WINE_ENV} stop ${TOLVANE_WINE_STATE})
set_tests_properties(wine_environment_stop PROPERTIES FIXTURES_CLEANUP wine LABELS wine)
