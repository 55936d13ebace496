#!/usr/bin/env bash
# Whole-process throughput and peak memory of quillmere-cli writing to /dev/null.
#   bench/run-cli.sh [count]      (default 1000000; builds the release preset if needed)
# Peak memory is also taken at a tenth of the count: streaming output keeps it flat.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${QUILLMERE_CLI:-build/release/cli/quillmere-cli}
count=${1:-1000000}
if [ ! -x "$cli" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target quillmere_cli >/dev/null
fi

measure() { # format count -> "seconds peak-KiB"
    local out
    out=$(mktemp)
    /usr/bin/time -f '%e %M' -o "$out" "$cli" --seed 1 --count "$2" --format "$1" >/dev/null
    cat "$out"
    rm -f "$out"
}

# The formats that stream (a document format writes a file a profile): every
# format of the program's own message but those --help says hold one profile
# a file.
formats=$({ "$cli" --format '?' 2>&1 || true; } | sed -n '1s/.*; use \(.*\)\.$/\1/p' |
    sed 's/ or /, /; s/,//g')
documents=$("$cli" --help | tr -s '\n ' '  ' |
    sed -n 's/.*\. \([a-z, ]*\) hold one profile a file.*/\1/p' | sed 's/ and /, /; s/,//g')
printf '%-9s %14s %12s %16s\n' format profiles/s 'peak KiB' "peak KiB at $((count / 10))"
for format in $formats; do
    [[ " $documents " == *" $format "* ]] && continue
    read -r seconds peak < <(measure "$format" "$count")
    read -r _ small_peak < <(measure "$format" $((count / 10)))
    rate=$(awk -v n="$count" -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }')
    printf '%-9s %14s %12s %16s\n' "$format" "$rate" "$peak" "$small_peak"
done
