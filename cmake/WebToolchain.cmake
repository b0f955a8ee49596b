# The browser build's toolchain: Debian's emscripten. Used for the game (build-web/) and for the
# libraries it is built on (scripts/web.sh).
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE FACETS_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE em_config_failed)
if(em_config_failed OR NOT EXISTS "${FACETS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
    message(FATAL_ERROR "emscripten not found (em-config EMSCRIPTEN_ROOT); install Debian's emscripten")
endif()
# Configure checks run what they compile with node. Emscripten 3.1.6's output takes a node that
# has fetch (18 and later) for a browser and fails to load its own .wasm file, so the checks run
# with fetch switched off.
find_program(FACETS_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${FACETS_NODE};--no-experimental-fetch")
include("${FACETS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
