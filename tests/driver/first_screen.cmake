# A game's first screen (game_first_screen.script) at one size, then its world: at most a tenth of the screen may
# be the Games scene's bare camera colour #304D78, and no edge of it a bar of that colour (a backdrop too narrow
# or too low for the screen): the driver's bare-background rule, which the screen watch applies to every sample,
# here on the screenshot (flat_colour_share).
#
#   -DPROGRAM=kidlearn -DCONTENT=DIR -DKEY=package key -DSIZE=WxH -DSCRIPT=game_first_screen.script
#   -DSHARE=flat_colour_share -DKNOWN=known_screen_faults.txt
#   -DWORK=DIR   (the folder the screenshot is written in; made afresh)
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The run itself, with the drawn screen checked (known faults taken out: run_screen_checked.cmake), in WORK.
set(ARGS "--headless|--seed|1|--screen|${SIZE}|--content|${CONTENT}|--play-level|${KEY}")
set(RUN_IN_WORK ON)
include(${CMAKE_CURRENT_LIST_DIR}/run_screen_checked.cmake)
execute_process(COMMAND ${SHARE} "${WORK}/first-screen.png" 304D78 0.1
                RESULT_VARIABLE code
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${KEY} at ${SIZE}: the game's world does not fill the screen\n${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
