# Sourced by ./play and ./test: installs the Debian packages the build needs when they are missing.
FACETS_PACKAGES=(
    cmake g++ make pkg-config ninja-build ccache
    libsdl2-dev libpng-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libbox2d-dev libzip-dev zipcmp zipmerge ziptool
    nlohmann-json3-dev libcairo2-dev libcli11-dev libfmt-dev libtweeny-dev
    libharfbuzz-dev libvorbis-dev
    fonts-dejavu-core fonts-wqy-microhei
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
)

# Prints those of the given packages that are not installed.
facets_not_installed() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            printf '%s\n' "$pkg"
        fi
    done
}

# Installs those of the given packages that are missing: with apt-get as root, otherwise it
# prints the one command that does it and fails. WHO names what needs them.
facets_install_missing() {
    local who="$1" missing
    shift
    mapfile -t missing < <(facets_not_installed "$@")
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "$who needs these Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
        apt-get update && apt-get install -y --no-install-recommends "${missing[@]}" || return 1
    fi
}

facets_ensure_deps() {
    facets_install_missing "Facets" "${FACETS_PACKAGES[@]}"
}

facets_generator() {
    if command -v ninja >/dev/null 2>&1; then echo "Ninja"; else echo "Unix Makefiles"; fi
}

# Parallel build and test jobs: FACETS_JOBS when set (a machine shared with other work), else
# one per core.
facets_jobs() {
    if [ -n "${FACETS_JOBS:-}" ]; then
        echo "$FACETS_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}
