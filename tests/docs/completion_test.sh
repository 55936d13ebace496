#!/usr/bin/env bash
# The bash completion of quillmere-cli, driven as bash drives it: after each
# option it offers exactly the names the program accepts there (as its own
# error message lists them), nothing for a number, and otherwise the options
# of --help not yet given. Once in plain bash (the script sourced by hand, no
# bash-completion) and once under bash-completion when it is installed.
#   completion_test.sh <quillmere-cli> <completion script>
set -euo pipefail
cli=$1
script=$2
bash_completion=/usr/share/bash-completion/bash_completion

# Run where the folders offered after --output-dir are known.
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
mkdir "$here/towns" "$here/maps"
touch "$here/notes.txt"
cd "$here"

# The words offered for a command line whose last word is being typed. The
# line is cut into words as bash cuts it: at blanks, and "=" on its own (so
# "--format=" ends in the word "=", as a real Tab gives it).
offered() {
    bash -c '[ -z "$1" ] || source "$1"; source "$2"
        COMP_LINE=$3 COMP_POINT=${#3}
        COMP_WORDS=()
        for word in $COMP_LINE; do
            while [[ $word == *=* ]]; do
                [ -n "${word%%=*}" ] && COMP_WORDS+=("${word%%=*}")
                COMP_WORDS+=("=")
                word=${word#*=}
            done
            [ -n "$word" ] && COMP_WORDS+=("$word")
        done
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _quillmere_cli quillmere-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$loader" "$script" "$1" | sort | xargs
}
# The names the program accepts after an option, from its own error message.
accepted() {
    "$cli" "$1" '?' 2>&1 >/dev/null | sed -n '1s/.*; use \(.*\)\.$/\1/p' |
        sed 's/, or a code from .*//; s/ or /, /' | tr -s ', ' '\n' | sort | xargs
}
failures=0
expect() { # expect <line> <words>
    local got
    got=$(offered "$1")
    [ "$got" = "$2" ] || { echo "$mode: '$1': offered '$got', expected '$2'" >&2; failures=$((failures + 1)); }
}
without() { # the options but one
    tr ' ' '\n' <<<"$options" | grep -vx -- "$1" | xargs
}

options=$("$cli" --help | sed -nE 's/^  (--[a-z-]+).*/\1/p' | sort | xargs)
modes=(plain)
[ -r "$bash_completion" ] && modes+=(bash-completion)
for mode in "${modes[@]}"; do
    loader=
    [ "$mode" = plain ] || loader=$bash_completion
    expect "quillmere-cli " "$options"
    while read -r option argument; do
        case $argument in
        "") expect "quillmere-cli $option " "$(without "$option")" ;;  # a flag
        N | S) expect "quillmere-cli $option " "" ;;                    # a number
        DIR) expect "quillmere-cli $option " "maps towns" ;;            # a folder
        FILE) expect "quillmere-cli $option " "maps notes.txt towns" ;; # a file, or a folder on the way
        *) expect "quillmere-cli $option " "$(accepted "$option")" ;;
        esac
    done < <("$cli" --help | sed -nE 's/^  (--[a-z-]+)( ([A-Z|]+))?.*/\1 \3/p')

    expect "quillmere-cli --size sm" "small-city small-town"
    expect "quillmere-cli --size=sm" "small-city small-town"
    expect "quillmere-cli --format=" "$(accepted --format)"
    expect "quillmere-cli --output-dir t" "towns"
    expect "quillmere-cli --town-book n" "notes.txt"
    expect "quillmere-cli --size village --mix=mixed --c" "--count --crlf"
    expect "quillmere-cli --seed 1 --s" "--size"
done

[ "$failures" -eq 0 ] || exit 1
echo "the completion offers what quillmere-cli accepts (${modes[*]})"
