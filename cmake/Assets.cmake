# build/assets mirrors assets/ (data, templates, sounds) and holds the PNG
# sprites rendered from the SVG sources, so the game finds everything beside
# the executable.
set(SY_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB_RECURSE sy_asset_files CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*)
set(sy_asset_outputs)
foreach(rel ${sy_asset_files})
  set(src ${CMAKE_SOURCE_DIR}/assets/${rel})
  if(rel MATCHES "\\.svg$")
    string(REGEX REPLACE "\\.svg$" ".png" prel ${rel})
    set(out ${SY_ASSETS_OUT}/${prel})
    # An SVG may ask for its raster size in its first line: <!-- size: 256 -->
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${src} -DOUT=${out} -DRSVG=${RSVG_CONVERT}
              -P ${CMAKE_SOURCE_DIR}/cmake/RenderSvg.cmake
      DEPENDS ${src} ${CMAKE_SOURCE_DIR}/cmake/RenderSvg.cmake VERBATIM)
  else()
    set(out ${SY_ASSETS_OUT}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
      DEPENDS ${src} VERBATIM)
  endif()
  list(APPEND sy_asset_outputs ${out})
endforeach()
# The sound effects and the music loop are synthesised by tools/sfxgen.
set(sy_sound_stamp ${SY_ASSETS_OUT}/Sound/.generated)
add_custom_command(OUTPUT ${sy_sound_stamp}
  COMMAND sfxgen ${SY_ASSETS_OUT}/Sound
  COMMAND ${CMAKE_COMMAND} -E touch ${sy_sound_stamp}
  DEPENDS sfxgen VERBATIM)
list(APPEND sy_asset_outputs ${sy_sound_stamp})
add_custom_target(assets ALL DEPENDS ${sy_asset_outputs})
