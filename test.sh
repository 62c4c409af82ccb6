#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test through ctest.
# TACTIVO_SANITIZE=ON ./test.sh builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh
sanitize=${TACTIVO_SANITIZE:-OFF}
build=build/test
bench=ON
if [ "$sanitize" = ON ]; then
  build=build/sanitize
  bench=OFF  # benchmarks are measured in the plain build
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTIVO_SANITIZE="$sanitize" -DTACTIVO_BENCH="$bench"
cmake --build "$build" --parallel "$(nproc)"
export TACTIVO_VIDEO=headless
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
