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

printf '%-9s %14s %12s %16s\n' format profiles/s 'peak KiB' "peak KiB at $((count / 10))"
for format in text json markdown; do
    read -r seconds peak < <(measure "$format" "$count")
    read -r _ small_peak < <(measure "$format" $((count / 10)))
    rate=$(awk -v n="$count" -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }')
    printf '%-9s %14s %12s %16s\n' "$format" "$rate" "$peak" "$small_peak"
done
