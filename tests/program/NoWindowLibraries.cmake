# cmake -DPROGRAM=... -P NoWindowLibraries.cmake: fails when the program itself needs a window, font or
# sound library (they belong to the window module it loads on demand).
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
foreach(unwanted SDL2 SDL2_ttf SDL2_mixer freetype asound pulse X11 stb)
  if(libraries MATCHES "lib${unwanted}[-.]")
    message(FATAL_ERROR "${PROGRAM} needs lib${unwanted}:\n${libraries}")
  endif()
endforeach()
