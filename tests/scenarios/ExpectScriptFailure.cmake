# Runs PROGRAM script SCRIPT and passes only when it exits non-zero with EXPECTED in its error output.
execute_process(COMMAND ${PROGRAM} script ${SCRIPT} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the script passed, but it should have failed:\n${out}${err}")
endif()
string(FIND "${err}" "${EXPECTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the failure message lacks \"${EXPECTED}\":\n${err}")
endif()
message(STATUS "exit ${result}: ${err}")
