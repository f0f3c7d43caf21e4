#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the main job: until the program's
# window exists, an example script through the engine's command-line driver.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
build/default/bin/kelrun examples/engine/tour.kel
