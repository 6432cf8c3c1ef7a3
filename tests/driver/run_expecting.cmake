# Runs `PROGRAM --headless --seed 1 --content CONTENT --script SCRIPT` and checks that its exit code is EXIT_CODE
# and that its standard error contains EXPECT_TEXT (plain text, not a pattern). Used for the driver runs that must
# fail in a known way.
execute_process(COMMAND ${PROGRAM} --headless --seed 1 --scene Demo --content ${CONTENT} --script ${SCRIPT}
                RESULT_VARIABLE code
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT "${code}" STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "expected exit code ${EXIT_CODE}, got ${code}\nstderr:\n${err}")
endif()
string(FIND "${err}" "${EXPECT_TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected standard error to contain:\n  ${EXPECT_TEXT}\nstderr:\n${err}")
endif()
message(STATUS "exit ${code} with: ${EXPECT_TEXT}")
