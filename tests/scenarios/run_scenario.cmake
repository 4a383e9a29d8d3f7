# Runs one scenario from a clean save folder: cmake -DEXE= -DSCRIPT= -DOUT= -DEXTRA= -P run_scenario.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
separate_arguments(extra_args UNIX_COMMAND "${EXTRA}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
          ${EXE} --headless --seed 1 --data-dir ${OUT}/save --shots ${OUT} --script ${SCRIPT} ${extra_args}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc})")
endif()
