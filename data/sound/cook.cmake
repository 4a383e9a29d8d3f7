# Cooks the sound recipes into OGG Vorbis clips: every data/sound/<key>.sh is a
# small POSIX shell script that synthesises one sound with sox, and becomes
# ${VT_DATA_DIR}/sound/<key>.ogg. Depends on sox (SOX, found in
# cmake/Dependencies.cmake) and a POSIX shell with awk. Each clip depends on its
# own recipe and on lib.sh, the helpers every recipe shares, so editing one
# recipe re-cooks one clip.

set(VT_SOUND_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VT_SOUND_OUT_DIR ${VT_DATA_DIR}/sound)
set(VT_SOUND_LIB ${VT_SOUND_SOURCE_DIR}/lib.sh)
file(MAKE_DIRECTORY ${VT_SOUND_OUT_DIR})
find_program(VT_SH sh REQUIRED)

file(GLOB VT_SOUND_RECIPES CONFIGURE_DEPENDS ${VT_SOUND_SOURCE_DIR}/*.sh)
list(REMOVE_ITEM VT_SOUND_RECIPES ${VT_SOUND_LIB})
set(VT_SOUND_OUTPUTS)

foreach(recipe ${VT_SOUND_RECIPES})
  get_filename_component(key ${recipe} NAME_WE)
  set(ogg ${VT_SOUND_OUT_DIR}/${key}.ogg)
  # The recipe writes to a temporary name first, so a failed or interrupted
  # cook never leaves a half-written clip that looks up to date.
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E env SOX=${SOX} ${VT_SH} ${recipe} ${ogg}.part.ogg
    COMMAND ${CMAKE_COMMAND} -E rename ${ogg}.part.ogg ${ogg}
    DEPENDS ${recipe} ${VT_SOUND_LIB}
    COMMENT "Cooking sound ${key}.ogg"
    VERBATIM)
  list(APPEND VT_SOUND_OUTPUTS ${ogg})
endforeach()

# Sounds named by the content tables (data/tables/ASSETS.md, "- key — sound —"
# lines) must have a recipe, or the game would play silence there.
get_filename_component(VT_SOUND_ASSET_LIST ${VT_SOUND_SOURCE_DIR}/../tables/ASSETS.md ABSOLUTE)
if(EXISTS ${VT_SOUND_ASSET_LIST})
  get_property(known DIRECTORY PROPERTY CMAKE_CONFIGURE_DEPENDS)
  if(NOT VT_SOUND_ASSET_LIST IN_LIST known)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VT_SOUND_ASSET_LIST})
  endif()
  file(STRINGS ${VT_SOUND_ASSET_LIST} listed ENCODING UTF-8 REGEX "^- [A-Za-z0-9_]+ — sound —")
  foreach(line ${listed})
    string(REGEX REPLACE "^- ([A-Za-z0-9_]+) — .*" "\\1" key "${line}")
    if(NOT EXISTS ${VT_SOUND_SOURCE_DIR}/${key}.sh)
      message(WARNING "data/tables/ASSETS.md lists sound '${key}', but data/sound has no ${key}.sh")
    endif()
  endforeach()
endif()

add_custom_target(vt_data_sound DEPENDS ${VT_SOUND_OUTPUTS})
add_dependencies(vt_data vt_data_sound)
