#!/usr/bin/env bash
# Time from process start to the main dialog on screen, and resident memory
# at that moment, for Quillmere and for an empty QDialog built in the same
# tree, on the offscreen platform and (where Xvfb is installed) under X.
#   bench/run-startup.sh [runs]     (default 30; median of the runs)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
dir=${QUILLMERE_BENCH_DIR:-build/bench}
if [ ! -x "$dir/bench/quillmere_startup" ]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target quillmere_startup bare_dialog_startup >/dev/null
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

measure() { # program [args] -> "median-ms median-KiB"
    local times=() rss=() start line
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        line=$("$@")
        times+=("$(awk -v a="$start" -v b="${line%% *}" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')")
        rss+=("${line##* }")
    done
    echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${rss[@]}" | median)"
}

row() { # platform yardstick ms kib yardstick-ms yardstick-kib
    awk -v p="$1" -v y="$2" -v a="$3" -v c="$4" -v b="$5" -v d="$6" 'BEGIN {
        printf "%-10s %-19s %8.1f ms %8.1f ms %6.2fx %9d KiB %9d KiB %6.2fx\n", p, y, a, b, a / b, c, d, c / d }'
}

report() { # platform
    read -r qt_ms qt_kib < <(measure "$dir/bench/quillmere_startup")
    read -r bare_ms bare_kib < <(measure "$dir/bench/bare_dialog_startup")
    read -r text_ms text_kib < <(measure "$dir/bench/bare_dialog_startup" --with-text)
    row "$1" "empty QDialog" "$qt_ms" "$qt_kib" "$bare_ms" "$bare_kib"
    row "$1" "QDialog with a label" "$qt_ms" "$qt_kib" "$text_ms" "$text_kib"
}

# Qt warns on every start without a runtime folder of its own.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
cleanup() { rm -rf "$XDG_RUNTIME_DIR"; }
trap cleanup EXIT

printf '%-10s %-19s %11s %11s %7s %13s %13s %7s\n' platform yardstick Quillmere yardstick ratio \
    'Quillmere RSS' 'yardstick RSS' ratio
QT_QPA_PLATFORM=offscreen report offscreen
if command -v Xvfb >/dev/null; then
    display=:$((90 + RANDOM % 9))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null; cleanup' EXIT
    sleep 1
    DISPLAY=$display QT_QPA_PLATFORM=xcb report xvfb
fi
