# The mission scripts are the generator's output: written afresh into a copy of
# content/, they must match the committed files byte for byte.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SOURCE}/content DESTINATION ${OUT})
execute_process(
  COMMAND ${PYTHON} ${SOURCE}/tools/missions/make_missions.py --content ${OUT}/content
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_missions.py failed (${status}): ${err}")
endif()
execute_process(
  COMMAND diff -r ${SOURCE}/content ${OUT}/content
  RESULT_VARIABLE status OUTPUT_VARIABLE changes)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the committed mission scripts are not what tools/missions/make_missions.py writes; "
    "run it and commit its output:\n${changes}")
endif()
