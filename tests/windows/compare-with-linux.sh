#!/usr/bin/env bash
# compare-with-linux.sh LINUX_CLI WINDOWS_CLI RUNNER [RUNNER_ARGS...]
# Runs quillmere-cli for Linux and for Windows (through RUNNER, e.g. Wine)
# with the same arguments, and compares stdout, stderr and the exit status
# byte for byte: every format, --explain and --crlf, a long run, the texts
# that are not profiles, and a reader that stops early.
set -uo pipefail
linux=$1
windows=$2
shift 2
runner=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

# compare ARGS...: one run of each program, everything they wrote compared.
compare() {
    cases=$((cases + 1))
    "$linux" "$@" >"$work/linux.out" 2>"$work/linux.err"
    echo $? >"$work/linux.status"
    "${runner[@]}" "$windows" "$@" >"$work/windows.out" 2>"$work/windows.err"
    echo $? >"$work/windows.status"
    local stream
    for stream in out err status; do
        if ! cmp -s "$work/linux.$stream" "$work/windows.$stream"; then
            echo "DIFFERENT $stream for: quillmere-cli $*"
            cmp "$work/linux.$stream" "$work/windows.$stream" | head -n 1
            failures=$((failures + 1))
        fi
    done
}

choices=(
    "--seed 1 --count 3"
    "--seed 56 --count 3 --size thorp --mix mixed --alignment chaotic-evil"
    "--seed 4294967295 --population 999999 --power-center magical --mix isolated"
)
for choice in "${choices[@]}"; do
    for format in text json markdown; do
        for extra in "" "--explain" "--crlf" "--explain --crlf"; do
            # shellcheck disable=SC2086 # the words are separate arguments
            compare $choice --format "$format" $extra
        done
    done
done
# Many chunks of output, and the texts that are not profiles.
compare --seed 7 --count 3000 --format json --explain --crlf
compare --help
compare --version
compare --size 9
compare --population 5
compare --seed 1 --format xml

# A reader that stops early: both end quietly with status 0.
for program in linux windows; do
    cases=$((cases + 1))
    if [ "$program" = linux ]; then
        "$linux" --seed 1 --count 1000000 2>"$work/$program.err" | head -c 100 >/dev/null
    else
        "${runner[@]}" "$windows" --seed 1 --count 1000000 2>"$work/$program.err" | head -c 100 >/dev/null
    fi
    status=${PIPESTATUS[0]}
    if [ "$status" -ne 0 ] || [ -s "$work/$program.err" ]; then
        echo "A closed pipe ended the $program program with status $status: $(cat "$work/$program.err")"
        failures=$((failures + 1))
    fi
done

echo "$cases cases, $failures differences"
[ "$failures" -eq 0 ]
