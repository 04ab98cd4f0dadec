# Renders one SVG to PNG. The raster width comes from a "size: N" comment in
# the SVG's first 200 bytes, else the SVG's own size.
file(READ ${IN} head LIMIT 200)
get_filename_component(outdir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${outdir})
if(head MATCHES "size: *([0-9]+)")
  execute_process(COMMAND ${RSVG} -w ${CMAKE_MATCH_1} -o ${OUT} ${IN} RESULT_VARIABLE rc)
else()
  execute_process(COMMAND ${RSVG} -o ${OUT} ${IN} RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rsvg-convert failed on ${IN}")
endif()
