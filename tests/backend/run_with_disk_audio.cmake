# Runs the app in a window under Xvfb with SDL's "disk" audio driver, which writes what the window plays into a
# file instead of a sound device, and checks the file sounds for at least MIN_SECONDS.
# -DXVFB_RUN=... -DAPP=... -DCONTENT=... -DLEVEL=... (a package opened as a level) -DSCRIPT=... -DWORK=...
# -DLOUDNESS=... (the audio_loudness program) -DMIN_SECONDS=...
include(${CMAKE_CURRENT_LIST_DIR}/window_run.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${WORK}/audio.raw
                        ${XVFB_RUN} ${APP} --seed 1 --content ${CONTENT} --play-level ${LEVEL} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
window_run_passed("${rc}" "${err}")
if(err MATCHES "no sound:")
  message(FATAL_ERROR "the run opened no audio device:\n${err}")
endif()
execute_process(COMMAND ${LOUDNESS} ${WORK}/audio.raw ${MIN_SECONDS} RESULT_VARIABLE sounding
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
message(STATUS "${report}")
if(NOT sounding EQUAL 0)
  message(FATAL_ERROR "the window run did not play its voices (kept in ${WORK}):\n${report}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
