#!/usr/bin/env bash
# One-step set-up for a fresh Debian 12 machine.
#   scripts/quickstart.sh run    install what is missing, build, open the program
#   scripts/quickstart.sh test   install what is missing, build, run every test
#   scripts/quickstart.sh web    install what is missing, build the web edition, serve it
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++ pkgconf
    libgtest-dev libgmock-dev libbenchmark-dev     # tests and benchmarks
    libcli11-dev nlohmann-json3-dev                # command-line tool
    qt6-base-dev fonts-liberation                  # desktop program; Liberation = the dialog fonts' metric twins
    desktop-file-utils appstream                   # validators for the desktop entry and metainfo
    clang libclang-rt-14-dev                       # libFuzzer and the sanitizer runtimes
    xvfb xauth time                                # a display for screenshots; timing scripts
    g++-mingw-w64-x86-64-posix wine64              # the Windows build, its tests under Wine
    emscripten python3                             # web edition: em++ (brings nodejs, node-acorn)
    chromium chromium-driver python3-selenium      # ... and the browser its tests drive
)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Missing packages (${missing[*]}); run this as root or install sudo." >&2; exit 1; }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

case "${1:-}" in
run)
    install_missing
    cmake --preset release >/dev/null
    cmake --build --preset release
    if [ -x build/release/ui/quillmere ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec build/release/ui/quillmere
    fi
    [ -x build/release/ui/quillmere ] && echo "No display found; printing one profile with quillmere-cli instead."
    exec build/release/cli/quillmere-cli
    ;;
test)
    install_missing
    cmake --workflow --preset dev
    cmake --workflow --preset web
    ;;
web)
    install_missing
    cmake --preset web >/dev/null
    cmake --build --preset web --target quillmere_site
    port="${QUILLMERE_PORT:-8000}"
    echo "Quillmere's web edition is at http://127.0.0.1:$port/ (Ctrl+C stops the server)."
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
    ;;
*)
    echo "usage: $0 run|test|web" >&2
    exit 2
    ;;
esac
