# winport_area(<name> SOURCES file... [DEPENDS area...] [LIBS library...])
# Declares one area of the platform layer, in its folder's CMakeLists.txt. The sources compile, with hidden symbols,
# into the object library winport_<name>_code, whose objects go into libwinport.so (only WINPORT_API functions
# leave it). They see the public headers, their own area's headers as "<name>/file.h", and the headers of the areas
# named in DEPENDS and of those below them, nothing else: an include from a lower area into a higher one does not
# compile. DEPENDS names only lower areas; LIBS are outside libraries the area calls. A test of an area's internals
# (or a build tool) links winport_<name>: the area and every area below it, never together with libwinport.so.
function(winport_area name)
  cmake_parse_arguments(PARSE_ARGV 1 AREA "" "" "SOURCES;DEPENDS;LIBS")
  # A folder that holds only a link named <name> to this area's folder, so "<name>/file.h" resolves through it.
  set(view "${CMAKE_BINARY_DIR}/platform/area_headers/${name}")
  file(MAKE_DIRECTORY "${view}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${view}/${name}" SYMBOLIC)
  add_library(winport_${name}_headers INTERFACE)
  target_include_directories(winport_${name}_headers INTERFACE "${view}")
  set(code winport_${name}_code)
  set(below)
  foreach(dep IN LISTS AREA_DEPENDS)
    target_link_libraries(winport_${name}_headers INTERFACE winport_${dep}_headers)
    get_property(dep_code GLOBAL PROPERTY WINPORT_AREA_CODE_${dep})
    list(APPEND below ${dep_code})
  endforeach()
  target_link_libraries(winport_${name}_headers INTERFACE winport_headers ${AREA_LIBS})
  list(PREPEND below ${code})
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL PROPERTY WINPORT_AREA_CODE_${name} ${below})

  add_library(${code} OBJECT ${AREA_SOURCES})
  set_target_properties(${code} PROPERTIES POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${code} PUBLIC winport_${name}_headers)
  target_sources(winport PRIVATE $<TARGET_OBJECTS:${code}>)
  target_link_libraries(winport PRIVATE ${AREA_LIBS})

  add_library(winport_${name} INTERFACE)
  target_link_libraries(winport_${name} INTERFACE winport_${name}_headers)
  foreach(objects IN LISTS below)
    target_link_libraries(winport_${name} INTERFACE $<TARGET_OBJECTS:${objects}>)
  endforeach()
  # Objects named through $<TARGET_OBJECTS> carry no build order: a consumer must wait for them to be compiled.
  add_dependencies(winport_${name} ${below})
endfunction()
