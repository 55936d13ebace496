#!/bin/sh
# wine-run.sh PREFIX PROGRAM.exe [ARGS...]: runs a Windows program under Wine
# in the throw-away prefix PREFIX, created on first use. Quiet and with no
# dialogs: no debug channels, and no offer to install Mono or Gecko. And no
# winemenubuilder, which would copy a shortcut made in the prefix's Start
# menu into the host's menus.
set -eu
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Debian's wine64 package keeps its loader and server out of PATH.
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
export WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver)"

# Creating a prefix takes seconds and talks on stderr; do it once, alone,
# so no run sees it.
ready="$WINEPREFIX/.ready"
if [ ! -f "$ready" ]; then
    mkdir -p "$WINEPREFIX"
    flock "$WINEPREFIX/.lock" sh -c '[ -f "$2" ] || { "$1" wineboot --init >/dev/null 2>&1 && touch "$2"; }' sh "$wine" "$ready"
fi

# The first program of a Wine session starts the session's background
# programs, and they inherit its stderr and keep it open until the server
# ends, three seconds after the last program: whoever reads that stderr
# (ctest) would wait for them. So start the server here (it exits with 2 when
# one is running) and let a throw-away program start them with nothing to
# inherit; runs that follow reuse the session. The server stays 30 seconds
# after its last program, not Wine's default three: a run starting just as it
# shut down failed with "wine client error: recvmsg: Connection reset".
if "$WINESERVER" -p30 </dev/null >/dev/null 2>&1; then
    "$wine" cmd /c rem </dev/null >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
