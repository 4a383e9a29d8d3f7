# Cooks one SVG into its PNG: rsvg-convert draws it at the size the SVG
# declares, then pngquant stores it with a palette of at most 256 colours. Our
# flat art has few colours, so most sprites come out pixel for pixel the same
# and the rest differ by less than the eye can see, at under half the bytes.
# pngquant declines a sprite it cannot hold to the quality floor (or that would
# only grow); that one ships as drawn. Written under temporary names, so a
# failed cook never leaves a PNG that looks up to date.
#   cmake -DSVG=... -DPNG=... -DRSVG_CONVERT=... -DPNGQUANT=... -P cook_png.cmake
set(drawn ${PNG}.part.png)
set(packed ${PNG}.pal.png)
file(REMOVE ${drawn} ${packed})
execute_process(COMMAND ${RSVG_CONVERT} --format=png --output=${drawn} ${SVG} RESULT_VARIABLE drawn_rc)
if(NOT drawn_rc EQUAL 0)
  file(REMOVE ${drawn})
  message(FATAL_ERROR "${SVG}: rsvg-convert failed (${drawn_rc})")
endif()
# 98: the palette file would be larger; 99: it would fall below the floor.
execute_process(COMMAND ${PNGQUANT} --quality=80-100 --speed=1 --strip --skip-if-larger --force
                        --output ${packed} ${drawn}
                RESULT_VARIABLE packed_rc)
if(packed_rc EQUAL 0)
  file(RENAME ${packed} ${PNG})
  file(REMOVE ${drawn})
elseif(packed_rc EQUAL 98 OR packed_rc EQUAL 99)
  file(RENAME ${drawn} ${PNG})
else()
  file(REMOVE ${drawn} ${packed})
  message(FATAL_ERROR "${SVG}: pngquant failed (${packed_rc})")
endif()
