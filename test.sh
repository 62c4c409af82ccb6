#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test through ctest.
# TACTIVO_SANITIZE=ON ./test.sh builds with AddressSanitizer and UndefinedBehaviorSanitizer.
# CXX=clang++ ./test.sh builds with clang, in a build folder of its own (build/clang, build/clang-sanitize);
# TACTIVO_BUILD names another build folder; TACTIVO_DEBUG_INFO=full|lines|none sets the debug information
# (by default none in the plain build and line tables in the sanitized one, which keeps the build small).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh
sanitize=${TACTIVO_SANITIZE:-OFF}
build=build/test
bench=ON
debug_info=none
if [ "$sanitize" = ON ]; then
  build=build/sanitize
  bench=OFF  # benchmarks are measured in the plain build
  debug_info=lines  # a sanitizer's report names the lines
fi
debug_info=${TACTIVO_DEBUG_INFO:-$debug_info}
case "$(basename "${CXX:-}")" in
  clang*)
    build=build/clang
    [ "$sanitize" = ON ] && build=build/clang-sanitize
    export CC=${CC:-clang}
    ;;
esac
build=${TACTIVO_BUILD:-$build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTIVO_SANITIZE="$sanitize" -DTACTIVO_BENCH="$bench" -DTACTIVO_DEBUG_INFO="$debug_info"
cmake --build "$build" --parallel "$(nproc)"
export TACTIVO_VIDEO=headless
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
