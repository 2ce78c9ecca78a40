# Fuzzing (-DKORVEX_FUZZ=ON, clang only): every source is built with AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer's coverage, and each reader of outside input gets a libFuzzer target:
#   korvex_add_fuzzer(NAME name SOURCES ... LIBS ... [INCLUDES ...] [DEFINES ...] CORPUS seed-folder
#                     [RSS_LIMIT_MB mb] [TIMEOUT seconds] [REPLAY])
# The seed folder (relative to the calling CMakeLists.txt) holds a few small valid inputs and the inputs runs have
# found. An input that takes more memory (default 2048 MB) or time (default 20 s) than the target allows is a fault.
# Every target is also a short ctest case (label "fuzz"), and scripts/fuzz.sh runs them all for a given time.
option(KORVEX_FUZZ "Build the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)
set(KORVEX_FUZZ_TEST_SECONDS 5 CACHE STRING "Seconds each fuzz target runs as a ctest case")

set(KORVEX_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
if(KORVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT CMAKE_C_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KORVEX_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_library(korvex_fuzz_support STATIC ${PROJECT_SOURCE_DIR}/fuzz/scratch_file.cpp)
  target_include_directories(korvex_fuzz_support PUBLIC ${PROJECT_SOURCE_DIR}/fuzz)
  # Every target carries the leak suppressions the tests run with (the fonts library's process-wide caches), so a
  # fuzzer run by any runner reports only leaks of our own.
  file(READ ${PROJECT_SOURCE_DIR}/cmake/lsan.supp suppressions)
  string(REGEX REPLACE "#[^\n]*\n" "" suppressions "${suppressions}")
  string(REPLACE "\n" "\\n" suppressions "${suppressions}")
  file(WRITE ${KORVEX_FUZZ_DIR}/leak_suppressions.cpp
       "extern \"C\" const char *__lsan_default_suppressions() { return \"${suppressions}\"; }\n")
  # The list scripts/fuzz.sh reads: one "name seed-folder rss-limit-mb timeout" line per target.
  file(WRITE ${KORVEX_FUZZ_DIR}/targets.txt "")
endif()

function(korvex_add_fuzzer)
  cmake_parse_arguments(F "REPLAY" "NAME;CORPUS;RSS_LIMIT_MB;TIMEOUT" "SOURCES;LIBS;INCLUDES;DEFINES" ${ARGN})
  if(NOT KORVEX_FUZZ)
    # With REPLAY, a build without libFuzzer replays the seeds once through the target's routine, each input held to
    # 512 MB (ctest replay.<name>; fuzz/replay_main.cpp).
    if(F_REPLAY)
      add_executable(${F_NAME}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp
                                      ${PROJECT_SOURCE_DIR}/fuzz/scratch_file.cpp)
      target_link_libraries(${F_NAME}_replay PRIVATE ${F_LIBS})
      target_include_directories(${F_NAME}_replay PRIVATE ${F_INCLUDES} ${PROJECT_SOURCE_DIR}/fuzz
                                                         ${PROJECT_SOURCE_DIR}/tests/support)
      target_compile_definitions(${F_NAME}_replay PRIVATE ${F_DEFINES})
      add_test(NAME replay.${F_NAME} COMMAND ${F_NAME}_replay ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
    endif()
    return()
  endif()
  if(NOT F_RSS_LIMIT_MB)
    set(F_RSS_LIMIT_MB 2048)
  endif()
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 20)
  endif()
  if(NOT F_NAME OR NOT F_SOURCES OR NOT F_CORPUS)
    message(FATAL_ERROR "korvex_add_fuzzer needs NAME, SOURCES and CORPUS")
  endif()
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "korvex_add_fuzzer(${F_NAME}): no seed folder ${seeds}")
  endif()
  add_executable(${F_NAME} ${F_SOURCES} ${KORVEX_FUZZ_DIR}/leak_suppressions.cpp)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS} korvex_fuzz_support)
  target_include_directories(${F_NAME} PRIVATE ${F_INCLUDES})
  target_compile_definitions(${F_NAME} PRIVATE ${F_DEFINES})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)

  # Inputs the runs find go to a scratch folder in the build tree; the seeds in the repository stay untouched.
  set(work ${KORVEX_FUZZ_DIR}/${F_NAME})
  file(MAKE_DIRECTORY ${work}/corpus)
  file(APPEND ${KORVEX_FUZZ_DIR}/targets.txt "${F_NAME} ${seeds} ${F_RSS_LIMIT_MB} ${F_TIMEOUT}\n")
  add_test(NAME fuzz.${F_NAME}
           COMMAND ${F_NAME} -max_total_time=${KORVEX_FUZZ_TEST_SECONDS} -timeout=${F_TIMEOUT}
                   -rss_limit_mb=${F_RSS_LIMIT_MB}
                   -artifact_prefix=${work}/ ${work}/corpus ${seeds})
  set_tests_properties(fuzz.${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
