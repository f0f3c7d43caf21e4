#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the program on the example application
# knowledge base, the designer (/DEBUG as an argument opens the engine console too). Without a display it
# runs under a virtual X server (xvfb-run), where nothing is visible; the engine's
# command-line driver kelrun runs scripts without any display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset default
# The program, its libraries, plug-ins and the example knowledge base; the test command builds
# the tests and benchmarks.
cmake --build --preset default -j "$(nproc)" --target program
program=build/default/bin/tessary
if [ -n "${DISPLAY:-}" ]; then
    exec "$program" "$@"
fi
echo "run.sh: no display (DISPLAY is not set): running tessary under xvfb-run, a virtual X" >&2
echo "run.sh: server, where its window is not visible; Ctrl-C ends it." >&2
exec xvfb-run -a "$program" "$@"
