#!/bin/bash
# msi-check.sh MSI LATER_MSI NEWER_MSI BUILT_PROGRAM BUILT_CLI WINE_RUN WORK:
# quillmere.msi installed and removed under Wine as a user would, in a new
# prefix (on $DISPLAY): the files and the Start-menu shortcut where the MSI
# says, the installed quillmere-cli.exe writing what the build's own does, the
# program started from its shortcut; the MSIs of later versions replacing it
# in place (LATER_MSI differs in the fourth field of the version, NEWER_MSI in
# the third), and MSI itself refused over NEWER_MSI; another folder chosen
# with INSTALLDIR; and after each uninstall, the prefix's files and registry
# as they were before the install.
set -euo pipefail
msi=$1 later_msi=$2 newer_msi=$3 built_program=$4 built_cli=$5 wine_run=$6 work=$7
state=(python3 "$(dirname "$0")/wine-prefix-state.py")

rm -rf "$work"
mkdir -p "$work"
prefix=$work/wine
export WINEPREFIX=$prefix
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
trap '"$wineserver" -k 2>/dev/null || true' EXIT

wine() { "$wine_run" "$prefix" "$@" | tr -d '\r'; }
fail() {
    echo "$*" >&2
    exit 1
}
seconds_since() { awk "BEGIN { printf \"%.1f\", $EPOCHREALTIME - $1 }"; }
# msiexec's exit status (Wine passes on its low byte only).
msiexec() { "$wine_run" "$prefix" msiexec "$@"; }
# shortcut_field NAME: a field of the Start-menu shortcut, as lnkinfo reads it.
shortcut_field() { lnkinfo "$shortcut" | sed -n "s/^\t$1\t*: //p"; }
# uninstall_entries: the "Installed apps" entries named Quillmere, one
# DisplayVersion line each.
uninstall_entries() {
    local root
    for root in HKLM HKCU; do
        wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null || true
    done | awk '/^HKEY/ { name = ""; version = "" }
                /DisplayName +REG_SZ +Quillmere$/ { name = 1 }
                /DisplayVersion +REG_SZ/ { version = $3 }
                name && version { print version; name = ""; version = "" }'
}

window_shown() { xwininfo -root -tree 2>/dev/null | grep -q '"Quillmere"'; }
wait_for() {
    local _
    for _ in $(seq 600); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}
# run_window WHAT FILE: starts FILE, waits for the window titled Quillmere,
# and closes it as its close box would.
run_window() {
    wine start /unix "$2"
    wait_for window_shown || fail "quillmere.exe started from its $1 showed no window titled Quillmere within a minute"
    echo "quillmere.exe started from its $1 opened its window."
    wine taskkill /im quillmere.exe >/dev/null
    wait_for eval '! window_shown' || fail "quillmere.exe started from its $1 did not close within a minute"
}

# What Wine adds to a new prefix when a program first opens a window is no
# installer's: the build's own program opens one before anything is recorded.
run_window "build folder" "$built_program"
"${state[@]}" save "$wine_run" "$prefix" "$work/before.json"
programs=$(wine winepath -u "$(wine cmd /c echo '%LOCALAPPDATA%')")/Programs/Quillmere
start_menu=$(wine winepath -u "$(wine cmd /c echo '%APPDATA%')")/Microsoft/Windows/Start\ Menu/Programs
shortcut=$start_menu/Quillmere.lnk
msi_version() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductVersion" { print $2 }'; }
version=$(msi_version "$msi")

# The install: silent, as winget runs it.
started=$EPOCHREALTIME
msiexec /i "$(wine winepath -w "$msi")" /qn || fail "msiexec /i quillmere.msi /qn failed with status $?"
echo "Installed in $(seconds_since "$started") s."
for file in quillmere.exe quillmere-cli.exe LICENSE.txt README.txt; do
    [ -f "$programs/$file" ] || fail "no $file in $programs"
