# Sourced by ./play --web and tests/web/run: the browser build (WebAssembly, with Debian's
# emscripten). The libraries come from Debian's source packages, built once with emscripten into
# a cache outside the clone, keyed by their versions; later builds reuse them.

# Build tools of the browser build; dpkg-dev unpacks the source packages.
FACETS_WEB_PACKAGES=(emscripten dpkg-dev)
# Source packages, in build order (each one after what it needs).
FACETS_WEB_SOURCES=(zlib libpng1.6 freetype libogg libvorbis libsdl2 libsdl2-ttf libsdl2-mixer
                    libzip box2d)
# Header-only (or used header-only) libraries, copied from the installed Debian packages.
FACETS_WEB_HEADER_PACKAGES=(nlohmann-json3-dev libcli11-dev libfmt-dev)
FACETS_WEB_HEADER_DIRS=(nlohmann CLI fmt)

FACETS_WEB_SCRIPT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
FACETS_WEB_ROOT="$(dirname "$(dirname "$FACETS_WEB_SCRIPT")")"

facets_web_env() {
    # Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules, which
    # a node from elsewhere does not search by itself.
    case ":${NODE_PATH:-}:" in
        *:/usr/share/nodejs:*) ;;
        *) export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs" ;;
    esac
    # The toolchain is checked once when installed; every configure check would repeat it.
    export EMCC_SKIP_SANITY_CHECK=1
}

# Installs what is missing (extra package names may be given).
facets_web_ensure_deps() {
    facets_install_missing "The browser build" "${FACETS_WEB_PACKAGES[@]}" "$@"
}

# apt-get source needs deb-src entries; they are added beside the machine's own deb entries
# (same mirrors, suites and components) when there are none.
facets_web_ensure_sources() {
    if [ -n "$(apt-cache showsrc --only-source libsdl2 2>/dev/null)" ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "apt-get source needs deb-src entries: add 'deb-src' beside the 'deb' entries of" >&2
        echo "/etc/apt/sources.list(.d) and run 'sudo apt-get update'." >&2
        return 1
    fi
    local file out=/etc/apt/sources.list.d/facets-deb-src.sources
    : >"$out.new"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] && [ "$file" != "$out" ] || continue
        # Stanzas of Debian's own archive, with "Types: deb" turned into "Types: deb-src".
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /debian/ && /(^|\n)Types:[ \t]*deb([ \t]|\n|$)/ {
                 sub(/Types:[ \t]*deb/, "Types: deb-src"); print }' "$file" >>"$out.new"
    done
    if [ -f /etc/apt/sources.list ]; then
        # One-line entries become one-line deb-src entries in a list file of their own.
        sed -n 's/^[ \t]*deb[ \t]\+\(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list \
            >/etc/apt/sources.list.d/facets-deb-src.list
        [ -s /etc/apt/sources.list.d/facets-deb-src.list ] ||
            rm -f /etc/apt/sources.list.d/facets-deb-src.list
    fi
    if [ -s "$out.new" ]; then
        mv "$out.new" "$out"
    else
        rm -f "$out.new"
    fi
    apt-get update >/dev/null || return 1
    if [ -z "$(apt-cache showsrc --only-source libsdl2 2>/dev/null)" ]; then
        echo "No deb-src entry could be made from this machine's apt sources." >&2
        return 1
    fi
}

