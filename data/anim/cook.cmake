# Skeleton animations (parts and keyframes, the format of
# engine/anim/skeleton_data.h) are copied as they are into ${VT_DATA_DIR}/anim/,
# where LoadSkeletonAsset finds them by key. A test parses every file here, so a
# broken key shows up in the test run rather than as a frozen hand in play.
file(GLOB VT_ANIM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
set(VT_ANIM_OUTPUTS)
foreach(source ${VT_ANIM_SOURCES})
  get_filename_component(name ${source} NAME)
  set(out ${VT_DATA_DIR}/anim/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${out}
    DEPENDS ${source}
    COMMENT "Copying animation ${name}")
  list(APPEND VT_ANIM_OUTPUTS ${out})
endforeach()
add_custom_target(vt_data_anim DEPENDS ${VT_ANIM_OUTPUTS})
add_dependencies(vt_data vt_data_anim)
