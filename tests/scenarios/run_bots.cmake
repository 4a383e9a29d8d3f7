# A short bot batch through the real game: EXE --bot POLICY with ARGS, the
# report into OUT. Passes when the batch exits 0 (every invariant held in
# every run), its totals count no crash, hang or broken invariant, REPORT.md
# says the invariants held and every chart it links is there. The batch
# waits for all of its child processes before it exits.
file(REMOVE_RECURSE ${OUT})
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${EXE} --bot ${POLICY} ${args} --data ${DATA} --report ${OUT}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the bot batch failed (exit ${code})")
endif()
if(NOT "${out}" MATCHES "crashes 0, hangs 0, broken invariants 0")
  message(FATAL_ERROR "the batch's totals are not clean")
endif()
if(NOT EXISTS ${OUT}/REPORT.md)
  message(FATAL_ERROR "no ${OUT}/REPORT.md")
endif()
file(READ ${OUT}/REPORT.md report)
if(NOT report MATCHES "Invariants: held in every run")
  message(FATAL_ERROR "the report does not say the invariants held:\n${report}")
endif()
string(REGEX MATCHALL "\\(([a-z0-9_]+\\.svg)\\)" links "${report}")
if(NOT links)
  message(FATAL_ERROR "the report links no chart")
endif()
foreach(link ${links})
  string(REGEX REPLACE "[()]" "" chart "${link}")
  if(NOT EXISTS ${OUT}/${chart})
    message(FATAL_ERROR "the report links ${chart}, which is not there")
  endif()
endforeach()
