# Runs the app's headless driver against the REST stand-in program (cmake -P):
#
#   -DPROGRAM=kidlearn -DSTANDIN=kidlearn-rest-standin -DCONTENT=content folder -DWORK=this test's own folder
#   -DSCRIPTS=a;b      scripts run one after another against the same stand-in (its accounts live on between them)
#   -DSHARE_DATA=ON    every script runs with the same --data-dir (stored preferences carry over); else each its own
#   -DSTANDIN_AFTER_TRACE=TEXT   start the stand-in only once the app's log holds TEXT (a driver trace line, say):
#                      the app starts with the server down on a port chosen beforehand
#   -DSTANDIN_COUNTS=TEXT=N;...  (optional) after the runs, the stand-in's output holds each TEXT exactly N times
#                      (its request lines, e.g. "GET /api/v1/users/check -> 200=2")
#   -DAPP_ARGS=a;b     (optional) more arguments for every app run (say --screen WxH)
#   -DXVFB_RUN=PATH    (optional) every script runs in a window under Xvfb (PATH runs a command on a display of its own: tests/backend/on_private_display.sh) with --mouse instead
#                      of --headless: its touches are the desktop pointer's, in real time; a run that fell back to
#                      headless fails
#
# The stand-in gets --port (0, or the chosen one), --ready-file, --fixed-code 12345 and the content's settings for
# its keys. The app's settings are the content's settings.json with every address (both server lists, the probe,
# the geolocation host, the social and privacy pages) pointed at the stand-in and plain http allowed for loopback
# (scripts/loopback-settings.cmake), so no run looks up a name or connects outside 127.0.0.1. Each script runs as `PROGRAM --headless --seed 1 --scene Start ...` (or in a window, XVFB_RUN) and must
# exit 0 (each run's standard error is kept in WORK/app.log, its dumps in WORK/dump-N.json). The stand-in is stopped
# on every way out of this script, and lives no longer than this script even when it is killed (a watcher started
# with it stops it once this script's process is gone).
#
# No wait here has a fixed limit (docs/driver.md, "Time limits"): the stand-in is waited for until it is ready or
# has ended, the trace until the app's log holds it or this script is gone, and a stopped stand-in may take 50 times
# as long as its start took in this run (at least 5 s) before it is killed. On a busy machine the test runs slower;
# only ctest's limit ends it.
#
# A list may also be given with "|" between its items (add_test splits its arguments at ";").
cmake_minimum_required(VERSION 3.25)

foreach(list_name IN ITEMS SCRIPTS STANDIN_COUNTS APP_ARGS)
  if(DEFINED ${list_name})
    string(REPLACE "|" ";" ${list_name} "${${list_name}}")
  endif()
endforeach()

set(fixed_code 12345)
set(app_launch ${PROGRAM} --headless)
if(DEFINED XVFB_RUN AND NOT XVFB_RUN STREQUAL "")
  set(app_launch ${XVFB_RUN} ${PROGRAM} --mouse)
endif()
# Until the stand-in's start has been timed.
set(stop_limit_ms 5000)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ready_file "${WORK}/ready")
set(pid_file "${WORK}/standin.pid")
set(standin_log "${WORK}/standin.log")
set(app_log "${WORK}/app.log")

function(stop_standin)
  if(NOT EXISTS "${pid_file}")
    return()
  endif()
  file(READ "${pid_file}" pid)
  string(STRIP "${pid}" pid)
  if(pid STREQUAL "")
    return()
  endif()
  # SIGTERM, then wait until it is gone.
  math(EXPR tries "${stop_limit_ms} / 50")
  execute_process(COMMAND sh -c "kill -TERM ${pid} 2>/dev/null; i=0; while kill -0 ${pid} 2>/dev/null && [ $i -lt ${tries} ]; do sleep 0.05; i=$((i+1)); done; kill -KILL ${pid} 2>/dev/null; true")
  file(REMOVE "${pid_file}")
endfunction()

function(fail text)
  stop_standin()
  set(standin_output "")
  if(EXISTS "${standin_log}")
    file(READ "${standin_log}" standin_output)
  endif()
  message(FATAL_ERROR "${text}\nstand-in output:\n${standin_output}")
endfunction()

# Starts the stand-in in the background (output to its log file) after an optional shell condition, which may test
# $script (this script's process) to give up once it is gone; and its watcher, which stops it once this script's
# process is gone (the parent of `sh -c` is this cmake).
function(launch_standin port wait_condition)
  file(REMOVE "${ready_file}")
  set(launch "${wait_condition} exec \"$0\" --port ${port} --ready-file \"$1\" --fixed-code ${fixed_code} --settings \"$2\"")
  set(watch "while kill -0 $script 2>/dev/null && kill -0 $standin 2>/dev/null; do sleep 1; done; kill -TERM $standin 2>/dev/null")
  execute_process(COMMAND sh -c "script=$PPID; ( ${launch} ) >\"$3\" 2>&1 </dev/null & standin=$!; echo $standin >\"$4\"; ( ${watch} ) >/dev/null 2>&1 </dev/null &"
                          "${STANDIN}" "${ready_file}" "${CONTENT}/settings.json" "${standin_log}" "${pid_file}"
                  RESULT_VARIABLE launched)
  if(NOT launched EQUAL 0)
    fail("could not start ${STANDIN}")
  endif()
