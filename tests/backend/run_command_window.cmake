# `scripts/run --window` on the build's programs (KIDLEARN_RUN_NO_BUILD=1, KIDLEARN_RUN_BUILD_DIR): without a display
# it refuses to start (exit 2); under Xvfb it runs the app in a window against the stand-in, here with --mouse and
# a short script, passes, and leaves no stand-in folder behind.
# -DXVFB_RUN=... -DRUN=scripts/run -DBUILD=the build folder -DSCRIPT=... -DWORK=a folder of its own (TMPDIR)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY KIDLEARN_RUN_NO_BUILD=1
                        KIDLEARN_RUN_BUILD_DIR=${BUILD} TMPDIR=${WORK} ${RUN} --window
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--window needs a display")
  message(FATAL_ERROR "without a display: expected exit 2 and the reason, got ${rc}:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env KIDLEARN_RUN_NO_BUILD=1 KIDLEARN_RUN_BUILD_DIR=${BUILD} TMPDIR=${WORK}
                        ${XVFB_RUN} ${RUN} --window --mouse --seed 1 --script ${SCRIPT}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window run failed (${rc}):\n${err}")
endif()
if(err MATCHES "running headless" OR NOT err MATCHES "starting the REST stand-in")
  message(FATAL_ERROR "expected a window run against the stand-in:\n${err}")
endif()
file(GLOB left ${WORK}/kidlearn-demo-*)
if(left)
  message(FATAL_ERROR "the run left ${left} behind")
endif()
file(REMOVE_RECURSE ${WORK})
