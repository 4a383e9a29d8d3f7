# The spreadsheets of this folder become ${VT_DATA_DIR}/Config/Config.data,
# exported again whenever a .tsv (or the exporter) changes. A table the
# exporter refuses stops the build with "file:line: column: message".
file(GLOB VT_TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.tsv)
set(VT_CONFIG_DATA ${VT_DATA_DIR}/Config/Config.data)
add_custom_command(
  OUTPUT ${VT_CONFIG_DATA}
  COMMAND config_export ${CMAKE_CURRENT_LIST_DIR} ${VT_CONFIG_DATA}
  DEPENDS config_export ${VT_TABLE_SOURCES}
  COMMENT "Exporting the tables to Config/Config.data"
  VERBATIM)
add_custom_target(vt_config_data DEPENDS ${VT_CONFIG_DATA})
add_dependencies(vt_data vt_config_data)
