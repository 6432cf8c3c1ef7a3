# Every ctest time limit fitted to the pace of the run that meets it (docs/driver.md, "Time limits").
#
# A directory whose tests have limits calls kidlearn_record_time_limits() once they are all set (at its end);
# tests/pace/ (added after every such directory) writes the recorded limits and the reference run for ctest, which
# includes tests/pace/fit_time_limits.cmake once every test is defined. There the reference run is timed (the app
# opens the Games scene, plays one second of driver time and takes a screenshot: a start, a scene load, frames and
# a drawn screen, as a driver test has), and when it took longer than on the machine at rest, every recorded limit
# is multiplied by the ratio. A busy machine (or a slow build) so gets longer limits in the same measure as it runs
# slower; a machine at rest keeps the limits as they were set.

# The reference run's wall time on the machine at rest, per build, in milliseconds: the fastest of ten runs on the
# shared 15-core machine at a load of about 24.
set(kPaceAtRestMs 300)
set(kPaceAtRestMsSanitizer 1350)

function(kidlearn_record_time_limits)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(limit)
      set_property(GLOBAL APPEND PROPERTY KIDLEARN_TIME_LIMITS "${test}=${limit}")
    endif()
  endforeach()
endfunction()
