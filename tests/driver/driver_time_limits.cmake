# The time limits of the long driver runs, each from its own measured time (docs/driver.md, "Time limits").
#
# driver_seconds holds KEY=SECONDS: a run's wall time measured at 1920x1080 on the normal build, rounded up; the
# KEY is the test's name without "driver_" and without its size ("watched_painting" for
# driver_watched_painting_2048x1536). driver_time_limits_from_table() gives every test of the directory whose KEY
# the table holds the limit
#
#   max(kDriverLimitFloor, SECONDS x size factor x runs x kDriverLimitMargin)
#
# where the size factor is 1, or for a watched run (driver_watched_*, the crawls) the screen's pixels over
# 1920x1080 when that is more (the watch's cost grows with the pixels it reads; a smaller screen still pays the
# app's own time), and runs is 2 for a stepped run (driver_steps_*: a check with only known faults is taken out and
# the script played again). The margin keeps a run inside its limit on a machine busy well past its cores (a crawl
# of 9 s alone ran past its 60 s limit under a load of 40). A test whose KEY the table lacks keeps the limit it was
# given. The sanitizer build keeps the limits it was given (its runs are many times slower, and none there ends for
# a limit under ten minutes: the directory's end).
set(kDriverLimitFloor 60)
set(kDriverLimitMargin 12)

# Measured on the normal build at 1920x1080, three runs at a time on the shared 15-core machine (load about 14),
# each rounded up to whole seconds (ctest's own times).
set(driver_seconds
    games_screens=2 menus_crawl=19 start_crawl_register=17 start_crawl_server_down=5 start_crawl_sign_in=7
    steps_balloon=2 steps_build_letter=2 steps_build_letter_crab=2 steps_celebration=2 steps_circle_pairs=1
    steps_clock_analogue=1 steps_clock_digital=1 steps_colour_picture=3 steps_counting_pets=1 steps_drag_onto_place=1
    steps_dragonfly=3 steps_feed_the_aliens=2 steps_find_letters=1 steps_first_jigsaw=1 steps_first_word=1
    steps_friction=1 steps_games_level=2 steps_gift_runner=2 steps_hear_and_tap=2 steps_infinite_runner=3
    steps_jumping_pets=2 steps_laser_ship=3 steps_letter_hunt=1 steps_letter_journey=3 steps_memory_cards=3
    steps_number_games=3 steps_painting=2 steps_picture_bingo=3 steps_reader_games=2 steps_reader_sentence_alone=1
    steps_river=3 steps_senses=1 steps_shadow=1 steps_shape_bubbles=3 steps_shape_jigsaw=3 steps_space_ship=1
    steps_tracing_sample=1 steps_tree_party=2 steps_word_bingo=1 steps_word_in_story=2 watched_balloon=8
    watched_build_letter=2 watched_build_letter_crab=5 watched_celebration=3 watched_circle_pairs=2
    watched_clock_analogue=2 watched_clock_digital=2 watched_colour_picture=5 watched_counting_pets=5
    watched_drag_onto_place=1 watched_dragonfly=15 watched_feed_the_aliens=4 watched_find_letters=1
    watched_first_jigsaw=2 watched_first_word=2 watched_friction=1 watched_games_level=2 watched_gift_runner=15
    watched_hear_and_tap=4 watched_infinite_runner=9 watched_jumping_pets=5 watched_laser_ship=7 watched_letter_hunt=1
    watched_letter_journey=12 watched_memory_cards=4 watched_number_games=5 watched_painting=4
    watched_parts_alone_crab-jigsaw-shapes=1 watched_parts_alone_endless-number-part2=1
    watched_parts_alone_endless-reader-puzzle-part2=1 watched_parts_alone_first-word-part2=1
    watched_parts_alone_first-word-part3=1 watched_parts_alone_levels_1=27 watched_parts_alone_levels_2=22
    watched_parts_alone_levels_3=21 watched_parts_alone_levels_4=14 watched_parts_alone_sample-drag-part2=1
    watched_picture_bingo=7 watched_reader_games=3 watched_reader_sentence_alone=1 watched_river=17
    watched_science_body=5 watched_science_floating=2 watched_science_gravity=8 watched_science_water=2
    watched_senses=1 watched_shadow=5 watched_shape_bubbles=7 watched_shape_jigsaw=6 watched_space_ship=2
    watched_tracing_sample=2 watched_tree_party=3 watched_video_scene=2 watched_word_bingo=2 watched_word_in_story=3
)

function(driver_time_limits_from_table)
  foreach(entry IN LISTS driver_seconds)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 key)
    list(GET entry 1 seconds)
    set(seconds_${key} ${seconds})
  endforeach()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    set(size "")
    set(key "${test}")
    if(key MATCHES "^(.*)_([0-9]+)x([0-9]+)$")
      set(key "${CMAKE_MATCH_1}")
      set(width ${CMAKE_MATCH_2})
      set(height ${CMAKE_MATCH_3})
      set(size ON)
    endif()
    string(REGEX REPLACE "^driver_" "" key "${key}")
    if(NOT DEFINED seconds_${key})
      continue()
    endif()
    # In thousandths, so the size factor keeps its fraction in CMake's whole-number arithmetic.
    set(factor 1000)
    if(size AND key MATCHES "^watched_|crawl")
      math(EXPR factor "${width} * ${height} * 1000 / (1920 * 1080)")
      if(factor LESS 1000)
        set(factor 1000)
      endif()
    endif()
    set(runs 1)
    if(key MATCHES "^steps_")
      set(runs 2)
    endif()
    math(EXPR limit "(${seconds_${key}} * ${factor} * ${runs} * ${kDriverLimitMargin} + 999) / 1000")
    if(limit LESS kDriverLimitFloor)
      set(limit ${kDriverLimitFloor})
    endif()
    set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
  endforeach()
endfunction()
