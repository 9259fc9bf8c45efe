# Plays the opening of one campaign mission (MISSION, the Type-12) through the
# real game for 300 passes: the placeholder's walk-in, the hand-over and the
# first seconds under the judge. The game folder is linked into a folder of
# its own, so whatever the run writes stays out of the shared one.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(GLOB entries RELATIVE ${DATA} ${DATA}/*)
foreach(entry ${entries})
  if(NOT entry MATCHES "\\.(dat|log)$")
    file(CREATE_LINK ${DATA}/${entry} ${OUT}/data/${entry} SYMBOLIC)
  endif()
endforeach()

execute_process(
  COMMAND ${RUNNER} --data ${OUT}/data --enter 14 --mission ${MISSION} --frames 300
          --state ${OUT}/state.json
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mission ${MISSION}: headless_run exited with ${status}: ${err}")
endif()
file(READ ${OUT}/state.json state)
string(JSON passes GET "${state}" passes)
string(JSON fatal ERROR_VARIABLE no_fatal GET "${state}" fatal)
# A fresh folder has no settings file yet; every other file must be there.
string(JSON names GET "${state}" missing_files)
string(REPLACE "\"./config.dat\"" "" others "${names}")
if(NOT passes EQUAL 300 OR others MATCHES "\"" OR NOT no_fatal)
  message(FATAL_ERROR "mission ${MISSION}: ${passes} passes, missing ${names}, fatal ${fatal}")
endif()

# The judge of the mission's number watches, nothing is decided yet, and the
# counted enemies it reads from t 29 on are there.
math(EXPR judge "40199 + ${MISSION}")
string(JSON scene GET "${state}" scene_state)
string(JSON has_judge GET "${state}" mission judge)
string(JSON outcome GET "${state}" mission outcome)
string(JSON enemies GET "${state}" mission enemies)
if(NOT scene EQUAL 14 OR NOT has_judge EQUAL judge OR NOT outcome EQUAL 0 OR NOT enemies GREATER 0)
  message(FATAL_ERROR "mission ${MISSION}: scene ${scene}, judge ${has_judge}, outcome ${outcome}, enemies ${enemies}")
endif()

# The chosen machine took over from the placeholder; the ground of the
# mission's map lies under it; a friendly CCV commands in every mission but 3.
string(JSON player_type ERROR_VARIABLE no_player GET "${state}" player type)
if(no_player OR NOT player_type EQUAL 0)
  message(FATAL_ERROR "mission ${MISSION}: player ${player_type} ${no_player}")
endif()
math(EXPR ground "19999 + ${MISSION}")
if(MISSION EQUAL 9)
  set(ground 23008)
endif()
string(FIND "${state}" "{\"type\": ${ground}," at_ground)
string(FIND "${state}" "{\"type\": 6," at_ccv)
if(at_ground EQUAL -1)
  message(FATAL_ERROR "mission ${MISSION}: no ground ${ground}")
endif()
if(MISSION EQUAL 3)
  if(NOT at_ccv EQUAL -1)
    message(FATAL_ERROR "mission 3 has a CCV")
  endif()
elseif(at_ccv EQUAL -1)
  message(FATAL_ERROR "mission ${MISSION}: no friendly CCV")
endif()
