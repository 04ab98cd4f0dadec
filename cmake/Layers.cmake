# One static library per layer folder, built from every .cpp directly in it
# (and in its sub-folders that are not layers of their own), so adding a file
# needs no CMake edit.
set(SY_LAYER_OWN_DIRS
  src/host/sdl src/host/gl src/host/physics src/host/store)

function(sy_layer name dir)
  cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(own ${SY_LAYER_OWN_DIRS})
    if(NOT own STREQUAL dir)
      list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${own}/")
    endif()
  endforeach()
  foreach(ex ${L_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/layer_stubs/${name}.cpp)
    file(WRITE ${stub} "// layer ${name} has no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
endfunction()

# Every tools/<name>/ folder becomes build/tools/<name>, linked with the game; a folder
# with a CMakeLists.txt of its own (a build-time generator) is added by the top level.
function(sy_tools dir)
  file(GLOB tool_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  foreach(td ${tool_dirs})
    if(IS_DIRECTORY ${td} AND NOT EXISTS ${td}/CMakeLists.txt)
      get_filename_component(tname ${td} NAME)
      file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${td}/*.cpp)
      if(tsrcs)
        add_executable(tool_${tname} ${tsrcs})
        set_target_properties(tool_${tname} PROPERTIES OUTPUT_NAME ${tname}
          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
        target_link_libraries(tool_${tname} PRIVATE app)
        add_dependencies(tool_${tname} assets)
      endif()
    endif()
  endforeach()
endfunction()
