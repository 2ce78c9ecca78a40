# winport_add_resources(<target> <script.rc> [INCLUDE_DIRS dir...] [WINPORT library])
# Compiles a resource script with winport-rc, at build time, into a C++ source that carries the resources into the
# target's module, and links the target to winport (or, for a test of the layer's internals, to the area library
# named by WINPORT). Scripts find <winport.h> through winport's include folders, and
# files they name beside themselves, then in INCLUDE_DIRS. The script is compiled again when it, a file it includes
# or a file it references changes. A static library hands its resources on to the modules that link it.
function(winport_add_resources target script)
  cmake_parse_arguments(PARSE_ARGV 2 RC "" "WINPORT" "INCLUDE_DIRS")
  if(NOT RC_WINPORT)
    set(RC_WINPORT winport)
  endif()
  cmake_path(ABSOLUTE_PATH script BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE script_path)
  cmake_path(GET script_path STEM stem)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp")
  set(include_args)
  set(roots)
  foreach(dir IN LISTS RC_INCLUDE_DIRS)
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE dir_path)
    list(APPEND include_args "-I${dir_path}")
    list(APPEND roots "${dir_path}")
  endforeach()
  # The script and its include roots, for the include check (scripts/check_include_layers.py) to read beside the
  # depfile.
  file(GENERATE OUTPUT "${output}.roots" CONTENT
    "${script_path}\n$<JOIN:${roots};$<TARGET_PROPERTY:winport_headers,INTERFACE_INCLUDE_DIRECTORIES>,\n>\n")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND winport-rc ${include_args} "-I$<JOIN:$<TARGET_PROPERTY:winport_headers,INTERFACE_INCLUDE_DIRECTORIES>,;-I>"
            --depfile "${output}.d" -o "${output}" "${script_path}"
    DEPENDS winport-rc "${script_path}"
    DEPFILE "${output}.d"
    COMMENT "Compiling resource script ${script}"
    COMMAND_EXPAND_LISTS
    VERBATIM)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY")
    # An archive member nothing refers to is left out of the link, so the objects go to the consumers directly.
    set(objects "${target}_${stem}_resources")
    add_library(${objects} OBJECT "${output}")
    target_link_libraries(${objects} PRIVATE winport_headers)
    target_link_libraries(${target} INTERFACE ${objects} $<TARGET_OBJECTS:${objects}> ${RC_WINPORT})
  else()
    target_sources(${target} PRIVATE "${output}")
    target_link_libraries(${target} PRIVATE ${RC_WINPORT})
  endif()
endfunction()
