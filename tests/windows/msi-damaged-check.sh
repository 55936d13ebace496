#!/bin/bash
# msi-damaged-check.sh MSI WINE_RUN WORK: damaged copies of quillmere.msi
# refused by msiexec under Wine with an installer error, each leaving the
# prefix's files and registry as they were.
set -euo pipefail
msi=$1 wine_run=$2 work=$3
state=(python3 "$(dirname "$0")/wine-prefix-state.py")

rm -rf "$work"
mkdir -p "$work"
prefix=$work/wine
"$wine_run" "$prefix" cmd /c rem
"${state[@]}" save "$wine_run" "$prefix" "$work/before.json"

size=$(stat -c %s "$msi")
cabinet=$(grep -obUa MSCF "$msi" | head -n 1 | cut -d: -f1)
[ -n "$cabinet" ] || { echo "no cabinet found in $msi" >&2; exit 1; }
# name | how it is damaged | msiexec's exit codes that refuse it: 1620 is
# Windows' "could not be opened", which Wine reports as 1627; 1603 is a
# fatal error during the install, rolled back.
cases=(
    "cut short|head -c $((size / 2))|1620 1627"
    "not an installer database|{ printf '%8s' ''; tail -c +9 \"\$msi\"; }|1620 1627"
    "its cabinet unreadable|{ head -c $cabinet \"\$msi\"; printf XXXX; tail -c +$((cabinet + 5)) \"\$msi\"; }|1603"
)
failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r name damage codes <<<"$row"
    copy=$work/damaged.msi
    eval "$damage" <"$msi" >"$copy"
    cmp -s "$copy" "$msi" && { echo "$name: the copy is not damaged" >&2; exit 1; }
    # Through cmd, whose ERRORLEVEL holds msiexec's whole exit code (Wine
    # passes on its low byte only); cmd then ends with that byte too.
    path=$("$wine_run" "$prefix" winepath -w "$copy" | tr -d '\r')
    code=$("$wine_run" "$prefix" cmd /c "start /wait msiexec /i $path /qn & echo %ERRORLEVEL%" | tr -d '\r') || true
    if [[ " $codes " != *" $code "* ]]; then
        echo "$name: msiexec ended with $code, not ${codes// / or }"
        failures=$((failures + 1))
    fi
    "${state[@]}" save "$wine_run" "$prefix" "$work/after.json"
    if ! "${state[@]}" compare "$work/before.json" "$work/after.json"; then
        echo "$name: the failed install left the prefix changed (above)"
        failures=$((failures + 1))
    fi
    echo "$name: refused with $code"
done
[ "$failures" -eq 0 ]
