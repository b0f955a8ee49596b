# The browser build's dependencies: the libraries scripts/web.sh built from Debian's source
# packages into FACETS_WEB_PREFIX, under the target names the native build uses, so the
# libraries' CMake files are the same for both builds.
set(FACETS_WEB_PREFIX "" CACHE PATH "The browser build's libraries (scripts/web.sh makes them)")
if(NOT EXISTS "${FACETS_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
    message(FATAL_ERROR "FACETS_WEB_PREFIX does not hold the browser build's libraries; "
                        "build with ./play --web, which makes them")
endif()
# Before emscripten's own folders, whose SDL2 package stands for its network-fetched port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${FACETS_WEB_PREFIX}")

find_package(SDL2 CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(libzip CONFIG REQUIRED)
find_package(Threads REQUIRED)
if(NOT SDL2_DIR MATCHES "^${FACETS_WEB_PREFIX}/")
    message(FATAL_ERROR "SDL2 was found in ${SDL2_DIR}, not in FACETS_WEB_PREFIX")
endif()
# SDL2_mixer's own search finds vorbisfile alone; the codec and the container come with it.
find_package(Ogg CONFIG REQUIRED)
find_package(Vorbis CONFIG REQUIRED)
set_property(TARGET vorbisfile::vorbisfile APPEND PROPERTY INTERFACE_LINK_LIBRARIES
                                                       Vorbis::vorbis Ogg::ogg)
foreach(lib IN ITEMS ttf mixer)
    if(NOT TARGET SDL2_${lib}::SDL2_${lib})
        add_library(SDL2_${lib}::SDL2_${lib} ALIAS SDL2_${lib}::SDL2_${lib}-static)
    endif()
endforeach()

# Header-only libraries (fmt used header-only), copied from Debian's packages into the prefix.
foreach(target IN ITEMS nlohmann_json::nlohmann_json CLI11::CLI11 fmt::fmt)
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                               "${FACETS_WEB_PREFIX}/include")
endforeach()
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)

# This libc++ has only <experimental/coroutine> (engine/core/Coroutine.h), which clang 14 calls
# deprecated at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game's code throws and catches (a dead handle, a failing hook): exceptions stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Optimised for speed at a small cost in bytes: the browser runs the game's start in its quick
# first-tier code, where -Oz's calls in every loop (no memset for a vector of pixels, nothing
# inlined) made the first frame come twice as late, for a download only 3% smaller once
# compressed. Link-time optimisation saved a third of a percent for a much longer link (the
# libraries are built without it), so it is not used.
set(FACETS_WEB_OPTIMIZE "-O2" CACHE STRING "The browser build's optimisation flag")
set(CMAKE_C_FLAGS_RELEASE "${FACETS_WEB_OPTIMIZE} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${FACETS_WEB_OPTIMIZE} -DNDEBUG")
