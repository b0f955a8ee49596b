# Warnings are part of the build: every target of ours gets them through this function.
function(facets_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             -Wno-missing-field-initializers)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wshadow=local)
        # GCC 12 warns about "literal" + std::string when optimising (a false positive of its
        # inlined std::string code, fixed in GCC 13).
        if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wshadow-uncaptured-local)
    endif()
endfunction()

# One static library per source folder; sources are the folder's .cpp files.
function(facets_library name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${name} PUBLIC FACETS_VERSION="${PROJECT_VERSION}")
    if(FACETS_DEV_BUILD)
        target_compile_definitions(${name} PUBLIC FACETS_DEV_BUILD=1)
    endif()
    facets_warnings(${name})
endfunction()

# One GoogleTest program per library; each test is registered with CTest by name.
function(facets_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} facets_testsupport GTest::gtest_main GTest::gmock)
    facets_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
