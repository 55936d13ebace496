#!/usr/bin/env bash
# compare-with-linux.sh LINUX_CLI WINDOWS_CLI LINKS_FILE RUNNER [RUNNER_ARGS...]
# Runs quillmere-cli for Linux and for Windows (through RUNNER, e.g. Wine)
# with the same arguments, and compares stdout, stderr and the exit status
# byte for byte: every format, --explain and --crlf, a long run, the texts
# that are not profiles, a stdout that cannot be written, and a reader that
# stops early; and the names of the 200 links of LINKS_FILE (a kept-towns
# file), which the web tests hold the page to as well.
set -uo pipefail
linux=$1
windows=$2
links=$3
shift 3
runner=("$@")
# Wine reads the host's arguments in the host's character set.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty"
failures=0
cases=0

# run_on linux|windows ARGS...
run_on() {
    local system=$1
    shift
    if [ "$system" = linux ]; then
        "$linux" "$@"
    else
        "${runner[@]}" "$windows" "$@"
    fi
}

# same DESCRIPTION STREAMS...: whether both systems wrote the same streams.
same() {
    local description=$1 stream
    shift
    cases=$((cases + 1))
    for stream in "$@"; do
        if ! cmp -s "$work/linux.$stream" "$work/windows.$stream"; then
            echo "DIFFERENT $stream for: $description"
            cmp "$work/linux.$stream" "$work/windows.$stream" | head -n 1
            failures=$((failures + 1))
        fi
    done
}

# compare ARGS...: one run on each system, everything it wrote compared.
compare() {
    local system
    for system in linux windows; do
        run_on "$system" "$@" >"$work/$system.out" 2>"$work/$system.err"
        echo $? >"$work/$system.status"
    done
    same "quillmere-cli $*" out err status
}

choices=(
    "--seed 1 --count 3"
    "--seed 56 --count 3 --size thorp --mix mixed --alignment chaotic-evil"
    "--seed 4294967295 --population 999999 --power-center magical --mix isolated"
)
# Every format, from the program's own message; the ones of one profile a
# file (as --help names them) write the run's first profile to stdout.
formats=$({ "$linux" --format '?' 2>&1 || true; } | sed -n '1s/.*; use \(.*\)\.$/\1/p' |
    sed 's/ or /, /; s/,//g')
documents=$("$linux" --help | tr -s '\n ' '  ' |
    sed -n 's/.*\. \([a-z, ]*\) hold one profile a file.*/\1/p' | sed 's/ and /, /; s/,//g')
for choice in "${choices[@]}"; do
    for format in $formats; do
        run=$choice
        [[ " $documents " == *" $format "* ]] && run=${choice/--count 3/}
        for extra in "" "--explain" "--crlf" "--explain --crlf"; do
            # shellcheck disable=SC2086 # the words are separate arguments
            compare $run --format "$format" $extra
        done
    done
done
# Many chunks of output, and the texts that are not profiles.
compare --seed 7 --count 3000 --format json --explain --crlf
# Names are drawn with 64-bit arithmetic of their own: the same on both.
for format in $formats; do
    [[ " $documents " == *" $format "* ]] || compare --town-book "$links" --format "$format" --people
done
compare --town-book "$links" --format foundry
compare --help
compare --version
compare --size 9
compare --population 5
compare --seed 1 --format xml
compare --size "café" --mix "村"

for system in linux windows; do
    # A stdout opened for reading only.
    run_on "$system" --seed 1 1<"$work/empty" 2>"$work/$system.err"
    echo $? >"$work/$system.status"
    # A reader that stops early.
    run_on "$system" --seed 1 --count 1000000 2>"$work/$system.closed-err" | head -c 100 >/dev/null
    echo "${PIPESTATUS[0]}" >"$work/$system.closed-status"
done
same "a stdout that cannot be written" err status
same "a reader that stops early" closed-err closed-status
if [ "$(cat "$work/linux.closed-status")" -ne 0 ] || [ -s "$work/linux.closed-err" ]; then
    echo "A reader that stops early is not a quiet success on Linux."
    failures=$((failures + 1))
fi

echo "$cases cases, $failures differences"
[ "$failures" -eq 0 ]
