# A long run with --log holds little more memory than one without: the log
# keeps the sound and music calls it writes, not every drawing call.
file(MAKE_DIRECTORY ${OUT})
foreach(run plain logged)
  set(extra "")
  if(run STREQUAL "logged")
    set(extra --log ${OUT}/sound.log)
  endif()
  execute_process(
    COMMAND ${PEAK_RSS} ${RUNNER} --data ${DATA} --frames 1500 --enter 13 ${extra}
    RESULT_VARIABLE status OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with ${status}")
  endif()
  if(NOT out MATCHES "peak_rss_kb ([0-9]+)")
    message(FATAL_ERROR "no memory figure for the ${run} run: ${out}")
  endif()
  set(rss_${run} ${CMAKE_MATCH_1})
endforeach()
math(EXPR limit "${rss_plain} * 3 / 2")
message(STATUS "peak memory: ${rss_plain} KB without the log, ${rss_logged} KB with it")
if(rss_logged GREATER limit)
  message(FATAL_ERROR "--log took ${rss_logged} KB, over 1.5 times the ${rss_plain} KB of a run without it")
endif()
# The log still holds what it is for: the training ground's music and chime.
file(READ ${OUT}/sound.log log)
if(NOT log MATCHES "\n[0-9]+ PlayMusic [^\n]*training\\.ogg" OR NOT log MATCHES "\n11 PlaySoundMem ")
  message(FATAL_ERROR "the sound log lacks the music or the chime")
endif()
