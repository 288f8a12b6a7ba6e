# Runs the demo's asset generator into a staging folder and assembles its output into the game:
# the music (data/bgm) goes into data/bgm.cab and the system sounds (data/sysse) into
# data/sysse.cab, so that every run reads from archives; everything else is copied loose.
#
# Variables: GENERATOR, PACK (the tools), STAGING, GAME (folders), STAMP (written last).
file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${GENERATOR} ${STAGING} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the demo's asset generator failed (${result})")
endif()

file(MAKE_DIRECTORY ${GAME}/data)
foreach(packed bgm sysse)
  file(GLOB members ${STAGING}/data/${packed}/*)
  list(SORT members)
  file(REMOVE ${GAME}/data/${packed}.cab)
  if(NOT members)
    message(FATAL_ERROR "the generator made nothing for data/${packed}")
  endif()
  execute_process(COMMAND ${PACK} create ${GAME}/data/${packed}.cab ${members}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "packing data/${packed}.cab failed (${result})")
  endif()
  file(REMOVE_RECURSE ${STAGING}/data/${packed})
endforeach()

file(COPY ${STAGING}/ DESTINATION ${GAME})
file(TOUCH ${STAMP})
