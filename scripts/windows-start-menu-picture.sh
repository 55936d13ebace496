#!/usr/bin/env bash
# Makes docs/windows-start-menu.png, the user guide's picture of Quillmere
# installed on Windows: build/windows-desktop/quillmere.msi installed in a
# new Wine prefix, the program started from its Start-menu entry in Wine's
# own desktop (wine explorer /desktop=shell), and the Start menu opened again
# on Programs > Quillmere. Needs the windows-desktop build, Xvfb, xdotool and
# ImageMagick's import.
#   scripts/windows-start-menu-picture.sh [MSI] [PICTURE]
set -euo pipefail
cd "$(dirname "$0")/.."
msi=$(realpath "${1:-build/windows-desktop/quillmere.msi}")
picture=${2:-docs/windows-start-menu.png}
work=$(mktemp -d)
prefix=$work/wine
state=$work/display
wine_run=cmake/wine-run.sh
trap 'WINEPREFIX=$prefix "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null || true
      cmake/display-run.sh "$state" --stop; rm -rf "$work"' EXIT

"$wine_run" "$prefix" msiexec /i "$("$wine_run" "$prefix" winepath -w "$msi" | tr -d '\r')" /qn

# On a 1024x768 Wine desktop in the corner of the display: the Start button
# sits at its bottom left, Programs above it, and its one entry beside that.
desktop() {
    cmake/display-run.sh "$state" "$@"
}
wait_for_window() {
    local _
    for _ in $(seq 120); do
        desktop xwininfo -root -tree | grep -qF "$1" && return 0
        sleep 0.5
    done
    echo "No window $1 within a minute." >&2
    exit 1
}
# Each menu given three seconds to open: on a busy machine Wine takes that.
open_start_menu_on_quillmere() {
    desktop xdotool mousemove 20 758 click 1 sleep 3 mousemove 40 696 sleep 3 mousemove 136 696 sleep 3
}
desktop setsid "$wine_run" "$prefix" explorer /desktop=shell,1024x768 >/dev/null 2>&1 &
wait_for_window '"shell - Wine desktop"'
sleep 10 # its taskbar drawn
open_start_menu_on_quillmere
desktop xdotool click 1
wait_for_window '"Quillmere"'
sleep 4 # the window drawn
open_start_menu_on_quillmere
desktop import -window root -crop 1024x768+0+0 +repage "$picture"
echo "Wrote $picture."
