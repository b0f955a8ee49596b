# Runs "facets-levels verify" on LEVELS (a folder; with BUNDLE set, the folder's level files are
# first packed into that zip archive, as the content builder packs the bundle "level"), with the
# rules on the whole run of levels when SETTINGS names the generator settings, and fails unless
# it exits with EXIT_CODE and prints every line fragment of EXPECT.
if(BUNDLE)
    file(GLOB files RELATIVE ${LEVELS} ${LEVELS}/level_*.json)
    file(REMOVE ${BUNDLE})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${BUNDLE} --format=zip ${files}
                    WORKING_DIRECTORY ${LEVELS} RESULT_VARIABLE packed)
    if(packed)
        message(FATAL_ERROR "cannot pack ${LEVELS} into ${BUNDLE}")
    endif()
    set(target ${BUNDLE})
else()
    set(target ${LEVELS})
endif()
set(rules)
if(SETTINGS)
    set(rules --settings ${SETTINGS})
endif()
execute_process(COMMAND ${TOOL} verify ${target} ${rules} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT code EQUAL EXIT_CODE)
    message(FATAL_ERROR "verify ${target} exited with ${code}, not ${EXIT_CODE}:\n${out}${err}")
endif()
foreach(line IN LISTS EXPECT)
    string(FIND "${out}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "verify ${target} did not print \"${line}\":\n${out}${err}")
    endif()
endforeach()
