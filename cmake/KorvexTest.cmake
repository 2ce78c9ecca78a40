# korvex_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest binary per test folder; its cases are registered with CTest one by one so ctest runs them in parallel.
function(korvex_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${KORVEX_TEST_TIMEOUT} ${KORVEX_TEST_ENVIRONMENT})
endfunction()
find_package(Threads REQUIRED)

# Test support shared by the test folders of every layer.
add_library(korvex_test_support INTERFACE)
target_include_directories(korvex_test_support INTERFACE ${PROJECT_SOURCE_DIR}/tests/support)
