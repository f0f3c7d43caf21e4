#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test.
# Usage: scripts/test.sh [--no-sanitizers] [--fuzz-seconds N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sanitizers=1
fuzz_seconds=20
while [ $# -gt 0 ]; do
    case "$1" in
        --no-sanitizers) sanitizers=0 ;;
        --fuzz-seconds) fuzz_seconds="$2"; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
jobs=$(nproc)

scripts/install-deps.sh

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

if [ "$sanitizers" -eq 1 ]; then
    cmake --preset asan
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan -j "$jobs"

    cmake --preset tsan
    cmake --build --preset tsan -j "$jobs"
    ctest --preset tsan -j "$jobs"

    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    scripts/run-fuzzers.sh build/fuzz "$fuzz_seconds"
fi
echo "all tests passed"
