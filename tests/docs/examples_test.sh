#!/usr/bin/env bash
# The examples of the README and the docs pages against the program:
#  - every ```console block holds commands, each on a line starting "$ ", and
#    after each the lines it prints (stdout and stderr, as in a terminal);
#    each command is run and must print exactly those lines;
#  - every line of a ```sh block that starts with quillmere-cli must run and
#    end with status 0.
# Commands run with bash in empty folders, with quillmere-cli on the PATH.
#   examples_test.sh <quillmere-cli> <page.md>...
set -euo pipefail
cli=$1
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$(realpath "$cli")" "$work/bin/quillmere-cli"

failures=0
consoles=0
for page in "$@"; do
    name=$(basename "$(dirname "$page")")/$(basename "$page")
    examples="$work/examples/$name"
    folder="$work/run/$name"
    mkdir -p "$examples" "$folder"

    # Cut the page into numbered files: N.console and N.expected for each
    # command of a console block, N.sh for each command line of a sh block.
    awk -v dir="$examples" -v page="$name" '
        function fail(why) { printf "%s:%d: %s\n", page, NR, why > "/dev/stderr"; bad = 1; exit 1 }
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
    ' "$page"

    # Console commands in the page's order, in one folder, so that a command
    # finds what the ones before it made; each sh line in a folder of its own.
    for ((i = 1; ; i++)); do
        example="$examples/$i"
        if [ -e "$example.console" ]; then
            consoles=$((consoles + 1))
            command=$(cat "$example.console")
            if ! diff -u --label "$name: \$ $command" --label "what it prints" \
                "$example.expected" <(cd "$folder" && PATH="$work/bin:$PATH" bash -c "$command" 2>&1); then
                failures=$((failures + 1))
            fi
        elif [ -e "$example.sh" ]; then
            command=$(cat "$example.sh")
            mkdir "$folder.$i"
            if ! (cd "$folder.$i" && PATH="$work/bin:$PATH" bash -c "$command") >/dev/null 2>"$work/stderr"; then
                echo "$name: '$command' failed:" >&2
                cat "$work/stderr" >&2
                failures=$((failures + 1))
            fi
        else
            break
        fi
    done
done

[ "$consoles" -gt 0 ] || { echo "the pages have no console examples to check" >&2; exit 1; }
[ "$failures" -eq 0 ] || { echo "$failures example(s) do not hold" >&2; exit 1; }
echo "the examples hold ($consoles with output, in $# pages)"
