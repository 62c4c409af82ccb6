#!/usr/bin/env bash
# The screen tour: plays the default world headless and opens every screen through its menus and links,
# leaving one PNG and one object list (the page's texts) for each step in the output folder. A step whose
# screen does not open (its title is not among the page's objects), a page command that cannot be carried
# out, or an error report fails the tour, naming the step.
#   tools/screen_tour.sh <build folder> [output folder]     (default: <build folder>/artefacts/screen_tour)
set -u
build=$(cd "${1:?usage: screen_tour.sh <build folder> [output folder]}" && pwd)
out=${2:-$build/artefacts/screen_tour}
game=$build/game/tactivo
[ -x "$game" ] || { echo "screen tour: no game at $game"; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.png "$out"/*.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp" "$work/config"
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" TACTIVO_VIDEO=headless ZEV_TEMP="$work/temp" \
       ZEV_PREFS="$work" KQ_DATA="$build/game/data" ZEV_DATA="$build/game/data" ZEV_TACTICS="$build/game/data" \
       TACTIVO_SHOT_DIR="$out"
failed=0

# play <run> <folder> <script> [switches]: one run of the game in the folder with the script; the errors
# it reported and the page commands it could not carry out fail the tour.
play() {
    local run=$1 folder=$2 script=$3
    shift 3
    printf '%s' "$script" > "$work/$run.script"
    (cd "$folder" && TACTIVO_SCRIPT="$work/$run.script" timeout 300 "$game" -seed 1234 "$@") > "$work/$run.out" 2> "$work/$run.err"
    local code=$?
    if [ $code -ne 0 ]; then echo "screen tour: run $run ended with code $code"; failed=1; fi
    if grep -E '^\[(Error|Script)\]' "$work/$run.err"; then echo "screen tour: run $run reported the lines above"; failed=1; fi
}

# expect <step> <pattern>: the step's page holds an object whose whole text matches the pattern.
expect() {
    if [ ! -f "$out/$1.txt" ]; then
        echo "screen tour: step $1 left no page"; failed=1
    elif ! grep -qxE -- "$2" "$out/$1.txt"; then
        echo "screen tour: step $1 did not open (no \"$2\" on its page)"; failed=1
    fi
}

# The start menu and the screens it opens, before any game.
mkdir -p "$work/menu"
play menu "$work/menu" "
2000 shot start_menu
2100 click_text Game Settings
3000 shot settings
3100 key 27
4000 click_text Hall Of Fame
5000 shot hall_of_fame
5100 key 27
6000 quit 0
"
expect start_menu 'Start New Game'
expect settings 'Game Settings'
expect hall_of_fame 'Hall of Fame'

# A new game of England with a manager at the screen: his club in every squad view kind, then the news,
# Manager Status and the other sides.
mkdir -p "$work/game"
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\n' > "$work/game/auto_setup.cfg"
play game "$work/game" "
20000 shot first
"
exit $failed
