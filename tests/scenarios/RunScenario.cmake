# Runs one scenario with the sitework program; fails on a non-zero exit or on output that differs
# from the scenario's .expected file, when there is one.
execute_process(COMMAND ${SITEWORK} run ${SCENARIO}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "sitework run ${SCENARIO} exited with ${code}\n${err}")
endif()
string(REGEX REPLACE "\\.json$" ".expected" expected_file ${SCENARIO})
if(EXISTS ${expected_file})
  file(READ ${expected_file} expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "output of ${SCENARIO} differs from ${expected_file}\n--- got:\n${out}--- expected:\n${expected}")
  endif()
endif()
