# winport_area(<name> SOURCES file... [HEADERS header...] [DEPENDS area...] [LIBS library...] [LOOKS_UP_ROUTINES])
# Declares one area of the platform layer, in its folder's CMakeLists.txt. The sources compile, with hidden symbols,
# into the object library winport_<name>_code, whose objects go into libwinport.so (only WINPORT_API functions
# leave it). HEADERS are the public headers of platform/include/winport that declare the area's functions (or
# constants only it and the areas above use). The sources see, as "winport/file.h", those headers and the public
# headers of the areas below, their own area's headers as "<name>/file.h", and the headers of the areas named in
# DEPENDS and of those below them, nothing else: an include from a lower area into a higher one does not compile.
# DEPENDS names only lower areas; LIBS are outside libraries the area calls. A test of an area's internals (or a
# build tool) links winport_<name>: the area and every area below it, never together with libwinport.so; it sees
# every public header. LOOKS_UP_ROUTINES: the area finds outside modules' routines by name (scripts/check_symbols.py
# refuses lookups elsewhere).
function(winport_area name)
  cmake_parse_arguments(PARSE_ARGV 1 AREA "LOOKS_UP_ROUTINES" "" "SOURCES;HEADERS;DEPENDS;LIBS")
  # A folder that holds only a link named <name> to this area's folder, so "<name>/file.h" resolves through it.
  set(view "${CMAKE_BINARY_DIR}/platform/area_headers/${name}")
  file(MAKE_DIRECTORY "${view}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${view}/${name}" SYMBOLIC)
  add_library(winport_${name}_headers INTERFACE)
  target_include_directories(winport_${name}_headers INTERFACE "${view}")
  set(code winport_${name}_code)
  set(below)
  set(public ${AREA_HEADERS})
  foreach(dep IN LISTS AREA_DEPENDS)
    target_link_libraries(winport_${name}_headers INTERFACE winport_${dep}_headers)
    get_property(dep_code GLOBAL PROPERTY WINPORT_AREA_CODE_${dep})
    list(APPEND below ${dep_code})
    get_property(dep_public GLOBAL PROPERTY WINPORT_AREA_PUBLIC_${dep})
    list(APPEND public ${dep_public})
  endforeach()
  target_link_libraries(winport_${name}_headers INTERFACE ${AREA_LIBS})
  list(PREPEND below ${code})
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL PROPERTY WINPORT_AREA_CODE_${name} ${below})
  foreach(header IN LISTS AREA_HEADERS)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/platform/include/winport/${header}")
      message(FATAL_ERROR "winport area ${name}: no public header winport/${header}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES public)
  set_property(GLOBAL PROPERTY WINPORT_AREA_PUBLIC_${name} ${public})
  set_property(GLOBAL APPEND PROPERTY WINPORT_OWNED_HEADERS ${AREA_HEADERS})
  # The public headers it sees, together in one folder, so that their includes of each other resolve beside them.
  file(REMOVE_RECURSE "${view}/winport")
  file(MAKE_DIRECTORY "${view}/winport")
  foreach(header IN LISTS public)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/platform/include/winport/${header}" "${view}/winport/${header}" SYMBOLIC)
  endforeach()

  add_library(${code} OBJECT ${AREA_SOURCES})
  set_target_properties(${code} PROPERTIES POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${code} PUBLIC winport_${name}_headers)
  target_sources(winport PRIVATE $<TARGET_OBJECTS:${code}>)
  target_link_libraries(winport PRIVATE ${AREA_LIBS})

  add_library(winport_${name} INTERFACE)
  target_link_libraries(winport_${name} INTERFACE winport_${name}_headers winport_headers)
  foreach(objects IN LISTS below)
    target_link_libraries(winport_${name} INTERFACE $<TARGET_OBJECTS:${objects}>)
  endforeach()
  # Objects named through $<TARGET_OBJECTS> carry no build order: a consumer must wait for them to be compiled.
  add_dependencies(winport_${name} ${below})

  # The area and the areas below it, linked as one shared object that may leave no symbol undefined: a call into a
  # higher area fails the build even where a hand-written prototype lets it compile.
  set(objects)
  foreach(objects_of IN LISTS below)
    list(APPEND objects $<TARGET_OBJECTS:${objects_of}>)
  endforeach()
  korvex_link_check(winport_${name}_linkcheck SOURCES ${objects} LIBS winport_${name}_headers)
  set(looks_up)
  if(AREA_LOOKS_UP_ROUTINES)
    set(looks_up LOOKS_UP_ROUTINES)
  endif()
  korvex_symbol_check_folder(${name} FAMILY winport TARGET ${code} FILES $<TARGET_OBJECTS:${code}>
    USES ${AREA_DEPENDS} ${looks_up})
endfunction()

# Fails the configuration when a public header of platform/include/winport belongs to no area, or to two.
function(winport_check_header_owners)
  get_property(owned GLOBAL PROPERTY WINPORT_OWNED_HEADERS)
  file(GLOB headers RELATIVE "${PROJECT_SOURCE_DIR}/platform/include/winport"
    "${PROJECT_SOURCE_DIR}/platform/include/winport/*.h")
  foreach(header IN LISTS headers)
    string(REPLACE "." "\\." pattern "^${header}$")
    set(rest ${owned})
    list(FILTER rest EXCLUDE REGEX "${pattern}")
    list(LENGTH owned before)
    list(LENGTH rest after)
    math(EXPR owners "${before} - ${after}")
    if(NOT owners EQUAL 1)
      message(FATAL_ERROR "winport/${header} belongs to ${owners} areas: name it in the HEADERS of exactly one")
    endif()
  endforeach()
endfunction()
