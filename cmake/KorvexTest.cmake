# korvex_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest binary per test folder; its cases are registered with CTest one by one so ctest runs them in parallel,
# and once more as the case name_whole, which runs the whole binary as one process in an empty folder of its own and
# fails when a test fails or a file is left in that folder.
# Outside Debug builds, test binaries keep line tables only as debug information: enough for a backtrace, and a
# quarter of the objects' size to write and link.
set(KORVEX_WHOLE_RUN_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KorvexWholeRun.cmake")
function(korvex_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_options(${T_NAME} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-g1>)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${KORVEX_TEST_TIMEOUT} ${KORVEX_TEST_ENVIRONMENT})
  add_test(NAME ${T_NAME}_whole
    COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:${T_NAME}> -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_whole
            -P ${KORVEX_WHOLE_RUN_SCRIPT})
  set_tests_properties(${T_NAME}_whole PROPERTIES LABELS whole TIMEOUT ${KORVEX_WHOLE_TEST_TIMEOUT}
    ${KORVEX_TEST_ENVIRONMENT})
endfunction()
find_package(Threads REQUIRED)

# Test support shared by the test folders of every layer.
add_library(korvex_test_support INTERFACE)
target_include_directories(korvex_test_support INTERFACE ${PROJECT_SOURCE_DIR}/tests/support)
