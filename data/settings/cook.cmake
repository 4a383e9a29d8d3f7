# Build settings (ad and share ids, the store URL, the taglines, the house ad's
# countdown) are copied as they are into ${VT_DATA_DIR}/settings/.
file(GLOB VT_SETTINGS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
set(VT_SETTINGS_OUTPUTS)
foreach(source ${VT_SETTINGS_SOURCES})
  get_filename_component(name ${source} NAME)
  set(out ${VT_DATA_DIR}/settings/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${out}
    DEPENDS ${source}
    COMMENT "Copying build setting ${name}")
  list(APPEND VT_SETTINGS_OUTPUTS ${out})
endforeach()
add_custom_target(vt_data_settings DEPENDS ${VT_SETTINGS_OUTPUTS})
add_dependencies(vt_data vt_data_settings)
