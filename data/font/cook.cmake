# The bundled font: WenQuanYi Micro Hei covers Simplified Chinese and Latin.
set(VT_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(VT_FONT_OUT ${VT_DATA_DIR}/fonts/wqy-microhei.ttc)
add_custom_command(OUTPUT ${VT_FONT_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VT_FONT_SOURCE} ${VT_FONT_OUT}
  DEPENDS ${VT_FONT_SOURCE}
  COMMENT "Copying the bundled font")
add_custom_target(vt_data_font DEPENDS ${VT_FONT_OUT})
add_dependencies(vt_data vt_data_font)
