# Included by the window tests' scripts: fails the test unless a windowed run passed in a window of its own.
# window_run_passed(RC ERR): RC the run's exit code, ERR what it wrote to standard error.
function(window_run_passed rc err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the windowed run failed (${rc}):\n${err}")
  endif()
  if(err MATCHES "running headless")
    message(FATAL_ERROR "the run did not open a window:\n${err}")
  endif()
endfunction()
