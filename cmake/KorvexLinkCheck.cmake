# The build checks that the layers call and include only downwards.

set(KORVEX_LINK_CHECK_DIR "${CMAKE_CURRENT_LIST_DIR}")

# korvex_link_check(<target> SOURCES file... LIBS library...)
# A shared object of the sources (or objects) linked with -Wl,--no-undefined against the libraries only, built with
# everything else; nothing installs or loads it. A weak reference left unresolved fails it too (check_weak_calls.sh).
# Fuzz builds leave it out: clang links no sanitizer runtime into a shared object.
function(korvex_link_check target)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "SOURCES;LIBS")
  if(KORVEX_FUZZ)
    return()
  endif()
  add_library(${target} SHARED ${CHECK_SOURCES})
  target_link_libraries(${target} PRIVATE ${CHECK_LIBS})
  target_link_options(${target} PRIVATE LINKER:--no-undefined)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/linkcheck")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND bash "${KORVEX_LINK_CHECK_DIR}/check_weak_calls.sh" "$<TARGET_FILE:${target}>" VERBATIM)
  set_property(GLOBAL APPEND PROPERTY KORVEX_LINK_CHECKS ${target})
endfunction()

# The target build_check, part of every build: every link check above, and no include that leaves its folder
# (scripts/check_includes.sh). Called once, after every folder is added.
function(korvex_build_check)
  add_custom_target(build_check ALL
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/check_includes.sh"
    COMMENT "Checking that no include leaves its folder"
    VERBATIM)
  get_property(checks GLOBAL PROPERTY KORVEX_LINK_CHECKS)
  if(checks)
    add_dependencies(build_check ${checks})
  endif()
endfunction()
