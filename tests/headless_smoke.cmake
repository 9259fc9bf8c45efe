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
