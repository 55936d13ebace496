#!/usr/bin/env bash
# The Debian package as a user meets it: lintian, an install with apt, both
# installed programs, the manual pages, the bash completion, and a removal that
# leaves nothing behind. Run as root (or with sudo) after the package workflow:
#   cmake --workflow --preset package && bash scripts/package-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/package
debs=("$build"/quillmere_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
    { echo "Expected one $build/quillmere_*_amd64.deb; run: bash scripts/quickstart.sh package" >&2; exit 1; }
deb=$PWD/${debs[0]}
for tool in lintian man; do
    command -v "$tool" >/dev/null ||
        { echo "package-check needs $tool; bash scripts/quickstart.sh package installs it." >&2; exit 1; }
done
bash_completion=/usr/share/bash-completion/bash_completion
[ -r "$bash_completion" ] ||
    { echo "package-check needs bash-completion; bash scripts/quickstart.sh package installs it." >&2; exit 1; }
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
work=$(mktemp -d)
remove() { "${sudo[@]}" apt-get remove --purge -y -qq quillmere >/dev/null; }
# A check that fails takes away the package it installed.
installed_here=false
finish() {
    local status=$?
    ! $installed_here || [ $status -eq 0 ] || remove
    rm -rf "$work"
}
trap finish EXIT

step() { printf '\n== %s\n' "$*"; }
fail() { echo "package-check: $*" >&2; exit 1; }
# A user's fresh environment: whatever else is installed in this one's home
# (a quick-start installation in ~/.local comes first on its PATH, and so
# for man and bash-completion) does not hide the package's own files.
home=$work/home
mkdir -m 700 "$home"
fresh() { (cd "$home" && env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games "$@"); }

step "lintian (errors fail; warnings docs/building.md explains)"
lintian --fail-on error "$deb"

step "install with apt"
if dpkg-query -W -f='${Status}' quillmere 2>/dev/null | grep -q 'install ok installed'; then
    remove
fi
installed_here=true
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
dpkg -L quillmere >"$work/files"
installed() { grep -m1 -E "/$1\$" "$work/files" || fail "the package holds no $1"; }
cli=$(installed '(bin|games)/quillmere-cli')
ui=$(installed '(bin|games)/quillmere')

step "installed quillmere-cli prints what the build tree prints"
for args in "--seed 1" "--seed 1 --count 3 --format json --explain" "--seed 7 --size metropolis --format markdown"; do
    # shellcheck disable=SC2086 # the arguments are meant to split
    cmp <("$cli" $args) <("$build/cli/quillmere-cli" $args) || fail "quillmere-cli $args differs"
done

step "installed quillmere shows its window on the offscreen platform and writes no file"
# Home, every XDG folder and the temporary folder point into one empty
# folder, so whatever the program (or Qt on its behalf) writes shows there.
# Qt's painting log tells that the main dialog was painted and put on the
# screen; the program needs no hook of its own for that.
status=0
fresh TMPDIR="$home" XDG_RUNTIME_DIR="$home" \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_STATE_HOME="$home/state" QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES='qt.widgets.painting=true' \
    timeout 10 "$ui" >"$work/ui.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/ui.log" >&2; fail "quillmere ended by itself with status $status"; }
grep -q 'Syncing .* of quillmere::CSettlementDlg' "$work/ui.log" ||
    { head -n 20 "$work/ui.log" >&2; fail "quillmere never painted its window"; }
# fontconfig's cache is the platform's: any program that lists fonts first
# in a fresh home writes one.
left=$(cd "$home" && find . -mindepth 1 ! -path ./cache ! -path './cache/fontconfig*')
[ -z "$left" ] || fail "quillmere wrote: $left"

step "manual pages: the options of --help, rendered without warnings, found by man"
bash tests/docs/manpage_test.sh "$cli" "$(installed quillmere-cli.1.gz)" "$(installed quillmere.6.gz)"
[ "$(fresh man -w 1 quillmere-cli)" = "$(installed quillmere-cli.1.gz)" ] || fail "man does not find quillmere-cli(1)"
[ "$(fresh man -w 6 quillmere)" = "$(installed quillmere.6.gz)" ] || fail "man does not find quillmere(6)"

step "bash completion: offers what the installed program accepts, found by bash-completion"
bash tests/docs/completion_test.sh "$cli" "$(installed completions/quillmere-cli)"
# Loaded as an interactive shell loads it, by command name when first needed,
# it hands quillmere-cli to the function the test above drove, read from the
# package's file.
[ "$(fresh bash -c 'source "$1" && __load_completion quillmere-cli && complete -p quillmere-cli &&
    shopt -s extdebug && declare -F _quillmere_cli | cut -d" " -f3' _ "$bash_completion")" = \
    "complete -F _quillmere_cli quillmere-cli"$'\n'"$(installed completions/quillmere-cli)" ] ||
    fail "bash-completion does not find the package's completion of quillmere-cli"

step "removal leaves nothing"
remove
installed_here=false
! dpkg-query -W -f='${Status}' quillmere 2>/dev/null | grep -q 'installed' || fail "quillmere is still installed"
while IFS= read -r path; do
    # A folder may stay when other packages own it too.
    if [ -e "$path" ] && ! { [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1; }; then
        fail "left behind: $path"
    fi
done <"$work/files"
echo "package-check: all good"
