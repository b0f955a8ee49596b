# Makes the levels a second time into ACTUAL and fails unless every file is the same as in
# EXPECTED: the daily puzzles of DAYS days from DATE, or (without DATE) the endless levels that
# EXPECTED holds, from the shipped levels in SHIPPED.
# Run with -DTOOL=facets-levels -DSETTINGS=… -DEXPECTED=… -DACTUAL=… and -DDATE=… -DDAYS=… or
# -DSHIPPED=….
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${ACTUAL})
if(DATE)
    execute_process(COMMAND ${TOOL} daily --date ${DATE} --days ${DAYS} --out ${ACTUAL}
                            --settings ${SETTINGS}
                    RESULT_VARIABLE result OUTPUT_QUIET)
else()
    file(GLOB expected RELATIVE ${EXPECTED} ${EXPECTED}/level_*.json)
    set(numbers "")
    foreach(name IN LISTS expected)
        string(REGEX REPLACE "level_([0-9]+)\\.json" "\\1" n ${name})
        list(APPEND numbers ${n})
    endforeach()
    list(SORT numbers COMPARE NATURAL)
    list(GET numbers 0 from)
    list(GET numbers -1 to)
    execute_process(COMMAND ${TOOL} endless --from ${from} --to ${to} --out ${ACTUAL}
                            --settings ${SETTINGS} --shipped ${SHIPPED}
                    RESULT_VARIABLE result OUTPUT_QUIET)
endif()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "making the levels again failed (${result})")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CompareLevels.cmake)
