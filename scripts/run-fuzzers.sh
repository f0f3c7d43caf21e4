#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for a few seconds each, from its seed corpus (with
# its dictionary from fuzz/dict when there is one), and prints the coverage it starts from and
# reaches (libFuzzer's cov and ft).
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/fuzz}
seconds=${2:-20}
shopt -s nullglob
found=0
for target in "$build"/bin/fuzz_*; do
    [ -x "$target" ] || continue
    found=1
    name=$(basename "$target")
    corpus=$(mktemp -d)
    seeds="$root/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    dict="$root/fuzz/dict/${name#fuzz_}.dict"
    options=()
    [ -f "$dict" ] && options+=(-dict="$dict")
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        "${options[@]}" "$corpus" 2>&1 | grep -E "INITED|DONE|ERROR|SUMMARY" | tail -n 4
    rm -rf "$corpus"
done
[ "$found" -eq 1 ] || { echo "no fuzz targets in $build" >&2; exit 1; }
