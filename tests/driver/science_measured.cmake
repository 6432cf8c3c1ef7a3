# A science lab played through the driver at one screen size (its script checked on the drawn screen as
# run_screen_checked.cmake does), then the screenshots the script took read back and measured with colour_rows:
# where a thing is drawn against where the physics put it.
#
#   -DPROGRAM=kidlearn "-DARGS=..." -DSCRIPT=FILE -DKNOWN=known_screen_faults.txt -DWORK=DIR -DSIZE=WxH
#   -DROWS=colour_rows -DLAB=gravity|water|floating [-DCONTAINER=cup|jar, for water]
#
# gravity (ground.png, the ball rolling on the ground, where the camera that follows it keeps it at the view's
#   middle): the ground is drawn under the ball, its top edge there on the same row as at the view's right side,
#   and the ball's lowest white row lies on that edge, no more than a tenth of a unit above it (not in mid-air,
#   not sunk into a ground drawn higher than its collider).
# water (water-0.png .. water-N.png, the container empty and after each pour): the level bar's top meets the top of the
#   drops (within a drop's height, 0.16 units) in every shot, lies on the floor the first drops rest on in the empty
#   one, and stays under the cup's rim.
# floating (floating.png, things dropped on one spot, settled): every stone pixel in the tank lies within a stone's
#   height of the tank's floor, and the wood and the balls float at the surface, the wood's lower half drawn in the
#   water (under the tank's front water).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(RUN_IN_WORK ON)
include(${CMAKE_CURRENT_LIST_DIR}/run_screen_checked.cmake)

string(REGEX MATCH "^([0-9]+)x([0-9]+)$" size_ok "${SIZE}")
set(width "${CMAKE_MATCH_1}")
set(height "${CMAKE_MATCH_2}")

