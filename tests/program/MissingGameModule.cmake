# cmake -DPROGRAM=... -DWORK=DIR -P MissingGameModule.cmake: the program copied alone into DIR still answers
# --version, and a command that needs the game fails with a message naming the missing module.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${PROGRAM} DESTINATION ${WORK})
get_filename_component(name ${PROGRAM} NAME)
set(alone ${WORK}/${name})
file(WRITE ${WORK}/one.scn "expect scene Boot\n")

execute_process(COMMAND ${alone} --version OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version without the game module: status ${status}, output '${out}'")
endif()

execute_process(COMMAND ${alone} script ${WORK}/one.scn OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL 1 OR NOT err MATCHES "vorthanix: cannot load the game: .*libvorthanix-game\\.so")
  message(FATAL_ERROR "script without the game module: status ${status}, errors '${err}'")
endif()
