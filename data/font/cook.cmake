# The bundled font: WenQuanYi Micro Hei covers Simplified Chinese and Latin, but
# whole it weighs 5 MB, most of it ideographs no text of ours uses. So the
# build cuts it to the characters the game can draw:
#   1. font_charset lists them (the texts of Config.data in every language, the
#      literals of the game's and the engine's code, the build settings'
#      taglines; see tools/font_charset/font_charset.h) and the few the
#      auto-hinter measures the face by (hinting_chars.txt), and
#   2. fonttools' subsetter (python3-fonttools) keeps only their glyphs.
# A new text in a table or in the code lists a new character and so re-cuts the
# font; the list is rewritten only when it changes, so other edits do not.
# tests/tools/font_charset checks that the cut font draws every text.
set(VT_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(VT_FONT_OUT ${VT_DATA_DIR}/fonts/vellumtide.ttf)
set(VT_FONT_CHARS ${CMAKE_BINARY_DIR}/font_cut/chars.txt)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/font_cut)
# Build folders from before the cut still hold the whole font under its own
# name, which would ship beside the cut one and count in the data's size.
file(REMOVE ${VT_DATA_DIR}/fonts/wqy-microhei.ttc)

if(NOT EXISTS ${VT_FONT_SOURCE})
  message(FATAL_ERROR "${VT_FONT_SOURCE} is missing: run scripts/setup (package fonts-wqy-microhei)")
endif()
# Debian's fonttools belongs to Debian's interpreter, which a python3 earlier
# on the PATH (a virtual environment) may not see, so /usr/bin is asked first.
find_program(VT_PYTHON3 python3 HINTS /usr/bin NO_CACHE)
execute_process(COMMAND ${VT_PYTHON3} -c "import fontTools.subset"
                RESULT_VARIABLE VT_FONTTOOLS_MISSING OUTPUT_QUIET ERROR_QUIET)
if(NOT VT_PYTHON3 OR VT_FONTTOOLS_MISSING)
  message(FATAL_ERROR "python3 with fontTools.subset is missing: run scripts/setup (package python3-fonttools)")
endif()

set(VT_FONT_CONFIG_DATA ${VT_DATA_DIR}/Config/Config.data)
set(VT_FONT_SETTINGS_FILES)
file(GLOB VT_FONT_SETTINGS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/settings/*.json)
file(GLOB_RECURSE VT_FONT_CODE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
     ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h)
set(VT_FONT_HINTING_CHARS ${CMAKE_CURRENT_LIST_DIR}/hinting_chars.txt)
set(VT_FONT_TEXT_ARGS --text ${VT_FONT_HINTING_CHARS})
foreach(file ${VT_FONT_SETTINGS_FILES})
  list(APPEND VT_FONT_TEXT_ARGS --text ${file})
endforeach()

add_custom_command(OUTPUT ${VT_FONT_CHARS}
  COMMAND font_charset ${VT_FONT_CHARS} ${VT_FONT_CONFIG_DATA} ${CMAKE_SOURCE_DIR}
          --code ${CMAKE_SOURCE_DIR}/game --code ${CMAKE_SOURCE_DIR}/engine ${VT_FONT_TEXT_ARGS}
  DEPENDS font_charset ${VT_FONT_CONFIG_DATA} ${VT_FONT_CODE} ${VT_FONT_SETTINGS_FILES} ${VT_FONT_HINTING_CHARS}
  COMMENT "Listing the characters the game draws"
  VERBATIM)

# Face 0 of the collection is the proportional one the game draws with. Hinting
# and the name table (with its licence) are kept whole, so the cut font draws
# exactly as the full one did; FontForge's time stamp table is dropped.
add_custom_command(OUTPUT ${VT_FONT_OUT}
  COMMAND ${VT_PYTHON3} -m fontTools.subset ${VT_FONT_SOURCE} --font-number=0 --text-file=${VT_FONT_CHARS}
          --name-IDs=* --name-languages=* --notdef-outline --drop-tables+=FFTM
          --output-file=${VT_FONT_OUT}.part
  COMMAND ${CMAKE_COMMAND} -E rename ${VT_FONT_OUT}.part ${VT_FONT_OUT}
  DEPENDS ${VT_FONT_CHARS} ${VT_FONT_SOURCE}
  COMMENT "Cutting the bundled font to the game's characters"
  VERBATIM)
add_custom_target(vt_data_font DEPENDS ${VT_FONT_OUT})
add_dependencies(vt_data_font vt_config_data)
add_dependencies(vt_data vt_data_font)
