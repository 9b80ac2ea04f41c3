# Layers: one static library per source folder, linked to the libraries of the folders it may use.
# Every layer is recorded with its direct dependencies; sitework_check_layers() writes them to
# layers.txt and adds a build step (cmake/CheckLayers.cmake) that fails on an include of a folder the
# including folder does not depend on, directly or through the layers below it.

# Declares the library TARGET built from the .cpp files below DIR (a folder of the source tree),
# linked PUBLIC to the layers in DEPS and the outside libraries in LIBS.
function(sitework_layer target dir)
  cmake_parse_arguments(PARSE_ARGV 2 L "" "" "DEPS;LIBS")
  sitework_sources(sources ${PROJECT_SOURCE_DIR}/${dir})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${L_DEPS} ${L_LIBS})
  sitework_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY SITEWORK_LAYERS ${target})
  set_property(GLOBAL PROPERTY SITEWORK_LAYER_DIR_${target} ${dir})
  set_property(GLOBAL PROPERTY SITEWORK_LAYER_DEPS_${target} "${L_DEPS}")
endfunction()

# Records the folder DIR of a program TARGET as the top layer, using the layers in DEPS (a
# program's folder is checked like a library's).
function(sitework_program_layer target dir)
  cmake_parse_arguments(PARSE_ARGV 2 L "" "" "DEPS")
  set_property(GLOBAL APPEND PROPERTY SITEWORK_LAYERS ${target})
  set_property(GLOBAL PROPERTY SITEWORK_LAYER_DIR_${target} ${dir})
  set_property(GLOBAL PROPERTY SITEWORK_LAYER_DEPS_${target} "${L_DEPS}")
endfunction()

# Writes layers.txt ("dir: dir of each direct dependency" per layer) and adds the include check to
# the build, ahead of every layer's compilation. Call once, after every layer is declared.
function(sitework_check_layers)
  get_property(layers GLOBAL PROPERTY SITEWORK_LAYERS)
  set(text "")
  foreach(layer ${layers})
    get_property(dir GLOBAL PROPERTY SITEWORK_LAYER_DIR_${layer})
    get_property(deps GLOBAL PROPERTY SITEWORK_LAYER_DEPS_${layer})
    set(line "${dir}:")
    foreach(dep ${deps})
      get_property(dep_dir GLOBAL PROPERTY SITEWORK_LAYER_DIR_${dep})
      if(NOT dep_dir)
        message(FATAL_ERROR "layer ${layer} depends on ${dep}, which is not a layer")
      endif()
      string(APPEND line " ${dep_dir}")
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  set(layers_file ${CMAKE_BINARY_DIR}/layers.txt)
  file(WRITE ${layers_file}.new "${text}")
  file(COPY_FILE ${layers_file}.new ${layers_file} ONLY_IF_DIFFERENT)
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
       ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/game/*.cpp
       ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DLAYERS=${layers_file} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${layers_file} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that every include goes to a layer below"
    VERBATIM)
  add_custom_target(layer_check ALL DEPENDS ${stamp})
  foreach(layer ${layers})
    add_dependencies(${layer} layer_check)
  endforeach()
endfunction()
