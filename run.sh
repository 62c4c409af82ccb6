#!/usr/bin/env bash
# Installs what the game needs, builds a release build with its default data folder, and starts the game.
# Arguments are passed to the game (for example ./run.sh -windowed).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTACTIVO_TESTS=OFF -DTACTIVO_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"
if cmake --build "$build" --target help | grep -q '^world:'; then
  cmake --build "$build" --target world
fi
cd "$build/game"
exec ./tactivo "$@"
