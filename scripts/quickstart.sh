#!/usr/bin/env bash
# One-step set-up for a fresh Debian 12 machine. Only the package installation
# needs root (through sudo when run as a user).
#   scripts/quickstart.sh run        install what building needs, build the two
#                                    programs, install them into ~/.local, open Quillmere
#   scripts/quickstart.sh test       install everything the tests need, build, run the dev and
#                                    web workflows (the tests, the web tests and audits)
#   scripts/quickstart.sh web        install what the web edition needs, build it, serve it
#   scripts/quickstart.sh package    install what the Debian package needs, build it
#   scripts/quickstart.sh uninstall  remove what run installed into ~/.local
# apt's and dpkg's own output goes to build/apt.log.
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and running the two programs needs.
run_packages=(
    cmake ninja-build g++ pkgconf
    qt6-base-dev fonts-liberation                  # desktop program; Liberation = the dialog fonts' metric twins,
                                                   # and the faces the web page (and so its tests) lands on
    man-db bash-completion                         # what finds the manual pages and the completion
)
# What building the Debian package (file and dpkg-shlibdeps, for CPack) and
# checking it add.
package_packages=(dpkg-dev file lintian)
# What the tests, benchmarks, fuzzing, the package checks, the Windows build
# and the web edition's tests add.
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev     # tests and benchmarks
    nlohmann-json3-dev python3-yaml                # the tests read the JSON and the notes' YAML back
    cmark-gfm                                      # the town book's Markdown rendered back
    desktop-file-utils appstream                   # validators for the desktop entry and metainfo
    clang libclang-rt-14-dev                       # libFuzzer and the sanitizer runtimes
    valgrind                                       # the desktop suites under memcheck
    xvfb xauth time x11-utils                      # a display for screenshots and Wine's windows; timing scripts
    at-spi2-core python3-pyatspi dbus              # the window's accessibility tree read over a private bus
    g++-mingw-w64-x86-64-posix wine64              # the Windows build, its tests under Wine
    wixl msitools liblnk-utils                     # the Windows installer; reading it and its shortcut back
    python3-jsonschema                             # the manifests and the JSON against their schemas
    chromium chromium-driver python3-selenium      # the browser the web edition's tests drive
    librsvg2-bin                                   # rsvg-convert: the pictures laid out by librsvg
)
# npm installs the web audits (Lighthouse, axe-core) into the build tree.
# Debian's package, unless a Node.js from elsewhere (NodeSource) brought its
# own npm: the two cannot be installed together.
command -v npm >/dev/null || test_packages+=(npm)
# The page's logic under Node's own test runner, in every build with tests.
command -v node >/dev/null || test_packages+=(nodejs)
# What building and serving the web edition needs.
web_packages=(
    cmake ninja-build
    emscripten python3                             # em++ (brings nodejs, node-acorn); the local server
)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Missing packages (${missing[*]}); run this as root or install sudo." >&2; exit 1; }
        sudo=(sudo)
    fi
    mkdir -p build
    local log=$PWD/build/apt.log
    echo "Installing ${missing[*]} and what they need with apt (its log: $log)..."
    echo "== $(date '+%F %T') apt-get install ${missing[*]}" >>"$log"
    if ! { "${sudo[@]}" apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    } >>"$log" 2>&1; then
        tail -n 15 "$log" >&2
        echo "Installing the packages failed; apt's whole output is in $log." >&2
        exit 1
    fi
    local count
    count=$(sed -n 's/^[0-9]* upgraded, \([0-9]*\) newly installed.*/\1/p' "$log" | tail -n 1)
    echo "Installed ${count:+$count }packages."
}

case "${1:-}" in
run)
    install_missing "${run_packages[@]}"
    cmake --preset programs >/dev/null
    cmake --build --preset programs
    prefix=$HOME/.local
    bash scripts/home-install.sh install build/programs
    echo "Installed quillmere and quillmere-cli into $prefix/bin, with their menu entry, manual pages and completion" \
        "(bash scripts/quickstart.sh uninstall removes them)."
    case ":$PATH:" in
    *":$prefix/bin:"*) ;;
    *) echo "Add $prefix/bin to your PATH to run them by name: export PATH=\"$prefix/bin:\$PATH\"" \
        "(Debian's ~/.profile does so at the next login)." ;;
    esac
    if [ -x "$prefix/bin/quillmere" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec "$prefix/bin/quillmere"
    fi
    [ -x "$prefix/bin/quillmere" ] && echo "No display found; printing one profile with quillmere-cli instead."
    exec "$prefix/bin/quillmere-cli"
    ;;
test)
    install_missing "${run_packages[@]}" "${test_packages[@]}" "${package_packages[@]}" "${web_packages[@]}"
    cmake --workflow --preset dev
    cmake --workflow --preset web
    ;;
web)
    install_missing "${web_packages[@]}"
    cmake --preset web >/dev/null
    cmake --build --preset web --target quillmere_site
    port="${QUILLMERE_PORT:-8000}"
    echo "Quillmere's web edition is at http://127.0.0.1:$port/ (Ctrl+C stops the server)."
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
    ;;
package)
    install_missing "${run_packages[@]}" "${package_packages[@]}"
    cmake --preset package >/dev/null
    cmake --build --preset package
    out=$(cpack --preset package 2>&1) || { echo "$out" >&2; exit 1; }
    deb=$(ls build/package/quillmere_*_amd64.deb)
    echo "Built $deb. Install it with: sudo apt-get install ./$deb"
    ;;
uninstall)
    exec bash scripts/home-install.sh uninstall
    ;;
*)
    echo "usage: $0 run|test|web|package|uninstall" >&2
    exit 2
    ;;
esac
