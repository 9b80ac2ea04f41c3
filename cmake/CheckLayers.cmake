# Fails when a source file includes a header of a layer its own layer does not depend on.
#   cmake -DROOT=SOURCE_DIR -DLAYERS=layers.txt -P CheckLayers.cmake
# layers.txt holds one line per layer, "dir: dir dir ...", naming the layers it uses directly; a
# layer may include its own headers and those of every layer it reaches through these lines. The
# files checked are the .h and .cpp files below ROOT/engine, ROOT/game and ROOT/app; each belongs to
# the layer of the longest listed folder that holds it, and a file in no listed folder is an error.
cmake_minimum_required(VERSION 3.22)

if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DROOT=SOURCE_DIR -DLAYERS=layers.txt -P CheckLayers.cmake")
endif()

file(STRINGS ${LAYERS} lines)
set(all_layers "")
foreach(line ${lines})
  if(NOT line MATCHES "^([^: ]+):(.*)$")
    message(FATAL_ERROR "${LAYERS}: line '${line}' is not 'dir: dir ...'")
  endif()
  set(dir ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" deps)
  separate_arguments(deps UNIX_COMMAND "${deps}")
  list(APPEND all_layers ${dir})
  set(direct_${dir} ${deps})
endforeach()

# What each layer reaches: its direct dependencies and everything they reach.
foreach(dir ${all_layers})
  set(reach ${direct_${dir}})
  set(todo ${reach})
  while(todo)
    list(POP_FRONT todo next)
    foreach(dep ${direct_${next}})
      if(NOT dep IN_LIST reach)
        list(APPEND reach ${dep})
        list(APPEND todo ${dep})
      endif()
    endforeach()
  endwhile()
  set(reach_${dir} ${reach})
endforeach()

# The listed layer holding PATH (relative to ROOT), or "" when none does.
function(layer_of path out)
  get_filename_component(folder ${path} DIRECTORY)
  set(found "")
  while(folder)
    if(folder IN_LIST all_layers)
      set(found ${folder})
      break()
    endif()
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}
     ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/game/*.h ${ROOT}/game/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
list(SORT files)
set(errors "")
foreach(file ${files})
  layer_of(${file} own)
  if(NOT own)
    string(APPEND errors "${file}: belongs to no layer (add its folder to a library)\n")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](engine|game|app)/")
  foreach(include ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${include}")
    layer_of(${header} target)
    if(NOT target OR target STREQUAL own OR target IN_LIST reach_${own})
      continue()
    endif()
    string(APPEND errors "${file}: ${own} must not include ${header}: ${target} is not a layer below it\n")
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes against the layers (${LAYERS}):\n${errors}")
endif()
