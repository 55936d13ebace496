#!/usr/bin/env bash
# Every list of formats in the pages and the package texts names every
# format of quillmere-cli, every format of one profile a file, or every
# stream format, in its order. A list is a run of two or more format
# names (as --format takes them, `quoted` or not) joined by ", ", " or ",
# " and " or "|", across line breaks too. "the stream formats" and "the
# document formats" name theirs without a list that could go stale. Each
# file named here must hold at least one list or one of those names.
#   format_lists_test.sh <quillmere-cli> <file>...
set -euo pipefail
cli=$1
shift

# "text json markdown ...", from the program's own message.
names=$({ "$cli" --format '?' 2>&1 || true; } | sed -n '1s/.*; use \(.*\)\.$/\1/p' | sed 's/ or /, /; s/,//g')
[ -n "$names" ] || { echo "quillmere-cli named no formats" >&2; exit 1; }
# The formats of one profile a file, as --help says: "foundry, note, svg and
# html hold one profile a file". A list of those alone names them all too.
documents=$("$cli" --help | tr -s '\n ' '  ' | sed -n 's/.*\. \([a-z, ]*\) hold one profile a file.*/\1/p' |
    sed 's/ and /, /; s/,//g')
[ -n "$documents" ] || { echo "quillmere-cli --help names no document formats" >&2; exit 1; }
# The stream formats: every other, in the table's order.
streams=$(for format in $names; do grep -qw "$format" <<<"$documents" || echo "$format"; done | xargs)
alternatives=$(tr ' ' '|' <<<"$names")
name="\`?($alternatives)\`?"
list="$name((, | or | and |, and |\|)$name)+"

failures=0
for file in "$@"; do
    found=0
    while IFS= read -r run; do
        found=$((found + 1))
        got=$(grep -oE "$alternatives" <<<"$(tr -d '`' <<<"$run")" | xargs)
        if [ "$got" != "$names" ] && [ "$got" != "$documents" ] && [ "$got" != "$streams" ]; then
            echo "$(basename "$file"): '$run' lists '$got', neither every format ('$names')," \
                "every document format ('$documents') nor every stream format ('$streams')" >&2
            failures=$((failures + 1))
        fi
    done < <(tr -s '\n ' '  ' <"$file" | grep -oE "$list" || true) # a list may break across lines
    named=$({ tr -s '\n ' '  ' <"$file" | grep -oiE "the (stream|document) formats" || true; } | wc -l)
    found=$((found + named))
    if [ "$found" -eq 0 ]; then
        echo "$(basename "$file") lists no formats" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "every list of formats names the $(wc -w <<<"$names") formats ($*)"
