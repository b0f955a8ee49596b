if(FACETS_SANITIZE AND FACETS_TSAN)
    message(FATAL_ERROR "FACETS_SANITIZE and FACETS_TSAN cannot be combined")
endif()

if(FACETS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()

if(FACETS_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

if(FACETS_FUZZ)
    # Every library gets coverage for the fuzzer; the fuzz targets themselves link libFuzzer.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
