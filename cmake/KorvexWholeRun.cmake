# cmake -DBINARY=<test binary> -DFOLDER=<folder> -P KorvexWholeRun.cmake
# Runs every test of the binary in one process, with the folder (emptied first) as its current folder. Fails when
# the binary fails or leaves anything in the folder.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND "${BINARY}" WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${BINARY} run whole: ${result}")
endif()
file(GLOB left "${FOLDER}/*")
if(left)
  message(FATAL_ERROR "${BINARY} left files in its current folder: ${left}")
endif()
