#!/usr/bin/env bash
# The quick start's installation into a home folder of its own, done twice as
# a second run does it: a login shell and an interactive shell find the
# programs, man finds the pages and apropos their names, and bash-completion
# loads the completion on the first Tab; then uninstall, which reads only what
# the installation kept, removes every file and the folders it made (man-db's
# index among them), and leaves what was already there or has come since. A
# user's own index of their own pages stays, without Quillmere's.
#   home_install_test.sh <quillmere-cli> <build tree> <home-install.sh>
set -euo pipefail
build=$2
script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home/.local/share/applications"
touch "$home/.local/share/applications/other.desktop"
cp /etc/skel/.profile /etc/skel/.bashrc "$home"
user() { env -i HOME="$home" TERM=dumb PATH=/usr/local/bin:/usr/bin:/bin "$@"; }
fail() { echo "$*" >&2; exit 1; }

user bash "$script" install "$build"
user bash "$script" install "$build"

# What a shell finds: the program, its completion (loaded as bash-completion
# loads it when Tab is first pressed, and where it was read from), its page.
probe='command -v quillmere-cli
loader=$(complete -p -D 2>/dev/null | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
if [ -n "$loader" ]; then
    "$loader" quillmere-cli "" quillmere-cli
    complete -p quillmere-cli
    shopt -s extdebug
    declare -F _quillmere_cli | cut -d" " -f3
fi
! command -v man >/dev/null || { man -w quillmere-cli; apropos -l quillmere | sed "s/ *- .*//"; }'
bash_completion=/usr/share/bash-completion/bash_completion
for shell in -lic -ic; do
    # An interactive shell started from the desktop has ~/.local/bin on its
    # PATH from the login; one without a terminal complains about job control.
    path=/usr/local/bin:/usr/bin:/bin
    [ "$shell" = -lic ] || path=$home/.local/bin:$path
    got=$(env -i HOME="$home" TERM=dumb PATH="$path" bash "$shell" "$probe" 2>"$work/stderr") ||
        { cat "$work/stderr" >&2; fail "bash $shell failed"; }
    expected=("$home/.local/bin/quillmere-cli")
    [ -r "$bash_completion" ] && expected+=("complete -F _quillmere_cli quillmere-cli"
        "$home/.local/share/bash-completion/completions/quillmere-cli")
    command -v man >/dev/null && expected+=("$home/.local/share/man/man1/quillmere-cli.1.gz"
        "quillmere (6)" "quillmere-cli (1)")
    [ "$got" = "$(printf '%s\n' "${expected[@]}")" ] ||
        fail "bash $shell found:"$'\n'"$got"$'\n'"instead of:"$'\n'"$(printf '%s\n' "${expected[@]}")"
done

# Something of the user's own in a folder the installation made.
touch "$home/.local/bin/other-tool"
user bash "$script" uninstall >/dev/null
left=$(cd "$home" && find .local | LC_ALL=C sort)
kept='.local
.local/bin
.local/bin/other-tool
.local/share
.local/share/applications
.local/share/applications/other.desktop'
[ "$left" = "$kept" ] || fail "after uninstall ~/.local holds:"$'\n'"$left"

# A home whose pages man-db has indexed already: the index learns Quillmere's
# pages and forgets them again.
if command -v mandb >/dev/null; then
    rm -rf "$home/.local"
    mkdir -p "$home/.local/share/man/man1"
    printf '.TH OWN 1\n.SH NAME\nown \\- a page of the user'"'"'s own\n' | gzip >"$home/.local/share/man/man1/own.1.gz"
    user mandb --user-db --quiet "$home/.local/share/man"
    names() { user env MANPATH="$home/.local/share/man" apropos -l "^(own|quillmere)" 2>/dev/null | sed "s/ *- .*//"; }
    user bash "$script" install "$build"
    [ "$(names)" = "own (1)"$'\n'"quillmere (6)"$'\n'"quillmere-cli (1)" ] || fail "apropos found, installed:"$'\n'"$(names)"
    user bash "$script" uninstall >/dev/null
    [ "$(names)" = "own (1)" ] || fail "apropos found, uninstalled:"$'\n'"$(names)"
    [ -f "$home/.local/share/man/index.db" ] || fail "uninstall removed the user's own index"
fi
echo "installed into a home folder, found there, and removed again"
