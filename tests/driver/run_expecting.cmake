# Runs PROGRAM and checks that its exit code is EXIT_CODE and that its standard error (or, with -DSTREAM=out, its
# standard output) contains EXPECT_TEXT (plain text, not a pattern). Used for the driver runs that must end in a
# known way.
#
#   -DPROGRAM=kidlearn -DEXIT_CODE=N "-DEXPECT_TEXT=..."
#   -DCONTENT=DIR -DSCRIPT=FILE   the run: PROGRAM --headless --seed 1 --scene Demo --content CONTENT --script SCRIPT
#   -DARGS=a|b|c                  (instead of CONTENT and SCRIPT) the arguments, "|" between them
#   -DPREFS=FILE                  (optional) the run gets a fresh --data-dir holding FILE as its stored preferences
#   -DWORK=DIR                    the folder for that data folder
#   "-DFORBIDDEN_TEXT=..."        (optional) a text that must appear in neither output (a secret value, say)
#   -DSHOW_FORBIDDEN=ON           (optional) a failure shows both outputs (the text is no secret: a warning line)
cmake_minimum_required(VERSION 3.25)

if(DEFINED ARGS)
  string(REPLACE "|" ";" arguments "${ARGS}")
else()
  set(arguments --headless --seed 1 --scene Demo --content ${CONTENT} --script ${SCRIPT})
endif()
if(DEFINED PREFS)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}/data")
  file(COPY_FILE "${PREFS}" "${WORK}/data/prefs.json")
  list(APPEND arguments --data-dir "${WORK}/data")
endif()
execute_process(COMMAND ${PROGRAM} ${arguments}
                RESULT_VARIABLE code
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT "${code}" STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "expected exit code ${EXIT_CODE}, got ${code}\nstderr:\n${err}")
endif()
set(searched "${err}")
if(STREAM STREQUAL "out")
  set(searched "${out}")
endif()
string(FIND "${searched}" "${EXPECT_TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected standard ${STREAM} to contain:\n  ${EXPECT_TEXT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED FORBIDDEN_TEXT AND NOT FORBIDDEN_TEXT STREQUAL "")
  string(FIND "${out}${err}" "${FORBIDDEN_TEXT}" leaked)
  if(NOT leaked EQUAL -1 AND SHOW_FORBIDDEN)
    message(FATAL_ERROR "the output holds \"${FORBIDDEN_TEXT}\":\nstdout:\n${out}\nstderr:\n${err}")
  elseif(NOT leaked EQUAL -1)
    message(FATAL_ERROR "the output holds a text it must never show")
  endif()
endif()
message(STATUS "exit ${code} with: ${EXPECT_TEXT}")
