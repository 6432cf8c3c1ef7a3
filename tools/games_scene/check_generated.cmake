# Runs the Games scene generator into OUTPUT and compares the result with the checked-in SCENE.
# cmake -DPROGRAM=... -DSCENE=... -DOUTPUT=... -P check_generated.cmake
execute_process(COMMAND ${PROGRAM} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kidlearn-games-scene failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${SCENE} RESULT_VARIABLE different)
file(REMOVE ${OUTPUT})
if(NOT different EQUAL 0)
  message(FATAL_ERROR "${SCENE} is not what the generator writes: run kidlearn-games-scene ${SCENE}")
endif()
