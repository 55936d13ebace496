#!/usr/bin/env bash
# The README followed literally on freshly bootstrapped Debian 12 systems, as
# a user would: debootstrap (required and important packages, as a minimal
# installation has) from the mirror apt is configured with, a user who gains
# sudo as the README says, the source cloned from the committed state of a
# checkout, then the README's commands in its own order ("Getting the source",
# then "Quick start") and, on a second fresh system, in a second order.
# Prints a Markdown table of each command's exit status, time, packages
# installed or upgraded (and how many of each), download and disk, and fails
# if any command failed.
#   sudo bash tests/fresh/debian12.sh [repository [work folder]]
# The repository defaults to the checkout this script is in, the work folder
# to build/fresh in it. Nothing is written on the host outside the work
# folder but through the mounts it makes in the systems and undoes on exit.
# The downloads (debootstrap's and apt's) stay in <work>/cache for the next
# run; the systems stay in <work>/system-* until the next run replaces them.
# Takes an hour or more for each order; needs some 12 GB.
set -euo pipefail

repo=$(realpath "${1:-$(dirname "$0")/../..}")
work=$(realpath -m "${2:-$repo/build/fresh}")
user=player
second_order=(package web test run uninstall run)

fail() { echo "$*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "Run this as root (sudo bash $0): debootstrap, chroot and mount need it."
for tool in debootstrap git curl python3 findmnt; do
    command -v "$tool" >/dev/null || fail "$tool is missing; install it (apt-get install $tool)."
done
commit=$(git -C "$repo" rev-parse HEAD) || fail "$repo is not a git checkout."
[ -f "$repo/README.md" ] || fail "$repo has no README.md."

# The first Debian mirror apt is configured with for bookworm, and its
# security mirror, from one-line and deb822 sources alike.
mirror_for() {
    local suite=$1
    {
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            awk -v s="$suite" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) while ($i !~ /\]$/) i++; if ($2 ~ /^\[/) i++
                                           if ($(i + 1) == s) print $i }'
        local sources=(/etc/apt/sources.list.d/*.sources)
        [ ! -e "${sources[0]}" ] ||
            awk -v s="$suite" 'function flush() { if (deb && uri != "" && (" " suites " ") ~ (" " s " ")) print uri
                                                  deb = 0; uri = ""; suites = "" }
                               FNR == 1 || /^[ \t]*$/ { flush() }
                               /^Types:/ { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
                               /^URIs:/ { uri = $2 }
                               /^Suites:/ { sub(/^Suites:/, ""); suites = $0 }
                               END { flush() }' "${sources[@]}"
    } | head -n 1
}
mirror=${MIRROR:-$(mirror_for bookworm)}
security=${SECURITY_MIRROR:-$(mirror_for bookworm-security)}
[ -n "$mirror" ] || fail "No Debian mirror for bookworm in apt's sources; give one as MIRROR=http://deb.debian.org/debian."

# The README's commands: each line of the sh blocks of a section, comments
# taken off, in the README's order.
section_commands() {
    awk -v title="$1" '/^```/ { fence = !fence; sh = fence && $0 == "```sh"; next }
                      !fence && /^#/ { inside = ($0 == "## " title) }
                      inside && sh' "$repo/README.md" |
        sed -e 's/[[:space:]]\{1,\}#.*$//' -e '/^[[:space:]]*$/d'
}
mapfile -t getting < <(section_commands "Getting the source")
mapfile -t quick < <(section_commands "Quick start")
if [ ${#getting[@]} -eq 0 ] || [ ${#quick[@]} -eq 0 ]; then
    fail "The README has no sh block under \"Getting the source\" or \"Quick start\"."
fi

mkdir -p "$work/cache/debootstrap" "$work/cache/apt" "$work/logs"
mounts=()
root=
# Ends what still runs in the system: a server, Xvfb, wineserver.
stop_system_processes() {
    local proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] || continue
        kill -KILL "${proc#/proc/}" 2>/dev/null || true
    done
    sleep 1
}
cleanup() {
    # What runs in the system holds its mounts.
    [ -z "$root" ] || stop_system_processes
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    mounts=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in() { # type-or-bind source target
    mkdir -p "$3"
    if [ "$1" = bind ]; then mount --bind "$2" "$3"; else mount -t "$1" "$2" "$3"; fi
    mounts+=("$3")
}

# Refuses to remove a folder something is still mounted in (a run that was
# killed before its trap ran): rm would reach the host's /dev through it.
remove_system() {
    [ -e "$1" ] || return 0
    findmnt -rn -o TARGET | grep -q "^$1\(/\|$\)" &&
        fail "Something is still mounted under $1 (findmnt | grep $1); unmount it first."
    rm -rf --one-file-system "$1"
}

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# shellcheck disable=SC2016 # dpkg-query's fields
installed() { in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}=${Version}\n' | awk '/^ii/ { print $2 }' | sort; }
bytes_of() { du -sxB1 "$@" | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
system_bytes() { bytes_of --exclude="$root/var/cache/apt/archives" --exclude="$root/home" --exclude="$root/tmp" "$root"; }
home_bytes() { bytes_of "$root/home/$user"; }
mb() { awk -v b="$1" 'BEGIN { printf "%.0f MB", b / 1e6 }'; }
gb_or_mb() { awk -v b="$1" 'BEGIN { if (b >= 1e9) printf "%.1f GB", b / 1e9; else printf "%.0f MB", b / 1e6 }'; }
minutes() { if [ "$1" -ge 60 ]; then echo "$(($1 / 60)) min $(($1 % 60)) s"; else echo "$1 s"; fi; }
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# The sizes of the .deb files apt fetched (or took from its cache) for the
# packages a command added: its download on a machine without the cache.
download_bytes() {
    [ $# -gt 0 ] || { echo 0; return; }
    in_root apt-cache show --no-all-versions "${@%%:*}" 2>/dev/null |
        awk '/^Size:/ { s += $2 } END { printf "%.0f\n", s }'
}

# Debian's base system, once per run; each order starts from a copy of it.
base=$work/base
remove_system "$base"
echo "Bootstrapping Debian 12 from $mirror into $base..."
debootstrap --cache-dir="$work/cache/debootstrap" bookworm "$base" "$mirror" >"$work/logs/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/logs/debootstrap.log" >&2; fail "debootstrap failed; its log: $work/logs/debootstrap.log"; }
{
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    [ -z "$security" ] || echo "deb $security bookworm-security main"
} >"$base/etc/apt/sources.list"
# A network that inspects TLS, as this host's may, has certificate authorities
# of its own, which the host keeps in /usr/local/share/ca-certificates: the
# system trusts them too, once ca-certificates is installed (npm needs that).
if [ -d /usr/local/share/ca-certificates ]; then
    mkdir -p "$base/usr/local/share/ca-certificates"
    cp -r /usr/local/share/ca-certificates/. "$base/usr/local/share/ca-certificates/"
    [ ! -x "$base/usr/sbin/update-ca-certificates" ] || chroot "$base" update-ca-certificates >/dev/null
fi
# No services start inside a chroot; apt's packages stay in the cache.
printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
chmod +x "$base/usr/sbin/policy-rc.d"
echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$base/etc/apt/apt.conf.d/99keep-downloads"

# The committed state of the checkout, as a repository to clone.
rm -rf "$work/quillmere.git"
git clone -q --bare --no-hardlinks "$repo" "$work/quillmere.git"
git -C "$work/quillmere.git" update-ref refs/heads/fresh "$commit"
git -C "$work/quillmere.git" symbolic-ref HEAD refs/heads/fresh

rows=()
failures=0

# Runs one README line in the system: "su -c" lines as root (with the user's
# name in $USER, as the user's shell expands it), "cd" moves the rest, the
# clone comes from the committed state, the web server runs until it serves.
run_line() { # label line
    local label=$1 line=$2 shown=$2 log rc start end cpu=
    log=$work/logs/$label.log
    local before_pkgs before_system
    before_pkgs=$(installed)
    before_system=$(system_bytes)
    start=$(date +%s)
    case "$line" in
    'su -c "'*'"')
        local inner=${line#su -c \"}
        inner=${inner%\"}
        in_root USER="$user" bash -c "$inner" </dev/null >"$log" 2>&1 && rc=0 || rc=$?
        ;;
    'cd '*)
        cwd="$cwd/${line#cd }"
        rc=0
        : >"$log"
        ;;
    *'quickstart.sh web'*)
        local port pid
        port=$(free_port)
        setsid chroot "$root" su - "$user" -c "cd $cwd && QUILLMERE_PORT=$port $line" </dev/null >"$log" 2>&1 &
        pid=$!
        rc=1
        # Installing and building come first: two hours at the most.
        local deadline=$((SECONDS + 7200))
        while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
            if curl -fs "http://127.0.0.1:$port/" | grep -q '<title>Quillmere'; then
                rc=0
                echo "(the page was fetched from http://127.0.0.1:$port/; the server is stopped)" >>"$log"
                break
            fi
            sleep 5
        done
        if [ "$rc" -eq 0 ] || kill -0 "$pid" 2>/dev/null; then
            [ "$rc" -eq 0 ] || echo "(no page at http://127.0.0.1:$port/ after two hours)" >>"$log"
            stop_system_processes
            wait "$pid" 2>/dev/null || true
        else
            wait "$pid" && rc=0 || rc=$?
            [ "$rc" -ne 0 ] || rc=1 # a server that stops by itself has failed too
        fi
        ;;
    *)
        [[ ! $line =~ ^git\ clone\ [^\ ]+(.*)$ ]] || line="git clone /srv/quillmere.git${BASH_REMATCH[1]}"
        chroot "$root" su - "$user" -c "cd $cwd && { $line; } </dev/null; rc=\$?; times >/tmp/times; exit \$rc" \
            </dev/null >"$log" 2>&1 && rc=0 || rc=$?
        # The second line of times: the CPU the command's processes used.
        cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.0f s", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
            "$root/tmp/times" 2>/dev/null || true)
        ;;
    esac
    end=$(date +%s)
    local added count download system home
    added=$(comm -13 <(echo "$before_pkgs") <(installed))
    count=$(grep -c . <<<"$added" || true)
    # Of those, the ones the system had in another version: upgraded, not new.
    local upgraded
    upgraded=$(comm -12 <(sed 's/=.*//' <<<"$before_pkgs" | sort -u) <(sed 's/=.*//' <<<"$added" | sort -u) |
        grep -c . || true)
    [ "$count" -eq 0 ] || count="$count ($upgraded upgraded, $((count - upgraded)) new)"
    # shellcheck disable=SC2086
    download=$(download_bytes $added)
    system=$(($(system_bytes) - before_system))
    home=$(home_bytes)
    local status=$rc
    [ "$rc" -eq 0 ] || { status="**$rc**"; failures=$((failures + 1)); }
    # Each CTest run's tests passed out of its tests, and whether any did not run.
    local tests
    tests=$(sed -n 's/.* tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log" |
        awk '{ printf "%s%d/%d", (NR > 1 ? ", " : ""), $2 - $1, $2 }')
    ! grep -q "^The following tests did not run:" "$log" || tests="$tests, some did not run"
    rows+=("| $order_name | \`$shown\` | $status | $(minutes $((end - start))) | ${cpu:-} | $count | $(mb "$download") | $(gb_or_mb "$system") | $(gb_or_mb "$home") | $tests |")
    echo "${rows[-1]}"
    [ "$rc" -eq 0 ] || { echo "  its output ends (whole log: $log):"; tail -n 15 "$log" | sed 's/^/    /'; }
}

