# Runs the number games' package writer into OUTPUT and compares every file with the checked-in ones in CONTENT.
# cmake -DPROGRAM=... -DCONTENT=... -DOUTPUT=... -P check_generated.cmake
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${PROGRAM} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kidlearn-numbers-package failed (${result})")
endif()
foreach(name numerals endless-number endless-number-part2)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name}.package.json
                          ${CONTENT}/${name}.package.json RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${CONTENT}/${name}.package.json is not what the writer makes: run kidlearn-numbers-package ${CONTENT}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUTPUT})