# The rows "TOP;BOTTOM" of COLOUR (within TOLERANCE, at least MIN pixels a row) in the box, or "" when none.
function(colour_rows out shot x0 x1 y0 y1 colour tolerance least)
  execute_process(COMMAND ${ROWS} "${WORK}/${shot}" ${x0} ${x1} ${y0} ${y1} ${colour} ${tolerance} ${least}
                  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(code EQUAL 2)
    message(FATAL_ERROR "colour_rows ${shot}: ${err}")
  endif()
  if(code EQUAL 0)
    string(REPLACE " " ";" text "${text}")
  else()
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(faults "")
if(LAB STREQUAL "gravity")
  # The ramp's view is 9 units high.
  math(EXPR mid "${width} / 2")
  math(EXPR ball_x0 "${mid} - 2")
  math(EXPR ball_x1 "${mid} + 2")
  math(EXPR side_x0 "${width} * 95 / 100")
  math(EXPR side_x1 "${width} * 97 / 100")
  math(EXPR half "${height} / 2")
  math(EXPR last "${height} - 1")
  math(EXPR most_gap "${height} / 90")
  colour_rows(side ground.png ${side_x0} ${side_x1} ${half} ${last} 9CCC65 20 2)
  colour_rows(under ground.png ${ball_x0} ${ball_x1} ${half} ${last} 9CCC65 20 2)
  if(side STREQUAL "" OR under STREQUAL "")
    string(APPEND faults "no ground is drawn (at the view's side: '${side}', under the ball: '${under}')\n")
  else()
    list(GET side 0 edge)
    list(GET under 0 edge_under)
    math(EXPR shift "${edge_under} - ${edge}")
    if(shift GREATER 1 OR shift LESS -1)
      string(APPEND faults "the ground's edge under the ball is at row ${edge_under}, at the side at ${edge}\n")
    endif()
    colour_rows(ball ground.png ${ball_x0} ${ball_x1} 0 ${edge} F1EDEC 12 1)
    if(ball STREQUAL "")
      string(APPEND faults "no ball is drawn above the ground at the view's middle\n")
    else()
      list(GET ball 1 ball_bottom)
      math(EXPR gap "${edge} - ${ball_bottom}")
      if(gap GREATER most_gap OR gap LESS 0)
        string(APPEND faults "the ball's bottom (row ${ball_bottom}) is ${gap} px above the ground's edge (row ${edge}), "
                             "more than ${most_gap}\n")
      endif()
    endif()
  endif()
elseif(LAB STREQUAL "water")
  # The lab's camera shows 10 units high; the container stands at the origin: the cup 2 x 2 (inside 1.8 wide), the
  # jar 1.4 x 3 (inside 1.2 wide). Looked at: the inside and the left wall's line, in hundredths of a unit left
  # and right of the middle, and the rows from above the rim to below the floor, in tenths of a unit above and
  # below the middle.
  if(CONTAINER STREQUAL "jar")
    set(inside 55)
    set(wall_out 66)
    set(wall_in 59)
    set(above 18)
    set(below 17)
  else()
    set(inside 85)
    set(wall_out 95)
    set(wall_in 88)
    set(above 15)
    set(below 12)
  endif()
  math(EXPR unit "${height} / 10")
  math(EXPR drop "${height} * 16 / 1000")
  math(EXPR inside_x0 "${width} / 2 - ${unit} * ${inside} / 100")
  math(EXPR inside_x1 "${width} / 2 + ${unit} * ${inside} / 100")
  math(EXPR cup_y0 "${height} / 2 - ${unit} * ${above} / 10")
  math(EXPR cup_y1 "${height} / 2 + ${unit} * ${below} / 10")
  math(EXPR wall_x0 "${width} / 2 - ${unit} * ${wall_out} / 100")
  math(EXPR wall_x1 "${width} / 2 - ${unit} * ${wall_in} / 100")
  # The rim: the first row of the glass's colour on its wall. The floor the water stands on: the lowest row of the
  # first pour's drops, which lie on it.
  colour_rows(glass water-0.png ${wall_x0} ${wall_x1} ${cup_y0} ${cup_y1} 263238 20 1)
  colour_rows(first water-1.png ${inside_x0} ${inside_x1} ${cup_y0} ${cup_y1} 0D47A1 14 2)
  if(glass STREQUAL "" OR first STREQUAL "")
    message(FATAL_ERROR "the cup ('${glass}') or the first pour's drops ('${first}') are not found")
  endif()
  list(GET glass 0 rim)
  list(GET first 1 floor)
  file(GLOB shots RELATIVE "${WORK}" "${WORK}/water-*.png")
  list(LENGTH shots count)
  if(count LESS 3)
    message(FATAL_ERROR "expected the empty cup and at least two pours; found ${shots}")
  endif()
  math(EXPR last "${count} - 1")
  foreach(k RANGE ${last})
    colour_rows(bar water-${k}.png ${inside_x0} ${inside_x1} ${cup_y0} ${cup_y1} 1976D2 24 2)
    colour_rows(drops water-${k}.png ${inside_x0} ${inside_x1} ${cup_y0} ${cup_y1} 0D47A1 14 2)
    if(bar STREQUAL "")
      string(APPEND faults "water-${k}.png: no level bar in the container\n")
      continue()
    endif()
    list(GET bar 0 bar_top)
    if(NOT bar_top GREATER rim)
      string(APPEND faults "water-${k}.png: the level bar's top (row ${bar_top}) stands at or above the rim (row ${rim})\n")
    endif()
    if(k EQUAL 0)
      if(NOT drops STREQUAL "")
        string(APPEND faults "water-0.png: drops in the container before any pour\n")
      endif()
      set(water_top "${floor}")
    elseif(drops STREQUAL "")
      string(APPEND faults "water-${k}.png: no drops in the container\n")
      continue()
    else()
      list(GET drops 0 water_top)
    endif()
    math(EXPR off "${bar_top} - ${water_top}")
    message(STATUS "water-${k}.png: bar top ${bar_top}, water top ${water_top} (rim ${rim}, floor ${floor})")
    if(off GREATER drop OR off LESS -${drop})
      string(APPEND faults "water-${k}.png: the level bar's top (row ${bar_top}) is ${off} px from the water's top "
                           "(row ${water_top}), more than a drop (${drop} px)\n")
    endif()
  endforeach()
elseif(LAB STREQUAL "floating")
  # The Games camera shows 9 units high; the tank's water is 11.6 x 3 with its top at the view's middle.
  math(EXPR tank_x0 "${width} / 2 - ${height} * 575 / 900")
  math(EXPR tank_x1 "${width} / 2 + ${height} * 575 / 900")
  math(EXPR tank_y0 "${height} / 2 - ${height} * 70 / 900")
  math(EXPR tank_y1 "${height} / 2 + ${height} * 305 / 900")
  math(EXPR stone_most "${height} * 100 / 900")
  math(EXPR float_most "${height} * 50 / 900")
  colour_rows(surface floating.png ${tank_x0} ${tank_x1} ${tank_y0} ${tank_y1} 81D4FA 10 200)
  colour_rows(bottom floating.png ${tank_x0} ${tank_x1} ${tank_y0} ${tank_y1} 0277BD 10 200)
  colour_rows(stones floating.png ${tank_x0} ${tank_x1} ${tank_y0} ${tank_y1} 948D88 5 8)
  colour_rows(wood floating.png ${tank_x0} ${tank_x1} ${tank_y0} ${tank_y1} AD7156 14 3)
  colour_rows(balls floating.png ${tank_x0} ${tank_x1} ${tank_y0} ${tank_y1} FFFFFF 3 3)
  if(surface STREQUAL "" OR bottom STREQUAL "" OR stones STREQUAL "" OR wood STREQUAL "" OR balls STREQUAL "")
    message(FATAL_ERROR "floating.png: surface '${surface}', floor '${bottom}', stones '${stones}', wood '${wood}', "
                        "balls '${balls}'")
  endif()
  list(GET surface 0 surface_row)
  list(GET bottom 1 floor_row)
  list(GET stones 0 stone_top)
  list(GET wood 0 wood_top)
  list(GET wood 1 wood_bottom)
  list(GET balls 0 ball_top)
  list(GET balls 1 ball_bottom)
  message(STATUS "floating.png: surface ${surface_row}, floor ${floor_row}, stones from ${stone_top}, wood ${wood}, "
                 "balls ${balls}")
  math(EXPR stone_height "${floor_row} - ${stone_top}")
  if(stone_height GREATER stone_most)
    string(APPEND faults "a stone rests in mid-water: stone pixels reach row ${stone_top}, ${stone_height} px above "
                         "the floor (row ${floor_row}), more than a stone's height (${stone_most} px)\n")
  endif()
  # The wood floats half under the surface, and that half is drawn in the water (under the tank's front water, its
  # brown tinted blue): its own brown ends at the surface, within a fiftieth of a unit, and rises above it by at
  # most half a unit; under the surface the tinted wood shows down to half a unit. Drawn over the water whole, the
  # log sat on the surface line like a thing hung above the water.
  set(wet_wood_colour 999696)  # the wood's brown under the front water
  math(EXPR wet_y1 "${surface_row} + ${stone_most}")
  colour_rows(wet_wood floating.png ${tank_x0} ${tank_x1} ${surface_row} ${wet_y1} ${wet_wood_colour} 14 3)
  math(EXPR wood_depth "${wood_bottom} - ${surface_row}")
  math(EXPR wood_rise "${surface_row} - ${wood_top}")
  math(EXPR wet_least "${height} / 450")
  if(wood_depth GREATER wet_least OR wood_rise GREATER float_most OR wood_rise LESS 0)
    string(APPEND faults "the wood is not drawn in the water at the surface (row ${surface_row}): its own brown is "
                         "drawn on rows ${wood_top} to ${wood_bottom}, ${wood_depth} px into the water (at most "
                         "${wet_least})\n")
  endif()
  if(wet_wood STREQUAL "")
    string(APPEND faults "no wood is drawn under the water's surface (row ${surface_row}, tinted #${wet_wood_colour})\n")
  else()
    list(GET wet_wood 1 wet_bottom)
    math(EXPR wet_depth "${wet_bottom} - ${surface_row}")
    if(wet_depth GREATER float_most)
      string(APPEND faults "the wood under the surface reaches row ${wet_bottom}, ${wet_depth} px into the water\n")
    endif()
  endif()
  # A ball (1.07 across) floats with a third of it under the surface: its white between a ball's height above the
  # surface and half of one below.
  math(EXPR ball_rise "${surface_row} - ${ball_top}")
  math(EXPR ball_depth "${ball_bottom} - ${surface_row}")
  if(ball_rise GREATER stone_most OR ball_depth GREATER float_most)
    string(APPEND faults "a ball does not float at the surface (row ${surface_row}): the balls' white is drawn on "
                         "rows ${ball_top} to ${ball_bottom}\n")
  endif()
else()
  message(FATAL_ERROR "unknown LAB '${LAB}'")
endif()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "${LAB} ${CONTAINER} at ${SIZE}:\n${faults}(the screenshots are kept in ${WORK})")
endif()
