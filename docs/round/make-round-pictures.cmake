# Plays the demo round headless (cmake -P, called by the round_pictures target) and copies the
# shots the README shows into docs/round, so the pictures there are always a fresh run's.
#   -DGAME=<yolkfield binary> -DSOURCE=<source tree> -DWORK=<scratch folder>
set(SHOTS home-3-ready step1-05-three-yolks step2-08-frying step3-02-fillings dec-04-decorated
  eat-02-half eat-03-finished)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    ${GAME} --headless --frame 320x480 --seed 3 --data data --script ${SOURCE}/shell/demo.script
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the demo round failed (${status})")
endif()
# Only pictures whose pixels changed are written (the shots' own files are larger).
execute_process(
  COMMAND python3 ${SOURCE}/docs/round/copy-new-pictures.py ${WORK} ${SOURCE}/docs/round ${SHOTS}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the shots could not be copied (${status})")
endif()
