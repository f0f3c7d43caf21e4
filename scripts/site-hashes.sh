#!/usr/bin/env bash
# Saves the example's site in all four build modes (the example page checks under a virtual X
# server) and prints one line per written file: mode, name, SHA-256. Run it before and after a
# change to the generator and compare the two lists: a change that only reshapes code must
# leave every byte of every site as it was. The site's file list (NAME.txt) stamps each file
# with the minute it was written; those stamps are left out of its hash.
#
# usage: scripts/site-hashes.sh [BUILD_DIR]   (default build/default; tessary, zarnHtmls,
#        example_page_check and example_kb built there)
set -euo pipefail
build=$(cd "${1:-build/default}" && pwd)
(cd "$build" && ctest -R '^tessary_example_page(_dhtml|_cssht|_xhtml)?_under_xvfb$' \
    --output-on-failure >&2)
homes="$build/builtins/tests"
for mode in table dhtml cssht xhtml; do
    site="$homes/tessary_example_page_$mode.png.home/Documents/site"
    [ "$mode" = table ] && site="$homes/tessary_example_page.png.home/Documents/site"
    [ -d "$site" ] || { echo "no site written for $mode: $site" >&2; exit 1; }
    (cd "$site" && find . -path './.*' -prune -o -type f -print | LC_ALL=C sort |
        while read -r file; do
            case "$file" in
            *.txt) hash=$(sed -E 's|^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2} ||' "$file" | sha256sum) ;;
            *) hash=$(sha256sum < "$file") ;;
            esac
            printf '%s %s %s\n' "$mode" "${file#./}" "${hash%% *}"
        done)
done
