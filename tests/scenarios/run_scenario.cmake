# Runs one scenario from a clean save folder:
#   cmake -DEXE= -DSCRIPT= -DOUT= -DEXTRA= -DDATA= -P run_scenario.cmake
# Lines at the top of the script (after "# args:") set the run up:
#   # save: NAME   copies the files of saves/NAME/ into the save folder first
#   # data: NAME   runs on the built data (DATA) with the files of data/NAME/
#                  put over it, through --data; the rest is linked, not copied
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/save)
get_filename_component(here ${SCRIPT} DIRECTORY)
separate_arguments(extra_args UNIX_COMMAND "${EXTRA}")

file(STRINGS ${SCRIPT} setup REGEX "^# (save|data): ")
foreach(line ${setup})
  if(line MATCHES "^# save: ([A-Za-z0-9_]+)$")
    set(from ${here}/saves/${CMAKE_MATCH_1})
    if(NOT IS_DIRECTORY ${from})
      message(FATAL_ERROR "${SCRIPT}: no save folder ${from}")
    endif()
    file(COPY ${from}/ DESTINATION ${OUT}/save)
  elseif(line MATCHES "^# data: ([A-Za-z0-9_]+)$")
    set(overlay ${here}/data/${CMAKE_MATCH_1})
    if(NOT IS_DIRECTORY ${overlay} OR NOT IS_DIRECTORY "${DATA}")
      message(FATAL_ERROR "${SCRIPT}: no data overlay ${overlay} or no built data '${DATA}'")
    endif()
    file(MAKE_DIRECTORY ${OUT}/data)
    file(GLOB entries RELATIVE ${DATA} ${DATA}/*)
    foreach(entry ${entries})
      if(NOT EXISTS ${overlay}/${entry})
        file(CREATE_LINK ${DATA}/${entry} ${OUT}/data/${entry} SYMBOLIC)
      endif()
    endforeach()
    file(COPY ${overlay}/ DESTINATION ${OUT}/data)
    list(APPEND extra_args --data ${OUT}/data)
  else()
    message(FATAL_ERROR "${SCRIPT}: cannot read the set-up line '${line}'")
  endif()
endforeach()

# Seed 1 unless the script's "# args:" line names its own.
set(seed_args --seed 1)
if("${EXTRA}" MATCHES "--seed")
  set(seed_args "")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
          ${EXE} --headless ${seed_args} --data-dir ${OUT}/save --shots ${OUT} --script ${SCRIPT} ${extra_args}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc})")
endif()
