# Installs the build into a scratch prefix, then runs the installed program from another folder:
# it must find the installed content, not the source tree's.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code})")
endif()
foreach(file bin/sitework share/sitework/content/game.json share/sitework/content/scenes/giris.json
             share/applications/sitework.desktop share/icons/hicolor/256x256/apps/sitework.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/sitework --help WORKING_DIRECTORY ${PREFIX}/share
                RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "Content: ${PREFIX}/share/sitework/content")
  message(FATAL_ERROR "the installed program does not use its installed content:\n${out}")
endif()
execute_process(COMMAND ${PREFIX}/bin/sitework --headless --frames 60 --store ${PREFIX}/progress.db
                WORKING_DIRECTORY ${PREFIX}/share RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "ran 60 frames headless")
  message(FATAL_ERROR "the installed program did not run (${code}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
