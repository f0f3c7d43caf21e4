#!/usr/bin/env bash
# Installs what the project needs, checks the format, builds it and runs every test: the default
# build and the sanitizer build with its fuzz targets (both in unity batches), every source and
# then every header that no source starts with compiled alone (syntax only, so that a missing
# include fails), the sanitizer tests (the fuzz corpora replayed as tests among them), a short
# fuzzing pass and the thread-sanitizer build. The outside test data is
# required (TESSARY_TESTDATA names its folder when it is not ../shared/testdata beside the
# checkout). .ci/run runs this script in a fresh Debian root.
# The fuzzing pass shares 200 seconds among the targets (3 to 15 s each), two targets at a time,
# so that it does not grow with every new target, and CI stays within its time on two cores;
# --fuzz-seconds gives each target N seconds instead.
# The run command (scripts/run.sh) builds only the program's part of the default build; this
# builds the rest. Each test runs once: in the sanitizer tree, or in the default tree when the
# sanitizers cannot run it (the label "unsanitized"); --no-sanitizers runs them all in the
# default tree.
# Usage: scripts/test.sh [--no-sanitizers] [--fuzz-seconds N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sanitizers=1
fuzz_seconds=
fuzz_budget_seconds=200
while [ $# -gt 0 ]; do
    case "$1" in
        --no-sanitizers) sanitizers=0 ;;
        --fuzz-seconds) fuzz_seconds="$2"; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
jobs=$(nproc)

# Every stage is timed (wall and CPU seconds, compiler cache hits); the table is printed at the
# end, also when a stage fails.
stage_title="test stages"
# shellcheck source=scripts/stages.sh
. "$root/scripts/stages.sh"

configure_args=(-DTESSARY_REQUIRE_TESTDATA=ON)
if [ -n "${TESSARY_TESTDATA:-}" ]; then configure_args+=("-DTESSARY_TESTDATA=$TESSARY_TESTDATA"); fi

check_format() {
    git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
}

stage "install packages" scripts/install-deps.sh
stage "format check" check_format

stage "configure default" cmake --preset default "${configure_args[@]}"
if [ "$sanitizers" -eq 1 ]; then
    # The sanitizer tree runs every other test; the default tree builds the program, the
    # benchmarks and the web engine's tests, which run under no sanitizer, and runs those tests.
    stage "build default" cmake --build --preset default -j "$jobs" --target program \
        unsanitized_checks
    stage "test default" ctest --preset default -j "$jobs" -L unsanitized --no-tests=error
else
    stage "build default" cmake --build --preset default -j "$jobs"
    stage "test default" ctest --preset default -j "$jobs"
fi

if [ "$sanitizers" -eq 1 ]; then
    stage "configure asan" cmake --preset asan "${configure_args[@]}"
    stage "build asan" cmake --build --preset asan -j "$jobs"
    stage "sources and headers alone" scripts/check-alone.py "$jobs" build/asan build/default
    stage "test asan" ctest --preset asan -j "$jobs"

    stage "configure tsan" cmake --preset tsan "${configure_args[@]}"
    stage "build tsan" cmake --build --preset tsan -j "$jobs"
    stage "test tsan" ctest --preset tsan -j "$jobs"

    if [ -z "$fuzz_seconds" ]; then
        targets=(build/asan/bin/fuzz_*)
        fuzz_seconds=$((fuzz_budget_seconds / ${#targets[@]}))
        fuzz_seconds=$((fuzz_seconds < 3 ? 3 : fuzz_seconds > 15 ? 15 : fuzz_seconds))
    fi
    stage "fuzz" scripts/run-fuzzers.sh build/asan "$fuzz_seconds"
fi
echo "all tests passed"
