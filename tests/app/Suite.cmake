# The `sitework` program run as a player or a script would: its options, exit codes, what it leaves
# in the progress store, and the replays it records and plays.
add_executable(app_tests ${CMAKE_CURRENT_LIST_DIR}/ProgramTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ReplayCommandTest.cpp
               ${CMAKE_CURRENT_LIST_DIR}/ResourcePrefetchTest.cpp ${PROJECT_SOURCE_DIR}/app/ResourcePrefetch.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../support/TestMain.cpp)
target_include_directories(app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/.. ${PROJECT_SOURCE_DIR})
target_link_libraries(app_tests PRIVATE sw_engine GTest::gtest)
target_compile_definitions(app_tests PRIVATE SITEWORK_BINARY="$<TARGET_FILE:sitework>"
                                             SITEWORK_APP_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")
add_dependencies(app_tests sitework)
sitework_warnings(app_tests)
gtest_discover_tests(app_tests DISCOVERY_TIMEOUT 60)

add_test(NAME install.runs_from_anywhere
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
                 -P ${CMAKE_CURRENT_LIST_DIR}/Install.cmake)
