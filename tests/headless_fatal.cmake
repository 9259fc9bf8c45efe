# A run that ends on a fatal report still writes its state and its log, and the
# tool exits with 1. The fixture's training ground asks for an unknown type.
file(REMOVE_RECURSE ${OUT})
# The game writes its error log into its folder: run on a copy.
file(COPY ${FIXTURE}/ DESTINATION ${OUT}/game)
execute_process(
  COMMAND ${RUNNER} --data ${OUT}/game --frames 30 --enter 13 --state ${OUT}/state.json
    --log ${OUT}/sound.log
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "headless_run exited with ${status}, not 1: ${err}")
endif()
if(NOT EXISTS ${OUT}/state.json OR NOT EXISTS ${OUT}/sound.log)
  message(FATAL_ERROR "the state or the log was not written")
endif()
file(READ ${OUT}/state.json state)
string(FIND "${state}" "\"fatal\": {\"source\": \"Control/cub_object_factory\", \"line\": 29617, \"message\": \"不明なオブジェクトのインスタンスを生成しようとしました。\"}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no factory report in the state: ${state}")
endif()
# The report itself is in code page 932; its value line is the type asked for.
file(READ ${OUT}/game/error_v300.log report)
if(NOT report MATCHES "Control/cub_object_factory 29617\n[^\n]+\n7\n")
  message(FATAL_ERROR "unexpected error log: ${report}")
endif()
