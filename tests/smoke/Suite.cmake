# Windowed smoke test: opens the SDL window under Xvfb with Mesa's software OpenGL, renders the
# demo scene, checks the picture and drives a button with synthetic pointer events.
find_program(XVFB_RUN xvfb-run)
add_executable(smoke_tests ${CMAKE_CURRENT_LIST_DIR}/WindowSmokeTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SdlInputTest.cpp ${CMAKE_CURRENT_LIST_DIR}/OpenAlAudioTest.cpp
               ${CMAKE_CURRENT_LIST_DIR}/GlProgramLinkerTest.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../support/TestMain.cpp)
target_include_directories(smoke_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(smoke_tests PRIVATE sw_backends sw_engine GTest::gtest)
target_compile_definitions(smoke_tests PRIVATE SITEWORK_BINARY="$<TARGET_FILE:sitework>")
add_dependencies(smoke_tests sitework)
sitework_warnings(smoke_tests)
if(XVFB_RUN)
  add_test(NAME smoke.window
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x800x24" $<TARGET_FILE:smoke_tests>)
  # xvfb-run -a picks a free display number by racing for it: the windowed tests take turns.
  if(SITEWORK_SANITIZE)
    # The GL driver and D-Bus keep allocations for the life of the process: leak checks would report
    # them, not ours. Address and undefined-behaviour checks stay on.
    set_tests_properties(smoke.window PROPERTIES ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0"
                         TIMEOUT 600 RESOURCE_LOCK xvfb)
  else()
    set_tests_properties(smoke.window PROPERTIES ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1" TIMEOUT 180 RESOURCE_LOCK xvfb)
  endif()
else()
  add_test(NAME smoke.window
           COMMAND ${CMAKE_COMMAND} -E echo "smoke.window skipped: xvfb-run is not installed (apt-get install xvfb)")
  set_tests_properties(smoke.window PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: xvfb-run is not installed")
endif()

# A new player's first crane level with the mouse only, through real X pointer events.
foreach(size "1280;720" "1024;768")
  list(GET size 0 width)
  list(GET size 1 height)
  add_test(NAME smoke.crane_mouse_play_${width}x${height}
           COMMAND ${CMAKE_COMMAND} -DSITEWORK=$<TARGET_FILE:sitework> -DWIDTH=${width} -DHEIGHT=${height}
                   -DDRIVER=${CMAKE_CURRENT_LIST_DIR}/crane_mouse_play.py -P ${CMAKE_CURRENT_LIST_DIR}/RunCraneMousePlay.cmake)
  set_tests_properties(smoke.crane_mouse_play_${width}x${height} PROPERTIES
                       ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;LP_NUM_THREADS=2" TIMEOUT 600
                       SKIP_REGULAR_EXPRESSION "crane mouse play skipped" RESOURCE_LOCK xvfb)
endforeach()
