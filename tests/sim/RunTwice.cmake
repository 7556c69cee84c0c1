# Runs navdnd-sim twice with the same arguments and fails when the two runs
# print differently (standard output or standard error) or exit differently.
#
#   cmake -DSIM=<navdnd-sim> [-DEMULATOR=<wine>] [-DARGS=<arg,...>] -P RunTwice.cmake
string(REPLACE "," ";" ARGS "${ARGS}")
foreach(run 1 2)
    execute_process(COMMAND ${EMULATOR} ${SIM} ${ARGS}
        OUTPUT_VARIABLE out${run} ERROR_VARIABLE err${run} RESULT_VARIABLE status${run})
endforeach()
if(NOT status1 STREQUAL status2 OR NOT out1 STREQUAL out2 OR NOT err1 STREQUAL err2)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/run1.out "${out1}${err1}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/run2.out "${out2}${err2}")
    message(FATAL_ERROR "navdnd-sim ${ARGS}: two runs differ (exit ${status1} and ${status2}); "
                        "they are in ${CMAKE_CURRENT_BINARY_DIR}/run1.out and run2.out")
endif()
if(out1 STREQUAL "")
    message(FATAL_ERROR "navdnd-sim ${ARGS} printed nothing:\n${err1}")
endif()
