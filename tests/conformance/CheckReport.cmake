# Runs the broken modules' suite (PROGRAM, under EMULATOR when cross-built),
# which must fail, and compares the cases its JUnit report marks failed, as
# "<module> <promise> <scenario>" lines, with EXPECTED.
set(report broken-modules-report.xml)
file(REMOVE ${report})
set(ENV{ZOR_CONFORMANCE_REPORT} ${report})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(status EQUAL 0)
    message(FATAL_ERROR "the broken modules' suite passed:\n${output}")
endif()
if(NOT EXISTS ${report})
    message(FATAL_ERROR "the broken modules' suite wrote no report:\n${output}")
endif()
# A broken promise fails at the suite's line in the module's own test.
if(NOT output MATCHES "BrokenModules\\.cpp:[0-9]+: Failure" OR output MATCHES "ConformanceSuite\\.cpp")
    message(FATAL_ERROR "the failures are not reported at the broken modules' suites:\n${output}")
endif()
# The report a person reads, for the log.
string(FIND "${output}" "Conformance of" start)
string(SUBSTRING "${output}" ${start} -1 table)
message("${table}")

file(STRINGS ${report} lines REGEX "<failure")
set(failed "")
foreach(line IN LISTS lines)
    string(REGEX MATCH "classname=\"([^\"]*)\\.driver\\.([^\"]*)\" name=\"([^\"]*)\"" found "${line}")
    list(APPEND failed "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
endforeach()
list(SORT failed)
file(STRINGS ${EXPECTED} expected REGEX "^[^#]")
list(SORT expected)
if(NOT failed STREQUAL expected)
    string(REPLACE ";" "\n  " failed "${failed}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "the report's failures:\n  ${failed}\nexpected:\n  ${expected}")
endif()
