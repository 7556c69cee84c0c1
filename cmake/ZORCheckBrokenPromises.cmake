# The CTest entry of zor_add_module_validation(... BREAKS <case>...): runs the
# validator's command, given after --, and passes when it reports broken
# promises (exit 1) and the cases its report lists as broken, "<promise> in
# <scenario> (<frame>)", are exactly EXPECTED, joined by |. The validator's
# output is printed whole.
#   cmake -DEXPECTED=<case>|<case> -P ZORCheckBrokenPromises.cmake -- <command>...
cmake_minimum_required(VERSION 3.25)

set(command)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_separator)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(NOT command OR NOT DEFINED EXPECTED)
    message(FATAL_ERROR "usage: cmake -DEXPECTED=<case>|<case> -P ${CMAKE_SCRIPT_MODE_FILE} "
        "-- <validator command>")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(NOTICE "${out}${err}")
if(NOT status STREQUAL "1")
    message(FATAL_ERROR "the validation ended with ${status}, where broken promises end it with 1")
endif()

# The report's lines of broken cases: "  <promise> in <scenario> (<frame>): <why>".
string(REGEX MATCHALL "\n  [A-Za-z0-9]+ in [A-Za-z0-9]+ \\([^)\n]+\\): " lines "${out}")
set(broken)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n  (.*): $" "\\1" case "${line}")
    list(APPEND broken "${case}")
endforeach()
string(REPLACE "|" ";" expected "${EXPECTED}")

set(unexpected ${broken})
list(REMOVE_ITEM unexpected ${expected})
set(kept ${expected})
list(REMOVE_ITEM kept ${broken})
if(unexpected OR kept)
    list(JOIN unexpected ", " unexpected)
    list(JOIN kept ", " kept)
    message(FATAL_ERROR "the validation did not break exactly ${EXPECTED}:"
        " broken besides: ${unexpected}; kept although expected broken: ${kept}")
endif()
list(JOIN broken ", " broken)
message(NOTICE "broken as expected: ${broken}")
