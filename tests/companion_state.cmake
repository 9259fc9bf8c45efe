# Walks the training ground's Type-12 forward, then jumps, and reads the
# player's visible body from the state summary: a dash plays motion 1001 with
# the burners at glow 3, a jump begun in the dash 1003 at glow 7, and in the
# machine's own view the body is parked out of sight.
file(MAKE_DIRECTORY ${OUT})
function(run_case name frames input motion level)
  file(WRITE ${OUT}/${name}.txt "${input}")
  execute_process(
    COMMAND ${RUNNER} --data ${DATA} --enter 13 --frames ${frames} --input ${OUT}/${name}.txt
            --state ${OUT}/${name}.json
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: headless_run exited with ${status}")
  endif()
  file(READ ${OUT}/${name}.json state)
  string(JSON got_motion GET "${state}" companion motion)
  string(JSON got_level GET "${state}" companion burner_level)
  string(JSON x GET "${state}" companion x)
  if(NOT got_motion EQUAL ${motion} OR NOT got_level EQUAL ${level} OR NOT x EQUAL 268435455)
    message(FATAL_ERROR "${name}: motion ${got_motion}, glow ${got_level}, x ${x}; "
                        "expected ${motion}, ${level}, 268435455")
  endif()
endfunction()
run_case(dash 30 "5 key 17 down\n" 1001 3)
run_case(jump 70 "5 key 17 down\n40 key 42 down\n41 key 42 up\n" 1003 7)
