#!/bin/sh
# Re-records the golden summary after a change that is meant to alter the default world or the saved game.
#   tests/golden/record.sh [build folder]     (default: build)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target tactivo_golden_run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tests/tactivo_golden_run" "$root/data" "$work/run" > "$root/tests/golden/summary.txt"
echo "recorded $root/tests/golden/summary.txt"
