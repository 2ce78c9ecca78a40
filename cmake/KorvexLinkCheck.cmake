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
  # Only its symbols are read: it carries no debug information.
  target_link_options(${target} PRIVATE LINKER:--no-undefined LINKER:--strip-debug)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/linkcheck")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND bash "${KORVEX_LINK_CHECK_DIR}/check_weak_calls.sh" "$<TARGET_FILE:${target}>" VERBATIM)
  set_property(GLOBAL APPEND PROPERTY KORVEX_LINK_CHECKS ${target})
endfunction()

# korvex_symbol_check_folder(<name> FAMILY plotter|winport TARGET target [FILES file...] [USES folder...]
#                            [LOOKS_UP_ROUTINES])
# Enters a folder into the checks of its objects' symbols (scripts/check_symbols.py): its objects (FILES, or the
# target's own file), the folders it builds on, and whether it may look up outside modules' routines by name.
function(korvex_symbol_check_folder name)
  cmake_parse_arguments(PARSE_ARGV 1 FOLDER "LOOKS_UP_ROUTINES" "FAMILY;TARGET" "FILES;USES")
  if(NOT FOLDER_FILES)
    set(FOLDER_FILES "$<TARGET_FILE:${FOLDER_TARGET}>")
  endif()
  set(looks_up 0)
  if(FOLDER_LOOKS_UP_ROUTINES)
    set(looks_up 1)
  endif()
  string(JOIN "|" uses ${FOLDER_USES})
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/symbolcheck/${FOLDER_FAMILY}_${name}" CONTENT
    "${name}\nfamily ${FOLDER_FAMILY}\nlooks-up ${looks_up}\nuses ${uses}\nfiles $<JOIN:${FOLDER_FILES},|>\n")
  set_property(GLOBAL APPEND PROPERTY KORVEX_SYMBOL_CHECK_FILES ${FOLDER_FILES})
endfunction()

# The target build_check, part of every build: every link check above, no include that leaves its folder
# (scripts/check_includes.sh), no folder below the frame and the command layer naming the active document
# (scripts/check_active_document.sh), the checks of the folders' symbols (scripts/check_symbols.py) with the programs
# named and of the classes their debug information defines (scripts/check_classes.py), run again when an object or
# a program changes. Called once, after every folder is added.
function(korvex_build_check)
  cmake_parse_arguments(PARSE_ARGV 0 CHECK "" "" "PROGRAMS")
  set(stamp)
  get_property(files GLOBAL PROPERTY KORVEX_SYMBOL_CHECK_FILES)
  if(files AND NOT KORVEX_FUZZ)
    set(programs)
    foreach(program IN LISTS CHECK_PROGRAMS)
      list(APPEND programs "$<TARGET_FILE:${program}>")
    endforeach()
    set(stamp "${CMAKE_BINARY_DIR}/symbolcheck.stamp")
    set(script "${PROJECT_SOURCE_DIR}/scripts/check_symbols.py")
    set(classes "${PROJECT_SOURCE_DIR}/scripts/check_classes.py")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND python3 "${script}" "${CMAKE_BINARY_DIR}/symbolcheck" ${programs}
      COMMAND python3 "${classes}" "${CMAKE_BINARY_DIR}/symbolcheck"
      COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
      DEPENDS "${script}" "${classes}" ${files} ${programs}
      COMMENT "Checking that each folder's symbols keep to the folder"
      VERBATIM)
  endif()
  add_custom_target(build_check ALL
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/check_includes.sh"
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/check_active_document.sh"
    DEPENDS ${stamp}
    COMMENT "Checking that no include leaves its folder and only the frame and the commands name the active document"
    VERBATIM)
  get_property(checks GLOBAL PROPERTY KORVEX_LINK_CHECKS)
  if(checks)
    add_dependencies(build_check ${checks})
  endif()
endfunction()
