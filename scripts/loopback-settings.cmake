# Writes the settings for a run against the loopback REST stand-in, so that nothing the run does leaves the machine:
#
#   cmake -DSOURCE=content/settings.json -DBASE=http://127.0.0.1:PORT -DOUTPUT=FILE -P scripts/loopback-settings.cmake
#
# Every address of SOURCE is pointed at the stand-in: a text with a scheme ("https://host/path") gets BASE in place
# of its scheme and host ("http://127.0.0.1:PORT/path": both server lists, the probe, the social and privacy pages),
# and a text under a key ending in "Host" (the geolocation host) becomes BASE's host and port. Plain http is then
# allowed for loopback (server.allowLoopbackHttp). The written file is checked: a text with a scheme that does not
# begin with BASE, a host key that is not BASE's host, or any other text that holds a host name fails the script
# (a new kind of address in the settings then has to be pointed here too). Used by scripts/run and by the driver tests
# (tests/driver/run_with_standin.cmake); the settings hold secret header values, so no value is ever printed.
cmake_minimum_required(VERSION 3.25)

if(NOT BASE MATCHES "^http://127\\.0\\.0\\.1:[0-9]+$")
  message(FATAL_ERROR "loopback-settings: BASE must be http://127.0.0.1:PORT")
endif()
string(REGEX REPLACE "^http://" "" loopback_host "${BASE}")
set(scheme_pattern "^[A-Za-z][A-Za-z0-9+.-]*://[^/]*")

# Visits every text under the JSON path ARGN of the variable `json_var`: with MODE POINT it points each address at
# the stand-in; with MODE CHECK it fails on an address that is not the stand-in's: a text with a scheme, a host
# key's text, or any text holding a host name (dotted words, "cdn.example.org") that is not under BASE.
function(visit_texts json_var mode)
  set(json "${${json_var}}")
  string(JSON type TYPE "${json}" ${ARGN})
  if(type STREQUAL "OBJECT" OR type STREQUAL "ARRAY")
    string(JSON count LENGTH "${json}" ${ARGN})
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        if(type STREQUAL "OBJECT")
          string(JSON member MEMBER "${json}" ${ARGN} ${i})
        else()
          set(member ${i})
        endif()
        visit_texts(json ${mode} ${ARGN} "${member}")
      endforeach()
    endif()
  elseif(type STREQUAL "STRING")
    string(JSON value GET "${json}" ${ARGN})
    list(GET ARGN -1 key)
    if(mode STREQUAL "CHECK")
      string(FIND "${value}" "${BASE}" at)
      if(NOT at EQUAL 0 AND NOT value STREQUAL loopback_host AND
         (value MATCHES "://" OR key MATCHES "Host$" OR value MATCHES "[A-Za-z][A-Za-z0-9-]*\\.[A-Za-z][A-Za-z0-9-]*"))
        list(JOIN ARGN "." where)
        message(FATAL_ERROR "loopback-settings: ${where} is not an address of the stand-in")
      endif()
    elseif(value MATCHES "${scheme_pattern}")
      string(REGEX REPLACE "${scheme_pattern}" "${BASE}" value "${value}")
      string(REPLACE "\\" "\\\\" value "${value}")
      string(REPLACE "\"" "\\\"" value "${value}")
      string(JSON json SET "${json}" ${ARGN} "\"${value}\"")
    elseif(key MATCHES "Host$")
      string(JSON json SET "${json}" ${ARGN} "\"${loopback_host}\"")
    endif()
  endif()
  set(${json_var} "${json}" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE}" settings)
visit_texts(settings POINT)
string(JSON server_type ERROR_VARIABLE no_server TYPE "${settings}" server)
if(NOT server_type STREQUAL "OBJECT")
  string(JSON settings SET "${settings}" server "{}")
endif()
string(JSON settings SET "${settings}" server allowLoopbackHttp true)
visit_texts(settings CHECK)
file(WRITE "${OUTPUT}" "${settings}\n")
