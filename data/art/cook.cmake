# Cooks the hand-written SVG art into PNG sprites: data/art/**/<key>.svg becomes
# ${VT_DATA_DIR}/art/<key>.png at the size the SVG declares, stored with a
# palette where that loses nothing visible (cook_png.cmake), and an optional
# <key>.json sidecar (9-slice border, pivot) is copied beside it. Depends on
# rsvg-convert (RSVG_CONVERT, found in cmake/Dependencies.cmake) and pngquant.
# Each output depends only on its own source, so editing one SVG re-cooks one PNG.

set(VT_ART_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VT_ART_COOK_PNG ${VT_ART_SOURCE_DIR}/cook_png.cmake)
find_program(PNGQUANT pngquant)
if(NOT PNGQUANT)
  message(FATAL_ERROR "pngquant is missing: run scripts/setup (package pngquant)")
endif()
set(VT_ART_OUT_DIR ${VT_DATA_DIR}/art)
file(MAKE_DIRECTORY ${VT_ART_OUT_DIR})

# A sidecar the loader cannot read would only show up as a wrongly stretched
# sprite at run time, so a malformed one stops the configure here, naming the
# file and the field.
# Checks an optional array field of a sidecar: `count` items, each matching
# `pattern`; `shape` and `what` word the messages.
function(vt_art_check_array json_file text field count pattern shape what)
  string(JSON kind ERROR_VARIABLE missing TYPE "${text}" ${field})
  if(missing)
    return()
  endif()
  string(JSON n LENGTH "${text}" ${field})
  if(NOT kind STREQUAL "ARRAY" OR NOT n EQUAL ${count})
    message(FATAL_ERROR "${json_file}: field '${field}' must be ${shape}")
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON v GET "${text}" ${field} ${i})
    if(NOT v MATCHES "${pattern}")
      message(FATAL_ERROR "${json_file}: field '${field}' item ${i} is '${v}', not ${what}")
    endif()
  endforeach()
endfunction()

function(vt_art_check_sidecar json_file)
  file(READ ${json_file} text)
  string(JSON kind ERROR_VARIABLE err TYPE "${text}")
  if(err OR NOT kind STREQUAL "OBJECT")
    message(FATAL_ERROR "${json_file}: not a JSON object (${err})")
  endif()
  vt_art_check_array(${json_file} "${text}" border 4 "^[0-9]+$" "[left, bottom, right, top]"
                     "a whole number of pixels")
  vt_art_check_array(${json_file} "${text}" pivot 2 "^-?[0-9]+(\\.[0-9]+)?$" "[x, y]" "a number")
  string(JSON ppu_kind ERROR_VARIABLE missing TYPE "${text}" pixelsPerUnit)
  if(NOT missing)
    string(JSON v GET "${text}" pixelsPerUnit)
    if(NOT ppu_kind STREQUAL "NUMBER" OR v LESS_EQUAL 0)
      message(FATAL_ERROR "${json_file}: field 'pixelsPerUnit' is '${v}', not a positive number")
    endif()
  endif()
endfunction()

file(GLOB_RECURSE VT_ART_SVGS CONFIGURE_DEPENDS ${VT_ART_SOURCE_DIR}/*.svg)
file(GLOB_RECURSE VT_ART_JSONS CONFIGURE_DEPENDS ${VT_ART_SOURCE_DIR}/*.json)
set(VT_ART_OUTPUTS)
set(VT_ART_KEYS)

foreach(svg ${VT_ART_SVGS})
  get_filename_component(key ${svg} NAME_WE)
  # Table-named keys keep the table's spelling, so capitals are allowed here;
  # the style sheet asks for lower case everywhere else.
  if(NOT key MATCHES "^[A-Za-z][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${svg}: art key '${key}' may hold only letters, digits and underscores")
  endif()
  # Keys are base names, so two sources with one name would silently overwrite
  # each other's PNG.
  if(key IN_LIST VT_ART_KEYS)
    message(FATAL_ERROR "${svg}: art key '${key}' is used by a second SVG; keys must be unique")
  endif()
  list(APPEND VT_ART_KEYS ${key})
  set(png ${VT_ART_OUT_DIR}/${key}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -DSVG=${svg} -DPNG=${png} -DRSVG_CONVERT=${RSVG_CONVERT} -DPNGQUANT=${PNGQUANT}
            -P ${VT_ART_COOK_PNG}
    DEPENDS ${svg} ${VT_ART_COOK_PNG}
    COMMENT "Cooking art ${key}.png"
    VERBATIM)
  list(APPEND VT_ART_OUTPUTS ${png})
endforeach()

foreach(json ${VT_ART_JSONS})
  get_filename_component(key ${json} NAME_WE)
  get_filename_component(dir ${json} DIRECTORY)
  if(NOT key IN_LIST VT_ART_KEYS)
    message(WARNING "${json}: sidecar without an SVG named ${key}.svg; it is not cooked")
    continue()
  endif()
  vt_art_check_sidecar(${json})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
  set(out ${VT_ART_OUT_DIR}/${key}.json)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${json} ${out}
    DEPENDS ${json}
    COMMENT "Copying art sidecar ${key}.json"
    VERBATIM)
  list(APPEND VT_ART_OUTPUTS ${out})
endforeach()

# The content tables list every asset key they name in data/tables/ASSETS.md,
# one "- key — sprite — ..." line each. A sprite listed there without an SVG
# here would only show up as a missing picture in play, so say so now.
get_filename_component(VT_ASSET_LIST ${CMAKE_CURRENT_LIST_DIR}/../tables/ASSETS.md ABSOLUTE)
if(EXISTS ${VT_ASSET_LIST})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VT_ASSET_LIST})
  file(STRINGS ${VT_ASSET_LIST} listed ENCODING UTF-8 REGEX "^- [A-Za-z0-9_]+ — sprite —")
  foreach(line ${listed})
    string(REGEX REPLACE "^- ([A-Za-z0-9_]+) — .*" "\\1" key "${line}")
    if(NOT key IN_LIST VT_ART_KEYS)
      message(WARNING "data/tables/ASSETS.md lists sprite '${key}', but data/art has no ${key}.svg")
    endif()
  endforeach()
endif()

add_custom_target(vt_data_art DEPENDS ${VT_ART_OUTPUTS})
add_dependencies(vt_data vt_data_art)
