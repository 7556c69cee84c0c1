# Runs navdnd-sim with the host's journal on, and compares what it printed
# (standard output and the trace on standard error apart), with addresses
# and line endings left out, with the files kept in tests/sim/journals, so
# that the native and the Windows build play each script alike.
#
#   cmake -DSIM=<navdnd-sim> [-DEMULATOR=<wine>] -DNAME=<name> -DEXPECTED=<dir>
#         [-DARGS=<arg,...>] [-DUPDATE=ON] -P CompareOutput.cmake
string(REPLACE "," ";" ARGS "${ARGS}")
execute_process(COMMAND ${EMULATOR} ${SIM} --journal ${ARGS}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "navdnd-sim ${ARGS} exited with ${status}:\n${err}")
endif()
foreach(stream out err)
    string(REPLACE "\r" "" text "${${stream}}")
    string(REGEX REPLACE "0x[0-9a-fA-F]+" "<address>" text "${text}")
    string(REGEX REPLACE "[0-9][0-9][0-9][0-9][0-9][0-9]+" "<address>" text "${text}")
    set(file ${EXPECTED}/${NAME}.${stream})
    if(UPDATE)
        file(WRITE ${file} "${text}")
        continue()
    endif()
    file(READ ${file} expected)
    if(NOT text STREQUAL expected)
        file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.${stream} "${text}")
        message(FATAL_ERROR "navdnd-sim ${ARGS}: its standard ${stream} differs from ${file}; "
                            "what it printed is in ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.${stream}")
    endif()
endforeach()
