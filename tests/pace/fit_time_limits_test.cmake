# The fitting of time limits to the run's pace (fit_time_limits.cmake), with a stand-in reference run and
# set_tests_properties() recording what it is given (cmake -P):
#   a run slower than at rest multiplies every limit by how much slower (rounded up), one faster keeps them, and a
#   reference run that fails keeps them.
cmake_minimum_required(VERSION 3.25)

function(set_tests_properties test property name value)
  set_property(GLOBAL APPEND PROPERTY fitted "${test}=${value}")
endfunction()

function(fit_case name command at_rest_ms expect)
  set_property(GLOBAL PROPERTY fitted "")
  set(pace_command ${command})
  set(pace_work "${CMAKE_CURRENT_BINARY_DIR}")
  set(pace_at_rest_ms ${at_rest_ms})
  set(pace_limits "quick=60;crawl_register_2048x1536=310")
  include(${CMAKE_CURRENT_LIST_DIR}/fit_time_limits.cmake)
  get_property(fitted GLOBAL PROPERTY fitted)
  if(expect STREQUAL "unchanged")
    if(NOT fitted STREQUAL "")
      message(SEND_ERROR "${name}: the limits were changed: ${fitted}")
    endif()
    return()
  endif()
  # At least the ratio: the run took at least its sleep.
  foreach(entry IN LISTS fitted)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 test)
    list(GET entry 1 limit)
    if(test STREQUAL "quick")
      set(set_limit 60)
    else()
      set(set_limit 310)
    endif()
    math(EXPR least "${set_limit} * ${expect}")
    if(limit LESS least)
      message(SEND_ERROR "${name}: ${test} got ${limit} s, expected at least ${least} s")
    endif()
  endforeach()
  list(LENGTH fitted count)
  if(NOT count EQUAL 2)
    message(SEND_ERROR "${name}: ${count} limits set, expected 2: ${fitted}")
  endif()
endfunction()

# A reference run of at least 0.6 s against 0.2 s at rest: every limit at least three times as long.
fit_case("slower than at rest" "${CMAKE_COMMAND};-E;sleep;0.6" 200 3)
fit_case("faster than at rest" "${CMAKE_COMMAND};-E;true" 100000 unchanged)
fit_case("a failed reference run" "${CMAKE_COMMAND};-E;false" 1 unchanged)
