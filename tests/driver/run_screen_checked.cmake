# Runs PROGRAM with ARGS and SCRIPT and makes it pass, with the drawn screen checked:
#
#   -DPROGRAM=kidlearn "-DARGS=a|b|c" -DSCRIPT=FILE -DWORK=DIR
#   -DEACH_STEP=ON      a copy of the script with `check-screen` after every step that lets frames run (wait,
#                       wait-until, tap, drag, touch-up) while no finger is held, run instead of the script; a step
#                       the script follows with a wait-until is checked after that wait
#   -DRUN_IN_WORK=ON    the program runs in WORK (a script's relative files, a screenshot, land there)
#   -DKNOWN=FILE        faults still waiting for their mend (tests/driver/known_screen_faults.txt, and the findings
#                       of open_screen_faults.txt beside it): a check-screen that fails with nothing but such
#                       faults, each on something that moves (its line ends " (moving)"), is taken out and the run
#                       made again
#   -DWATCH=ON          the program watches the drawn screen over the whole run (--watch-screen): a run that
#                       fails only by the watch's faults passes when each of them is a known one
#   The known faults also go to the program (--known-faults), which passes over them itself: a check that finds only
#   known faults costs no second run. -DKNOWN_BY_RERUN=ON leaves them to this script alone (its own test).
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" arguments "${ARGS}")
if(WATCH)
  list(APPEND arguments --watch-screen)
endif()
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(script_name "${SCRIPT}" NAME)
set(checked "${WORK}/${script_name}")

# Each line an item of a list: its semicolons kept aside as a mark until the copy is written.
file(READ "${SCRIPT}" source)
string(REPLACE ";" "@SEMICOLON@" source "${source}")
string(REGEX REPLACE "\n$" "" source "${source}")
string(REPLACE "\n" ";" lines "${source}")
# A step whose script waits for what it brings about next (wait-until) is checked once that has come: the
# check after it would see the screen in passing (a loading screen over the menus).
set(out_lines "")
set(held 0)
set(pending -1)
foreach(line IN LISTS lines)
  string(STRIP "${line}" command)
  string(REGEX MATCH "^[a-z-]+" word "${command}")
  if(word STREQUAL "wait-until" AND pending GREATER_EQUAL 0)
    list(REMOVE_AT out_lines ${pending})
  endif()
  if(word MATCHES "^(wait|wait-until|tap|drag|touch-down|touch-move|touch-up)$")
    set(pending -1)
  endif()
  list(APPEND out_lines "${line}")
  if(word STREQUAL "touch-down")
    math(EXPR held "${held} + 1")
  elseif(word STREQUAL "touch-up")
    math(EXPR held "${held} - 1")
  endif()
  if(EACH_STEP AND held EQUAL 0 AND word MATCHES "^(wait|wait-until|tap|drag|touch-up)$")
    list(LENGTH out_lines pending)
    list(APPEND out_lines "check-screen  # after each step")
  endif()
endforeach()

set(known "")
if(DEFINED KNOWN)
  # Beside the faults kept for their reason, the findings still to mend (open_screen_faults.txt), read alike.
  get_filename_component(known_dir "${KNOWN}" DIRECTORY)
  # Read as UTF-8: without it a line is cut at its first letter outside ASCII (a "×" in a comment).
  file(STRINGS "${KNOWN}" known_lines ENCODING UTF-8)
  if(EXISTS "${known_dir}/open_screen_faults.txt")
    file(STRINGS "${known_dir}/open_screen_faults.txt" open_lines ENCODING UTF-8)
    list(APPEND known_lines ${open_lines})
  endif()
  if(NOT KNOWN_BY_RERUN)
    list(APPEND arguments --known-faults "${KNOWN}")
    if(EXISTS "${known_dir}/open_screen_faults.txt")
      list(APPEND arguments --known-faults "${known_dir}/open_screen_faults.txt")
    endif()
  endif()
  foreach(line IN LISTS known_lines)
    if(NOT line MATCHES "^#" AND NOT line STREQUAL "")
      list(APPEND known "${line}")
    endif()
  endforeach()
endif()

foreach(attempt RANGE 1 200)
  list(JOIN out_lines "\n" text)
  string(REPLACE "@SEMICOLON@" ";" text "${text}")
  file(WRITE "${checked}" "${text}\n")
  set(in_work "")
  if(RUN_IN_WORK)
    set(in_work WORKING_DIRECTORY "${WORK}")
  endif()
  execute_process(COMMAND ${PROGRAM} ${arguments} --script "${checked}" ${in_work}
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  if(code EQUAL 0)
    return()
  endif()
  # The failed command: "FILE:LINE: check-screen: expected ...; found N faults:" and one line per fault.
  string(REGEX MATCH "${script_name}:([0-9]+): check-screen: expected[^\n]*\n((  [^\n]*\n?)+)" failure "${err}")
  set(at "${CMAKE_MATCH_1}")
  set(found "${CMAKE_MATCH_2}")
  # The script ran to its end and only the watch failed: "FILE: the script ran to its end; watch-screen: ...".
  set(watched "")
  if(WATCH AND failure STREQUAL "")
    string(REGEX MATCH "${script_name}: the script ran to its end; watch-screen: expected[^\n]*\n((  [^\n]*\n?)+)" watched "${err}")
    set(found "${CMAKE_MATCH_1}")
  endif()
  if(failure STREQUAL "" AND watched STREQUAL "")
    message(FATAL_ERROR "exit code ${code}\nstderr:\n${err}")
  endif()
  string(REGEX REPLACE "\n$" "" faults "${found}")
  string(REPLACE "\n" ";" faults "${faults}")
  set(unknown "")
  foreach(fault IN LISTS faults)
    set(expected OFF)
    # A known fault is passed over only while what it names moves: its line ends " (moving)".
    if(fault MATCHES " \\(moving\\)$")
      foreach(pattern IN LISTS known)
        if(fault MATCHES "${pattern}")
          set(expected ON)
        endif()
      endforeach()
    endif()
    if(NOT expected)
      string(APPEND unknown "${fault}\n")
    endif()
  endforeach()
  if(NOT watched STREQUAL "")
    if(NOT unknown STREQUAL "")
      message(FATAL_ERROR "the screen watch over ${checked} found faults that stayed:\n${unknown}\nstderr:\n${err}")
    endif()
    message(STATUS "the screen watch found only known faults:\n${faults}")
    return()
  endif()
  if(NOT unknown STREQUAL "")
    message(FATAL_ERROR "check-screen at line ${at} of ${checked} (after the step on the line before it) found:\n${unknown}\n"
                        "stderr:\n${err}")
  endif()
  message(STATUS "line ${at}: only known faults:\n${faults}")
  math(EXPR index "${at} - 1")
  list(REMOVE_AT out_lines ${index})
  list(INSERT out_lines ${index} "# check-screen: known faults only")
endforeach()
message(FATAL_ERROR "too many known-fault checks taken out")