endfunction()

# Waits for the ready file (as long as the stand-in runs) and gives back the port written there; the time its start
# took sets how long a stopped stand-in may take to end.
function(wait_for_ready out_port)
  string(TIMESTAMP started "%s%f")
  while(NOT EXISTS "${ready_file}")
    execute_process(COMMAND sh -c "kill -0 \"$(cat \"$0\")\" 2>/dev/null" "${pid_file}" RESULT_VARIABLE alive)
    if(NOT alive EQUAL 0 AND NOT EXISTS "${ready_file}")
      fail("the stand-in ended before it was ready")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.05)
  endwhile()
  string(TIMESTAMP now "%s%f")
  math(EXPR limit "(${now} - ${started}) / 1000 * 50")
  if(limit GREATER stop_limit_ms)
    set(stop_limit_ms ${limit} PARENT_SCOPE)
  endif()
  file(READ "${ready_file}" port)
  string(STRIP "${port}" port)
  if(NOT port MATCHES "^[0-9]+$")
    fail("the ready file holds no port: '${port}'")
  endif()
  set(${out_port} "${port}" PARENT_SCOPE)
endfunction()

if(DEFINED STANDIN_AFTER_TRACE AND NOT STANDIN_AFTER_TRACE STREQUAL "")
  # A free port first (a stand-in started and stopped at once), then the stand-in proper once the app's log holds
  # the trace text: until then connections to the port are refused.
  launch_standin(0 "")
  wait_for_ready(port)
  stop_standin()
  file(REMOVE "${app_log}")
  string(REPLACE "'" "'\\''" quoted_trace "${STANDIN_AFTER_TRACE}")
  launch_standin(${port} "until grep -qF -- '${quoted_trace}' \"${app_log}\" 2>/dev/null; do kill -0 $script 2>/dev/null || exit 1; sleep 0.02; done;")
else()
  launch_standin(0 "")
  wait_for_ready(port)
endif()

# Every address of the settings at the stand-in (scripts/loopback-settings.cmake, as the run command does).
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${CONTENT}/settings.json -DBASE=http://127.0.0.1:${port}
                        -DOUTPUT=${WORK}/settings.json -P ${CMAKE_CURRENT_LIST_DIR}/../../scripts/loopback-settings.cmake
                RESULT_VARIABLE written ERROR_VARIABLE written_error)
if(NOT written EQUAL 0)
  fail("could not write the loopback settings: ${written_error}")
endif()

set(run 0)
foreach(script IN LISTS SCRIPTS)
  math(EXPR run "${run} + 1")
  if(SHARE_DATA)
    set(data_dir "${WORK}/data")
  else()
    set(data_dir "${WORK}/data-${run}")
  endif()
  execute_process(COMMAND ${app_launch} --seed 1 --scene Start --content ${CONTENT}
                          --settings ${WORK}/settings.json --data-dir ${data_dir} ${APP_ARGS} --script ${script}
                  RESULT_VARIABLE code
                  OUTPUT_FILE "${WORK}/dump-${run}.json"
                  ERROR_FILE "${app_log}")
  file(READ "${app_log}" err)
  if(NOT code STREQUAL "0")
    fail("${script}: expected exit code 0, got ${code}\nstderr:\n${err}")
  endif()
  if(DEFINED XVFB_RUN AND NOT XVFB_RUN STREQUAL "" AND err MATCHES "running headless")
    fail("${script}: the run did not open a window\nstderr:\n${err}")
  endif()
  message(STATUS "${script}: exit 0")
endforeach()

stop_standin()

# The stand-in's request lines, read once it has stopped so that every line is in its log.
if(DEFINED STANDIN_COUNTS AND NOT STANDIN_COUNTS STREQUAL "")
  file(READ "${standin_log}" standin_output)
  foreach(count_entry IN LISTS STANDIN_COUNTS)
    string(FIND "${count_entry}" "=" split REVERSE)
    string(SUBSTRING "${count_entry}" 0 ${split} text)
    math(EXPR after "${split} + 1")
    string(SUBSTRING "${count_entry}" ${after} -1 expected)
    set(rest "${standin_output}")
    set(found 0)
    string(LENGTH "${text}" text_length)
    string(FIND "${rest}" "${text}" at)
    while(NOT at EQUAL -1)
      math(EXPR found "${found} + 1")
      math(EXPR at "${at} + ${text_length}")
      string(SUBSTRING "${rest}" ${at} -1 rest)
      string(FIND "${rest}" "${text}" at)
    endwhile()
    if(NOT found EQUAL expected)
      message(FATAL_ERROR "expected the stand-in's output to hold \"${text}\" ${expected} times, found ${found}\n"
                          "stand-in output:\n${standin_output}")
    endif()
  endforeach()
endif()
