# Shared build settings: warnings for our own targets and a source glob per folder.

# Applies the project's warning flags to a target we own.
function(sitework_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast)
  if(SITEWORK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Collects the .cpp files below DIR (recursively) into OUT; new files are picked up at build time.
function(sitework_sources OUT DIR)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${DIR}/*.cpp")
  set(${OUT} ${found} PARENT_SCOPE)
endfunction()
