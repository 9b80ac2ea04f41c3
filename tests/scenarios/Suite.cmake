# End-to-end scenario files: every tests/scenarios/*.json runs as `sitework run FILE` and must exit 0.
# When FILE.expected sits beside it, the printed lines must match it byte for byte.
file(GLOB scenario_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
foreach(scenario ${scenario_files})
  get_filename_component(name ${scenario} NAME_WE)
  add_test(NAME scenario.${name}
           COMMAND ${CMAKE_COMMAND} -DSITEWORK=$<TARGET_FILE:sitework> -DSCENARIO=${scenario}
                   -P ${CMAKE_CURRENT_LIST_DIR}/RunScenario.cmake)
endforeach()
