#!/usr/bin/env bash
# The programs installed into ~/.local, and taken away again without the
# build tree: the installation keeps the list of its files, and of the
# folders it made, beside them in ~/.local/share/quillmere/.
#   home-install.sh install <build tree>
#   home-install.sh uninstall
set -euo pipefail
prefix=$HOME/.local
record=$prefix/share/quillmere
manifest=$record/install_manifest.txt
# apropos and whatis read the index man-db keeps beside the pages (index.db,
# with a catN folder for each manN).
man=$prefix/share/man
index() { ! command -v mandb >/dev/null || [ ! -d "$man" ] || mandb --user-db --quiet "$man"; }

case "${1:-}" in
install)
    build=$2
    # Installed once into an empty stage first, to learn which folders the
    # installation is about to make: those are removed with its files, and
    # only those, and only when nothing else has moved into them.
    stage=$(mktemp -d)
    trap 'rm -rf "$stage"' EXIT
    DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
    mkdir -p "$stage$record"
    find "$stage$prefix" -type d | while IFS= read -r dir; do
        dir=${dir#"$stage"}
        [ -d "$dir" ] || echo "$dir/"
    done >"$stage/made"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    # The index made or brought up to date; what man-db adds to the folder is
    # listed to be removed with the rest.
    names() { find "$man" -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | LC_ALL=C sort; }
    names >"$stage/before"
    index || echo "mandb could not index the manual pages in $man: apropos and whatis will not find them." >&2
    names | LC_ALL=C comm -13 "$stage/before" - | while IFS= read -r name; do
        if [ -d "$man/$name" ]; then echo "$man/$name/"; else echo "$man/$name"; fi
    done >>"$stage/made"
    mkdir -p "$record"
    # What an earlier installation listed stays listed, so a file it had and
    # this one has not is still removed with the rest.
    { [ ! -f "$manifest" ] || cat "$manifest"; awk 1 "$build/install_manifest.txt" "$stage/made"
      echo "$manifest"; } | sort -u >"$stage/manifest"
    mv "$stage/manifest" "$manifest"
    ;;
uninstall)
    [ -f "$manifest" ] || { echo "Quillmere is not installed in $prefix (there is no $manifest)."; exit 0; }
    mapfile -t paths <"$manifest"
    files=0 folders=0
    for path in "${paths[@]}"; do
        [[ $path == "$prefix"/* && $path != */ ]] || continue
        if [ -e "$path" ] || [ -L "$path" ]; then
            rm -f -- "$path"
            files=$((files + 1))
        fi
        # The copy man formatted for itself, if it kept one.
        [[ $path != "$man"/man* ]] || rm -f -- "$man/cat${path#"$man"/man}"
    done
    # Deepest first, so a folder is empty once the folders in it are gone.
    while IFS= read -r path; do
        [[ $path == "$prefix"/* || $path == "$prefix/" ]] || continue
        rmdir -- "$path" 2>/dev/null && folders=$((folders + 1))
    done < <(printf '%s\n' "${paths[@]}" | grep '/$' | sort -r)
    # An index the user had before forgets the pages.
    [ ! -f "$man/index.db" ] || index
    echo "Removed the $files files of Quillmere from $prefix, and the $folders folders it had made that held nothing else."
    ;;
*)
    echo "usage: $0 install <build tree> | uninstall" >&2
    exit 2
    ;;
esac
