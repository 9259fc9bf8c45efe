# Runs the game headless for a few passes and checks the summary and picture.
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${RUNNER} --data ${DATA} --frames 5 --shot 3:${OUT}/shot3.png --state ${OUT}/state.json
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "headless_run exited with ${status}")
endif()
file(READ ${OUT}/state.json state)
if(NOT state MATCHES "\"passes\": 5")
  message(FATAL_ERROR "unexpected state: ${state}")
endif()
if(NOT EXISTS ${OUT}/shot3.png)
  message(FATAL_ERROR "no picture written")
endif()

# A mission or machine kind that does not fit the game's byte is refused, not cut.
foreach(bad "--mission;256" "--kind;300" "--mission;-1")
  execute_process(COMMAND ${RUNNER} --data ${DATA} --frames 1 ${bad}
    RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "must be a number 0\\.\\.255")
    message(FATAL_ERROR "${bad} was not refused: ${status} ${err}")
  endif()
endforeach()
execute_process(COMMAND ${RUNNER} --data ${DATA} --frames 1 --mission 255 --kind 255
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--mission 255 --kind 255 were refused: ${status} ${err}")
endif()