# The versions apt offers for a source package, newest first (Debian's version order).
facets_web_source_versions() {
    local list=() i j t
    mapfile -t list < <(apt-cache showsrc --only-source "$1" 2>/dev/null |
        sed -n 's/^Version: //p' | sort -u)
    for ((i = 1; i < ${#list[@]}; i++)); do
        for ((j = i; j > 0; j--)); do
            dpkg --compare-versions "${list[j]}" gt "${list[j - 1]}" || break
            t="${list[j]}"
            list[j]="${list[j - 1]}"
            list[j - 1]="$t"
        done
    done
    [ "${#list[@]}" -eq 0 ] || printf '%s\n' "${list[@]}"
}

facets_web_emcc_version() {
    emcc --version 2>/dev/null | sed -n '1s/.*) \([0-9][0-9.]*\).*/\1/p'
}

# The cache folder of this set of library versions (made or not).
facets_web_libs_key() {
    local pkg lines=""
    for pkg in "${FACETS_WEB_SOURCES[@]}"; do
        lines+="$pkg=$(facets_web_source_versions "$pkg" | head -n1)"$'\n'
    done
    for pkg in "${FACETS_WEB_HEADER_PACKAGES[@]}"; do
        lines+="$pkg=$(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null)"$'\n'
    done
    lines+="emscripten=$(facets_web_emcc_version)"$'\n'
    lines+="recipe=$(sed -n '/^# --- recipes/,$p' "$FACETS_WEB_SCRIPT" | sha256sum | cut -c1-16)"
    printf '%s\n' "$lines"
}

facets_web_cache_root() {
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/facets-web"
}

# Fetches and unpacks one source package into the current folder: the newest version apt
# offers, else the next older one that can be fetched (a mirror may lack the newest).
facets_web_fetch_source() {
    local pkg=$1 v
    while read -r v; do
        [ -n "$v" ] || continue
        if apt-get source --download-only -q "$pkg=$v" >"fetch-$pkg.log" 2>&1; then
            dpkg-source -x "${pkg}_${v#*:}.dsc" "src-$pkg" >>"fetch-$pkg.log" 2>&1 || return 1
            echo "$pkg=$v" >>versions.txt
            return 0
        fi
    done < <(facets_web_source_versions "$pkg")
    echo "Could not fetch the source package $pkg (see $(pwd)/fetch-$pkg.log)" >&2
    return 1
}

# Prints the prefix holding the browser build's libraries, building them first when the cache
# has no such set.
facets_web_libs() {
    facets_web_env
    facets_web_ensure_sources || return 1
    local key hash root prefix
    key=$(facets_web_libs_key)
    hash=$(printf '%s' "$key" | sha256sum | cut -c1-12)
    root=$(facets_web_cache_root)
    prefix="$root/emscripten-$(facets_web_emcc_version)-$hash"
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        return 0
    fi
    mkdir -p "$root"
    (
        # One build at a time; a second caller waits and then finds the first one's libraries.
        flock 9
        if [ -f "$prefix/.complete" ]; then
            exit 0
        fi
        rm -rf "$prefix" "$prefix.build"
        mkdir -p "$prefix" "$prefix.build"
        printf '%s\n' "$key" >"$prefix/key.txt"
        echo "Building the browser build's libraries into $prefix (once for these versions)" >&2
        cd "$prefix.build" || exit 1
        facets_web_build_libs "$prefix" >&2 || exit 1
        mv versions.txt "$prefix/versions.txt"
        cd / && rm -rf "$prefix.build"
        touch "$prefix/.complete"
    ) 9>"$root/.lock" || {
        echo "The browser build's libraries failed to build; logs in $prefix.build" >&2
        return 1
    }
    echo "$prefix"
}

# Builds the page into build-web/ with the content of the native build folder given, packaged
# (scripts/web-package.mjs) for serving.
facets_web_build() {
    local content=$1 prefix
    prefix=$(facets_web_libs) || return 1
    facets_web_env
    # A configuration made against another set of libraries starts afresh: the packages it found
    # are remembered in its cache.
    local cache="$FACETS_WEB_ROOT/build-web/CMakeCache.txt"
    if [ -f "$cache" ] && ! grep -q "^SDL2_DIR:PATH=$prefix/" "$cache"; then
        rm -f "$cache"
    fi
    cmake -S "$FACETS_WEB_ROOT" -B "$FACETS_WEB_ROOT/build-web" -G "$(facets_generator)" \
        -DCMAKE_TOOLCHAIN_FILE="$(facets_web_toolchain)" -DCMAKE_BUILD_TYPE=Release \
        -DFACETS_WEB_PREFIX="$prefix" -DFACETS_WEB_CONTENT="$content" >/dev/null || return 1
    cmake --build "$FACETS_WEB_ROOT/build-web" -j "$(facets_jobs)" --target facets_web_page
}

# Prints the node_modules folder holding the browser tests' driver (puppeteer-core, which
# drives the installed Chromium and downloads no browser), installed from npm once per version.
FACETS_WEB_DRIVER=puppeteer-core@24.43.1
facets_web_driver() {
    local modules
    modules="$(facets_web_cache_root)/npm/${FACETS_WEB_DRIVER//[@\/]/-}"
    if [ ! -f "$modules/node_modules/puppeteer-core/package.json" ]; then
        mkdir -p "$modules"
        PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$modules" --no-audit --no-fund \
            --no-save --loglevel=error "$FACETS_WEB_DRIVER" >&2 || return 1
    fi
    echo "$modules/node_modules"
}

# --- recipes (a change below makes a new library set)

facets_web_toolchain() {
    echo "$FACETS_WEB_ROOT/cmake/WebToolchain.cmake"
}

# facets_web_cmake NAME PREFIX [cmake options]: configures, builds and installs src-NAME.
facets_web_cmake() {
    local name=$1 prefix=$2
    shift 2
    local started=$SECONDS
    {
        cmake -S "src-$name" -B "build-$name" -G Ninja -Wno-dev \
            -DCMAKE_TOOLCHAIN_FILE="$(facets_web_toolchain)" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
            -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
            -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
            cmake --build "build-$name" -j "$(facets_jobs)" &&
            cmake --install "build-$name"
    } >"build-$name.log" 2>&1 || {
        echo "$name failed; the end of build-$name.log:"
        tail -n 30 "build-$name.log"
        return 1
    }
    echo "  $name: $((SECONDS - started)) s"
}

facets_web_build_sdl2() {
    # No threads: the page is served without the headers that shared memory needs.
    facets_web_cmake libsdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

# Everything but SDL and its companions, in the order they need each other.
facets_web_build_base_libs() {
    local prefix=$1
    # zlib's CMake file wants the Windows resource file that Debian's source leaves out; its
    # own configure script builds the static library.
    local started=$SECONDS
    (cd src-zlib && CFLAGS="-O2" emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j "$(facets_jobs)" libz.a && emmake make install) >build-zlib.log 2>&1 || {
        tail -n 30 build-zlib.log
        return 1
    }
    echo "  zlib: $((SECONDS - started)) s"
    facets_web_cmake libpng1.6 "$prefix" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        || return 1
    facets_web_cmake freetype "$prefix" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON || return 1
    facets_web_cmake libogg "$prefix" -DINSTALL_DOCS=OFF || return 1
    facets_web_cmake libvorbis "$prefix" || return 1
    facets_web_cmake libzip "$prefix" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
        -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
        -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF \
        -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF || return 1
    facets_web_cmake box2d "$prefix" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF || return 1
}

facets_web_build_libs() {
    local prefix=$1 pkg dir i
    for pkg in "${FACETS_WEB_SOURCES[@]}"; do
        facets_web_fetch_source "$pkg" || return 1
    done
    for i in "${!FACETS_WEB_HEADER_DIRS[@]}"; do
        dir=${FACETS_WEB_HEADER_DIRS[i]}
        mkdir -p "$prefix/include"
        cp -r "/usr/include/$dir" "$prefix/include/$dir" || return 1
        echo "${FACETS_WEB_HEADER_PACKAGES[i]}=$(dpkg-query -W -f='${Version}' \
            "${FACETS_WEB_HEADER_PACKAGES[i]}")" >>versions.txt
    done

    # SDL's configure checks take longest: it builds beside the rest, which it does not need.
    facets_web_build_sdl2 "$prefix" >build-sdl2-lane.log 2>&1 &
    local sdl2=$!
    facets_web_build_base_libs "$prefix" || { wait "$sdl2"; return 1; }
    if ! wait "$sdl2"; then
        cat build-sdl2-lane.log
        return 1
    fi
    cat build-sdl2-lane.log
    facets_web_cmake libsdl2-ttf "$prefix" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF || return 1
    facets_web_cmake libsdl2-mixer "$prefix" -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
        -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON || return 1
}
