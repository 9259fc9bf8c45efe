# Runs a scene whose object script names itself: the game must end at once
# with status 1 and a report that names the script.
file(REMOVE_RECURSE ${OUT})
file(COPY ${FIXTURE}/ DESTINATION ${OUT})
execute_process(
  COMMAND ${RUNNER} --data ${OUT} --frames 30 --enter 13
  RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "headless_run exited with ${status}, not 1")
endif()
file(READ ${OUT}/error_v300.log report)
if(NOT report MATCHES "Object/cub_obj_base 2780\n")
  message(FATAL_ERROR "no chain report: ${report}")
endif()
if(NOT report MATCHES ">./obj_senario/ObjSenario00001.sen\n")
  message(FATAL_ERROR "the report does not name the script: ${report}")
endif()
