#!/bin/sh
# Re-records the summary line of the unattended 400-day England run after a change meant to alter the game.
#   tests/golden/record_days.sh [build folder]     (default: build)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cmake --build "$build" --target tactivo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp" "$work/config"
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n' > "$work/auto_setup.cfg"
cd "$work"
XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" TACTIVO_VIDEO=headless ZEV_TEMP="$work/temp" \
KQ_DATA="$build/game/data" ZEV_DATA="$build/game/data" ZEV_TACTICS="$build/game/data" \
"$build/game/tactivo" -seed 1234 -days 400 > "$root/tests/golden/england_400_days.txt"
echo "recorded $root/tests/golden/england_400_days.txt"
