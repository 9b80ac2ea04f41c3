# A short libFuzzer run of the scene loader, seeded with the scene test fixtures. Needs clang;
# without it the suite is left out.
find_program(SITEWORK_CLANGXX NAMES clang++ clang++-14)
if(SITEWORK_CLANGXX AND SITEWORK_BUILD_FUZZ)
  include(ExternalProject)
  set(fuzz_binary_dir ${CMAKE_BINARY_DIR}/fuzz)
  ExternalProject_Add(scene_loader_fuzz_build
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${fuzz_binary_dir}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${SITEWORK_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DSITEWORK_ROOT=${PROJECT_SOURCE_DIR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${fuzz_binary_dir} -j 4
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  add_test(NAME fuzz.scene_loader
           COMMAND ${CMAKE_COMMAND} -DFUZZER=${fuzz_binary_dir}/scene_loader_fuzz -DCORPUS=${fuzz_binary_dir}/corpus
                   -DSEEDS=${PROJECT_SOURCE_DIR}/tests/engine/scene/fixtures -DSECONDS=10
                   -P ${CMAKE_CURRENT_LIST_DIR}/RunFuzz.cmake)
endif()
