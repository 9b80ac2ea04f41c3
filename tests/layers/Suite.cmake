# The include check that keeps every layer to the layers below it, run on small fixture trees.
add_test(NAME layers.check_fixtures
         COMMAND ${CMAKE_COMMAND} -DCHECK=${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
                 -DFIXTURES=${CMAKE_CURRENT_LIST_DIR}/fixtures -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayersTest.cmake)
