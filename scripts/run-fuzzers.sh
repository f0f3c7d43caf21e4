#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for a few seconds each, from its seed corpus (with
# its dictionary from fuzz/dict when there is one), and prints the coverage it starts from and
# reaches (libFuzzer's cov and ft).
# What a run finds is written under BUILD_DIR/fuzz-artifacts/<target>/, never into the checkout;
# a finding fails the script, and the input belongs in fuzz/corpus/<target>/ once it is fixed.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]   (targets without fuzz_; all by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/asan}
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
shopt -s nullglob
targets=("$build"/bin/fuzz_*)
if [ $# -gt 0 ]; then
    targets=()
    for name in "$@"; do targets+=("$build/bin/fuzz_$name"); done
fi
found=0
corpus=
# A finding ends the script inside the loop; the working corpus goes with it.
trap 'rm -rf "$corpus"' EXIT
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    found=1
    name=$(basename "$target")
    corpus=$(mktemp -d)
    seeds="$root/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    artifacts="$build/fuzz-artifacts/$name"
    mkdir -p "$artifacts"
    dict="$root/fuzz/dict/${name#fuzz_}.dict"
    options=()
    [ -f "$dict" ] && options+=(-dict="$dict")
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        -artifact_prefix="$artifacts/" "${options[@]}" "$corpus" 2>&1 |
        grep -E "INITED|DONE|ERROR|SUMMARY" | tail -n 4
    rm -rf "$corpus"
done
[ "$found" -eq 1 ] || { echo "no fuzz targets in $build" >&2; exit 1; }
