# cmake -DFILES="PROGRAM;GAME_MODULE" -P NoWindowLibraries.cmake: fails when the program or its game module
# needs a window, font or sound library (they belong to the window module loaded on demand), or when the
# program itself needs the game's physics, navigation or cipher libraries (they belong to the game module,
# which --version and --help never load).
function(needed_libraries file out)
  execute_process(COMMAND ldd ${file} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${file} failed")
  endif()
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

function(refuse file libraries)
  foreach(unwanted ${ARGN})
    if(libraries MATCHES "lib${unwanted}[-.]")
      message(FATAL_ERROR "${file} needs lib${unwanted}:\n${libraries}")
    endif()
  endforeach()
endfunction()

list(GET FILES 0 program)
foreach(file ${FILES})
  needed_libraries(${file} libraries)
  refuse(${file} "${libraries}" SDL2 SDL2_ttf SDL2_mixer freetype asound pulse X11 stb epoxy)
  if(file STREQUAL program)
    refuse(${file} "${libraries}" BulletDynamics BulletCollision LinearMath Recast Detour crypto spdlog fmt)
  endif()
endforeach()
