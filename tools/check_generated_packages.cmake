# Runs a package writer into OUTPUT and compares every file it writes with the checked-in one in CONTENT.
# cmake -DPROGRAM=... -DCONTENT=... -DOUTPUT=... -P check_generated_packages.cmake
get_filename_component(writer ${PROGRAM} NAME)
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${PROGRAM} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${writer} failed (${result})")
endif()
file(GLOB_RECURSE written RELATIVE ${OUTPUT} ${OUTPUT}/*.package.json)
foreach(name ${written})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${CONTENT}/${name}
                  RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${CONTENT}/${name} is not what the writer makes: run ${writer} ${CONTENT}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUTPUT})
