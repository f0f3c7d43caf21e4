#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for a few seconds each, from its seed corpus (with
# its dictionary from fuzz/dict when there is one), and prints the coverage it starts from and
# reaches (libFuzzer's cov and ft). FUZZ_JOBS targets run at a time (2 by default), each for the
# same seconds.
# What a run finds is written under BUILD_DIR/fuzz-artifacts/<target>/, never into the checkout;
# a finding fails the script, and the input belongs in fuzz/corpus/<target>/ once it is fixed.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]   (targets without fuzz_; all by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/asan}
seconds=${2:-20}
jobs=${FUZZ_JOBS:-2}
shift $(($# < 2 ? $# : 2))
shopt -s nullglob
targets=("$build"/bin/fuzz_*)
if [ $# -gt 0 ]; then
    targets=()
    for name in "$@"; do targets+=("$build/bin/fuzz_$name"); done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target's run, its report in $work/<target>.log.
fuzz_one() {
    local target=$1 name corpus seeds artifacts dict options=()
    name=$(basename "$target")
    corpus=$work/$name.corpus
    mkdir -p "$corpus"
    seeds="$root/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    artifacts="$build/fuzz-artifacts/$name"
    mkdir -p "$artifacts"
    dict="$root/fuzz/dict/${name#fuzz_}.dict"
    [ -f "$dict" ] && options+=(-dict="$dict")
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        -artifact_prefix="$artifacts/" "${options[@]}" "$corpus" 2>&1 |
        grep -E "INITED|DONE|ERROR|SUMMARY" | tail -n 4
}

# Prints a finished run's report; a failed run fails the script once all have ended.
failed=0
running=0
finish() {
    local pid status=0
    wait -n -p pid || status=$?
    running=$((running - 1))
    cat "$work/${names[$pid]}.log"
    if [ "$status" -ne 0 ]; then
        echo "${names[$pid]} failed (exit $status)"
        failed=1
    fi
}

declare -A names=()
found=0
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    found=1
    [ "$running" -lt "$jobs" ] || finish
    name=$(basename "$target")
    fuzz_one "$target" > "$work/$name.log" 2>&1 &
    names[$!]=$name
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do finish; done
[ "$found" -eq 1 ] || { echo "no fuzz targets in $build" >&2; exit 1; }
[ "$failed" -eq 0 ] || { echo "a fuzz target found a fault: see $build/fuzz-artifacts/" >&2; exit 1; }
