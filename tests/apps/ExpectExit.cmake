# Runs COMMAND (a ;-list) and passes only when it exits with EXIT_CODE and its output matches EXPECT.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code EQUAL EXIT_CODE)
    message(FATAL_ERROR "expected exit code ${EXIT_CODE}, got ${code}:\n${all}")
endif()
if(NOT all MATCHES "${EXPECT}")
    message(FATAL_ERROR "expected output matching '${EXPECT}', got:\n${all}")
endif()
