# Runs the game with a command line it must refuse, and checks that it exits
# non-zero with a message naming what is wrong:
#   cmake -DEXE= -DARGS= -DEXPECT= -P run_refusal.cmake
# An ARGS ending in "<empty>" passes an empty argument last, which a list
# cannot carry.
set(empty_last "")
if(ARGS MATCHES "<empty>$")
  string(REGEX REPLACE "<empty>$" "" ARGS "${ARGS}")
  set(empty_last 1)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
set(env ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software)
if(empty_last)
  execute_process(COMMAND ${env} ${EXE} --headless ${args} ""
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
else()
  execute_process(COMMAND ${env} ${EXE} --headless ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "'${ARGS}' was accepted:\n${out}${err}")
endif()
string(FIND "${out}${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "'${ARGS}' was refused without saying '${EXPECT}':\n${out}${err}")
endif()
