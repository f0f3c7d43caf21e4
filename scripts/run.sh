#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
for b in build/default/bin/bench_*; do
    [ -x "$b" ] && "$b"
done
