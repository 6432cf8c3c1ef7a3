# Runs the app in a window under Xvfb with a script: it must pass, and the run must not have fallen back to
# headless. -DXVFB_RUN=... -DAPP=... -DCONTENT=... -DSCRIPT=... -DWORK=... (the folder the screenshots go to)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" ${APP} --seed 1 --scene Games --content ${CONTENT}
                        --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the windowed run failed (${rc}):\n${err}")
endif()
if(err MATCHES "running headless")
  message(FATAL_ERROR "the run did not open a window:\n${err}")
endif()
foreach(shot course-menu terms-menu level-list level)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no screenshot ${shot}.png from the windowed run")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
