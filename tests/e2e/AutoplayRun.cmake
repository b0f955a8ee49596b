# A long run of the built-in player through the real executable, on a fresh save:
#   cmake -DFACETS=<facets> -DCONTENT=<folder> -DDATA=<folder> -DWINS=<n>
#         [-DMAX_HEAP_GROWTH_KIB=<k>] -P AutoplayRun.cmake
# Passes when the run ends by itself after WINS wins with exit code 0, no error line in the log
# and no sanitizer report, and, with MAX_HEAP_GROWTH_KIB, when the heap the player logs after each
# win grows by at most that much a level from the fifth win on (a leak of a level's objects grows
# it by hundreds of KiB a level; later levels are only a little larger than early ones).
foreach(required FACETS CONTENT DATA WINS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "AutoplayRun.cmake needs -D${required}=…")
    endif()
endforeach()
if(NOT EXISTS "${CONTENT}/StreamingAssets/Linux")
    message(FATAL_ERROR "no built content in ${CONTENT} (build it first, e.g. with ./test)")
endif()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
# A level takes a few hundred frames; the cap only ends a run that is stuck.
math(EXPR frames "${WINS} * 3000")
execute_process(
    COMMAND "${FACETS}" --headless --content "${CONTENT}" --data "${DATA}" --lang en_US
            --clock 2026-12-22T10:00:00 --autoplay=${WINS} --frames ${frames}
            --log "${DATA}/run.log"
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)

set(problems "")
if(NOT code EQUAL 0)
    list(APPEND problems "exit code ${code}")
endif()
foreach(report "ERROR: AddressSanitizer" "ERROR: LeakSanitizer" "WARNING: ThreadSanitizer"
               "runtime error:")
    string(FIND "${err}" "${report}" at)
    if(NOT at EQUAL -1)
        list(APPEND problems "a sanitizer report (${report})")
    endif()
endforeach()
string(JSON wins ERROR_VARIABLE jsonError GET "${out}" wins)
string(JSON errors ERROR_VARIABLE jsonError GET "${out}" errors)
if(jsonError)
    list(APPEND problems "no summary line (${jsonError})")
elseif(NOT wins EQUAL WINS OR NOT errors EQUAL 0)
    list(APPEND problems "${wins} wins and ${errors} error lines, not ${WINS} and 0")
endif()

file(STRINGS "${DATA}/run.log" lines)
set(heaps "")
foreach(line IN LISTS lines)
    if(line MATCHES "^\\[error\\]")
        list(APPEND problems "an error line: ${line}")
    elseif(line MATCHES "AutoPlayer: level [0-9]+ won \\(([0-9]+) so far; heap ([0-9]+) KiB")
        list(APPEND heaps "${CMAKE_MATCH_2}")
    endif()
endforeach()
list(LENGTH heaps logged)
if(DEFINED MAX_HEAP_GROWTH_KIB AND logged GREATER 5)
    list(GET heaps 4 first)
    math(EXPR lastIndex "${logged} - 1")
    list(GET heaps ${lastIndex} last)
    math(EXPR growth "(${last} - ${first}) / (${lastIndex} - 4)")
    message(STATUS "heap after win 5: ${first} KiB, after win ${logged}: ${last} KiB, "
                   "${growth} KiB a level")
    if(growth GREATER MAX_HEAP_GROWTH_KIB)
        list(APPEND problems "the heap grows by ${growth} KiB a level, more than "
                             "${MAX_HEAP_GROWTH_KIB}")
    endif()
elseif(DEFINED MAX_HEAP_GROWTH_KIB)
    list(APPEND problems "only ${logged} wins logged their heap")
endif()

if(problems)
    string(REPLACE ";" "\n  " listed "${problems}")
    string(LENGTH "${err}" length)
    if(length GREATER 8000)
        math(EXPR from "${length} - 8000")
        string(SUBSTRING "${err}" ${from} -1 err)
    endif()
    message(FATAL_ERROR "The run of ${WINS} wins failed:\n  ${listed}\nThe end of its output:\n${err}")
endif()
message(STATUS "${WINS} wins, no error line, no sanitizer report")
