# Runs the fuzzer for SECONDS over a working corpus grown from the seed files; fails on any crash.
file(MAKE_DIRECTORY ${CORPUS})
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
                        ${CORPUS} ${SEEDS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the scene loader fuzzer failed (${code})\n${out}\n${err}")
endif()
