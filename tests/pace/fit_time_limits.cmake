# Included by ctest once every test is defined (tests/pace/CMakeLists.txt writes what it reads): times the reference
# run and, when it was slower than on the machine at rest, multiplies every recorded time limit by how much slower
# (time_limits.cmake). A reference run that fails leaves the limits as they were set.
string(TIMESTAMP pace_started "%s%f")
execute_process(COMMAND ${pace_command} WORKING_DIRECTORY "${pace_work}" RESULT_VARIABLE pace_code
                OUTPUT_QUIET ERROR_QUIET)
string(TIMESTAMP pace_ended "%s%f")
math(EXPR pace_ms "(${pace_ended} - ${pace_started}) / 1000")
if(NOT pace_code EQUAL 0)
  message("time limits: the reference run failed (${pace_code}); every limit as it was set")
elseif(pace_ms GREATER pace_at_rest_ms)
  foreach(pace_entry IN LISTS pace_limits)
    string(FIND "${pace_entry}" "=" pace_split REVERSE)
    string(SUBSTRING "${pace_entry}" 0 ${pace_split} pace_test)
    math(EXPR pace_after "${pace_split} + 1")
    string(SUBSTRING "${pace_entry}" ${pace_after} -1 pace_seconds)
    math(EXPR pace_limit "(${pace_seconds} * ${pace_ms} + ${pace_at_rest_ms} - 1) / ${pace_at_rest_ms}")
    set_tests_properties("${pace_test}" PROPERTIES TIMEOUT ${pace_limit})
  endforeach()
  math(EXPR pace_tenths "${pace_ms} * 10 / ${pace_at_rest_ms}")
  math(EXPR pace_whole "${pace_tenths} / 10")
  math(EXPR pace_tenth "${pace_tenths} % 10")
  message("time limits: the reference run took ${pace_ms} ms (${pace_at_rest_ms} at rest): every limit x${pace_whole}.${pace_tenth}")
endif()
