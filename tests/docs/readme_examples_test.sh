#!/usr/bin/env bash
# The README's examples against the program:
#  - every ```console block holds commands, each on a line starting "$ ", and
#    after each the lines it prints (stdout and stderr, as in a terminal);
#    each command is run and must print exactly those lines;
#  - every line of a ```sh block that starts with quillmere-cli must run and
#    end with status 0.
# Commands run with bash in an empty folder, with quillmere-cli on the PATH.
#   readme_examples_test.sh <quillmere-cli> <README.md>
set -euo pipefail
cli=$1
readme=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run" "$work/examples"
ln -s "$(realpath "$cli")" "$work/bin/quillmere-cli"

# Cut the README into numbered files: N.console and N.expected for each
# command of a console block, N.sh for each command line of a sh block.
awk -v dir="$work/examples" '
    function fail(why) { printf "README.md:%d: %s\n", NR, why > "/dev/stderr"; bad = 1; exit 1 }
    /^```/ && block != "" { block = ""; next }
    /^```console$/ { block = "console"; command = 0; next }
    /^```sh$/ { block = "sh"; next }
    /^```/ { block = "other"; next }
    block == "console" && /^\$ / {
        n++; command = 1
        print substr($0, 3) > (dir "/" n ".console")
        printf "" > (dir "/" n ".expected")
        next
    }
    block == "console" {
        if (!command) fail("output before any \"$ \" command in a console block")
        print > (dir "/" n ".expected")
        next
    }
    block == "sh" && /^quillmere-cli( |$)/ { n++; print > (dir "/" n ".sh") }
    END { if (block != "" && !bad) fail("a code block is not closed") }
' "$readme"

run() {
    (cd "$work/run" && PATH="$work/bin:$PATH" bash -c "$1")
}

failures=0
consoles=0
for example in "$work/examples"/*.console; do
    [ -e "$example" ] || break
    consoles=$((consoles + 1))
    command=$(cat "$example")
    if ! diff -u --label "README: \$ $command" --label "what it prints" \
        "${example%.console}.expected" <(run "$command" 2>&1); then
        failures=$((failures + 1))
    fi
done
for example in "$work/examples"/*.sh; do
    [ -e "$example" ] || break
    command=$(cat "$example")
    if ! run "$command" >/dev/null 2>"$work/stderr"; then
        echo "README: '$command' failed:" >&2
        cat "$work/stderr" >&2
        failures=$((failures + 1))
    fi
done

[ "$consoles" -gt 0 ] || { echo "README.md has no console examples to check" >&2; exit 1; }
[ "$failures" -eq 0 ] || { echo "$failures README example(s) do not hold" >&2; exit 1; }
echo "README examples hold ($consoles with output)"
