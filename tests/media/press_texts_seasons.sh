#!/usr/bin/env bash
# Three seasons of every playable nation, a human manager on holiday at a club, every rule of the game checked
# after each day (-check). Among the rules: every press item of the human manager's news is read, headline and
# body, by every human manager as the day brings it, with no error report and no slot left unfilled. A broken
# rule fails the run; the run's summary and its time are printed.
#   press_texts_seasons.sh <build folder> [days]      (default: 1095 days, three seasons)
set -u
build=$(cd "${1:?usage: press_texts_seasons.sh <build folder> [days]}" && pwd)
days=${2:-1095}
game=$build/game/tactivo
[ -x "$game" ] || { echo "press texts: no game at $game"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp" "$work/config"
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" TACTIVO_VIDEO=headless ZEV_TEMP="$work/temp" \
       ZEV_PREFS="$work" KQ_DATA="$build/game/data" ZEV_DATA="$build/game/data" ZEV_TACTICS="$build/game/data"
unset TACTIVO_SCRIPT TACTIVO_FRAME_PNG
printf 'FOREGROUND_LEAGUES = ALL\nON_HOLIDAY = YES\n' > "$work/auto_setup.cfg"
start=$(date +%s)
(cd "$work" && "$game" -seed 4321 -days "$days" -check) > "$work/run.out" 2>&1
code=$?
cat "$work/run.out"
echo "press texts: $days days of every playable nation in $(($(date +%s) - start)) s"
if [ $code -ne 0 ] || grep -q 'invariant' "$work/run.out"; then
    echo "press texts: the run broke a rule or ended with code $code"
    exit 1
fi
