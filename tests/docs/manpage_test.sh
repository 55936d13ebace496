#!/usr/bin/env bash
# The manual pages: quillmere-cli(1) lists the options of --help, in its order
# and with the same arguments, and nothing else; and, where man is installed,
# every page renders without a warning.
#   manpage_test.sh <quillmere-cli> <quillmere-cli.1> [<other pages>...]   (gzipped or not)
set -euo pipefail
cli=$1
page=$2

# "  --size NAME|CODE   random, ..." -> "--size NAME|CODE"
from_help=$("$cli" --help | sed -nE 's/^  (--[a-z-]+( [A-Z|]+)?).*/\1/p')
# ".TP" then "\fB\-\-size\fR \fINAME\fR|\fICODE\fR" -> "--size NAME|CODE"
from_page=$(gzip -dcf "$page" | awk 'previous == ".TP" && /^\\fB\\-\\-/ { print } { previous = $0 }' |
    sed -E 's/\\f[BIRP]//g; s/\\-/-/g')
if [ "$from_help" != "$from_page" ]; then
    echo "The options of $(basename "$page") differ from --help:" >&2
    diff <(echo "$from_help") <(echo "$from_page") --label "--help" --label "$(basename "$page")" >&2 || true
    exit 1
fi
echo "$(basename "$page") has the $(echo "$from_help" | wc -l) options of --help"

if ! command -v man >/dev/null; then
    echo "man is not installed: rendering not checked"
    exit 0
fi
for each in "${@:2}"; do
    warnings=$(MANWIDTH=80 man --warnings -l "$each" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "man $(basename "$each"): $warnings" >&2; exit 1; }
done
echo "the pages render without warnings"