done
[ "$(find "$programs" -type f | wc -l)" -eq 4 ] || fail "$programs holds more than the four files: $(ls "$programs")"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
target=$(shortcut_field "Local path")
[ "$target" = "$(wine winepath -w "$programs")\\quillmere.exe" ] || fail "the Start-menu shortcut points at $target"
[[ "$(shortcut_field "Icon location")" == *\\quillmere.ico ]] || fail "the Start-menu shortcut has no icon of its own"
[ "$(uninstall_entries)" = "$version" ] || fail "Installed apps lists $(uninstall_entries | wc -l) Quillmere entries, versions: $(uninstall_entries)"

# The installed command line, against the build's.
for args in "--seed 7 --count 3" "--format json --seed 1 --size 8" "--format markdown --seed 2 --explain"; do
    # shellcheck disable=SC2086
    "$wine_run" "$prefix" "$programs/quillmere-cli.exe" $args >"$work/installed.out"
    # shellcheck disable=SC2086
    "$wine_run" "$prefix" "$built_cli" $args >"$work/built.out"
    cmp "$work/installed.out" "$work/built.out" || fail "the installed quillmere-cli.exe $args differs from the build's"
done

# The program, started from its Start-menu shortcut as from the Start menu.
run_window shortcut "$shortcut"

# Later versions replace the installed one in place: one entry, the new files.
installed=$version
for upgrade in "$later_msi" "$newer_msi"; do
    upgrade_version=$(msi_version "$upgrade")
    msiexec /i "$(wine winepath -w "$upgrade")" /qn ||
        fail "installing version $upgrade_version over $installed failed with status $?"
    [ "$(uninstall_entries)" = "$upgrade_version" ] ||
        fail "after the upgrade to $upgrade_version, Installed apps lists versions: $(uninstall_entries | tr '\n' ' ')"
    grep -q "^Quillmere $upgrade_version for Windows" "$programs/README.txt" ||
        fail "the upgrade to $upgrade_version left the old README.txt"
    [ "$(find "$programs" -type f | wc -l)" -eq 4 ] || fail "after the upgrade $programs holds: $(ls "$programs")"
    installed=$upgrade_version
done
# An older version over a newer one: refused with 1603, a fatal error, of
# which Wine passes on the low byte.
status=0
msiexec /i "$(wine winepath -w "$msi")" /qn || status=$?
[ "$status" -eq $((1603 % 256)) ] || fail "installing $version over $installed ended with status $status"
[ "$(uninstall_entries)" = "$installed" ] || fail "the refused $version changed Installed apps: $(uninstall_entries)"
echo "Version $version was refused over $installed."

started=$EPOCHREALTIME
msiexec /x "$(wine winepath -w "$newer_msi")" /qn || fail "msiexec /x failed with status $?"
echo "Uninstalled in $(seconds_since "$started") s."
"${state[@]}" save "$wine_run" "$prefix" "$work/after.json"
"${state[@]}" compare "$work/before.json" "$work/after.json" || fail "the uninstall left the prefix changed (above)"

# Another folder, as winget's --location asks for it.
other='C:\Quillmere'
msiexec /i "$(wine winepath -w "$msi")" /qn "INSTALLDIR=$other" || fail "installing into $other failed with status $?"
other_unix=$(wine winepath -u "$other")
[ -f "$other_unix/quillmere.exe" ] || fail "INSTALLDIR=$other put no quillmere.exe there"
[ ! -e "$programs" ] || fail "INSTALLDIR=$other still made $programs"
[ "$(shortcut_field "Local path")" = "$other\\quillmere.exe" ] || fail "the Start-menu shortcut does not point into $other"
msiexec /x "$(wine winepath -w "$msi")" /qn || fail "msiexec /x failed with status $?"
"${state[@]}" save "$wine_run" "$prefix" "$work/after-other.json"
"${state[@]}" compare "$work/before.json" "$work/after-other.json" || fail "the uninstall from $other left the prefix changed (above)"
echo "quillmere.msi installed, ran, upgraded and uninstalled, leaving the prefix as it was."
