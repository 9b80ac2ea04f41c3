# Plays crane level 0 to its finish and opens level 1 with real X pointer events (xdotool) on a real
# window under Xvfb, at one window size. Skipped with a message when a tool it needs is missing.
foreach(tool xvfb-run xdotool python3)
  string(REPLACE "-" "_" var "HAVE_${tool}")
  find_program(${var} ${tool})
  if(NOT ${var})
    message("crane mouse play skipped: ${tool} is not installed (scripts/install-deps.sh installs it)")
    return()
  endif()
endforeach()
execute_process(COMMAND ${HAVE_xvfb_run} -a -s "-screen 0 ${WIDTH}x${HEIGHT}x24"
                        ${HAVE_python3} ${DRIVER} ${SITEWORK} ${WIDTH} ${HEIGHT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "crane mouse play at ${WIDTH}x${HEIGHT} failed (${code})\n${err}")
endif()
