# Runs the app's Games scene through a script twice: in a window under Xvfb with --mouse (every tap is the desktop
# pointer's, read by the window's event loop, in real time) and headless (the driver's own touches). The windowed
# run must pass without falling back to headless; then each screenshot of the window run must equal the headless
# run's, pixel for pixel (the headless ones are checked against the buttons' colours by app_screens_test.cpp).
# -DXVFB_RUN=... -DAPP=... -DCONTENT=... -DSCRIPT=... -DWORK=... (the folder the screenshots go to)
# -DCOMPARE=... (the screenshot_difference program) -DSHOTS=a|b (the screenshots' names, without .png)
include(${CMAKE_CURRENT_LIST_DIR}/window_run.cmake)
string(REPLACE "|" ";" SHOTS "${SHOTS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/window ${WORK}/headless)
execute_process(COMMAND ${XVFB_RUN} ${APP} --mouse --seed 1 --scene Games
                        --content ${CONTENT} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}/window RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
window_run_passed("${rc}" "${err}")
execute_process(COMMAND ${APP} --headless --seed 1 --scene Games --content ${CONTENT} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}/headless RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the headless run failed (${rc}):\n${err}")
endif()
set(faults "")
foreach(shot ${SHOTS})
  foreach(run window headless)
    if(NOT EXISTS ${WORK}/${run}/${shot}.png)
      message(FATAL_ERROR "no screenshot ${shot}.png from the ${run} run")
    endif()
  endforeach()
  execute_process(COMMAND ${COMPARE} ${WORK}/window/${shot}.png ${WORK}/headless/${shot}.png
                  RESULT_VARIABLE same OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  message(STATUS "${difference}")
  if(NOT same EQUAL 0)
    string(APPEND faults "${difference}")
  endif()
endforeach()
if(NOT faults STREQUAL "")
  message(FATAL_ERROR "the window run's screenshots differ from the headless run's (kept in ${WORK}):\n${faults}")
endif()
file(REMOVE_RECURSE ${WORK})
