# Runs the layer check on small source trees: a tree whose includes all go downward passes; an
# include of a higher layer, of a layer beside (here in angle brackets), or a file outside every layer
# fails with its name.
#   cmake -DCHECK=cmake/CheckLayers.cmake -DFIXTURES=tests/layers/fixtures -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.22)
set(cases
  "clean|0|"
  "upward|1|engine/low/Low.h: engine/low must not include engine/mid/Mid.h: engine/mid is not a layer below it"
  "sideways|1|engine/side/Side.cpp: engine/side must not include engine/mid/Mid.h: engine/mid is not a layer below it"
  "stray|1|engine/unlisted/Stray.cpp: belongs to no layer")
set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 tree)
  list(GET fields 1 want_failure)
  list(GET fields 2 want_message)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURES}/${tree} -DLAYERS=${FIXTURES}/layers.txt -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps long messages; compare with the line breaks and indentation taken out.
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
  if(want_failure AND rc EQUAL 0)
    string(APPEND failures "${tree}: the check passed; it should fail with '${want_message}'\n")
  elseif(NOT want_failure AND NOT rc EQUAL 0)
    string(APPEND failures "${tree}: the check failed; it should pass. It said: ${said}\n")
  elseif(want_message)
    string(FIND "${said}" "${want_message}" at)
    if(at EQUAL -1)
      string(APPEND failures "${tree}: expected '${want_message}' in: ${said}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