run_order() { # name commands...
    order_name=$1
    shift
    root=$work/system-$order_name
    remove_system "$root"
    echo "Copying the base system to $root..."
    cp -a "$base" "$root"
    mount_in proc proc "$root/proc"
    mount_in sysfs sysfs "$root/sys"
    mount_in bind /dev "$root/dev"
    mount_in bind /dev/pts "$root/dev/pts"
    mount_in tmpfs tmpfs "$root/dev/shm"
    mount_in bind "$work/cache/apt" "$root/var/cache/apt/archives"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    [ -s "$root/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\tlocalhost\n' >"$root/etc/hosts"
    # What a fresh installation has: apt's lists and a user, who may not use
    # sudo until the README's commands say so. sudo will not ask for the
    # user's password then, as no terminal answers it here.
    in_root apt-get update -q >"$work/logs/$order_name-apt-update.log" 2>&1 ||
        fail "apt-get update failed in $root; its log: $work/logs/$order_name-apt-update.log"
    in_root useradd -m -s /bin/bash "$user"
    mkdir -p "$root/etc/sudoers.d"
    echo "Defaults:$user !authenticate" >"$root/etc/sudoers.d/$user"
    chmod 440 "$root/etc/sudoers.d/$user"
    # The repository to clone, the user's own, as git clones only from those.
    cp -a "$work/quillmere.git" "$root/srv/quillmere.git"
    in_root chown -R "$user:" /srv/quillmere.git
    cwd="~"
    local n=0 line
    for line in "${getting[@]}" "$@"; do
        n=$((n + 1))
        run_line "$order_name-$(printf %02d $n)" "$line"
    done
    cleanup
    root=
}

readme_order=("${quick[@]}")
second=()
for command in "${second_order[@]}"; do second+=("bash scripts/quickstart.sh $command"); done

# FRESH_ORDERS=readme (or second) runs one order alone.
for name in ${FRESH_ORDERS:-readme second}; do
    case $name in
    readme) run_order readme "${readme_order[@]}" ;;
    second) run_order second "${second[@]}" ;;
    *) fail "FRESH_ORDERS names readme and second, not $name." ;;
    esac
done

echo
echo "Debian 12 from $mirror, commit ${commit:0:12}, $(date +%F); packages, download and system disk are what"
echo "each command added (packages: those it installed or upgraded, and of them how many were upgrades of one"
echo "the system had); home is the user's folder after it (source and build trees); tests passed out of those"
echo "CTest ran, for each of its runs."
echo
echo "| order | command | exit | time | CPU | packages | download | system disk | home | tests passed |"
echo "|---|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
[ "$failures" -eq 0 ] || fail "$failures commands failed; their logs are in $work/logs."
