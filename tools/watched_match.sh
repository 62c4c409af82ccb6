#!/usr/bin/env bash
# A human manager's match day played headless as a new user plays it (England, seed 1234, a manager not on
# holiday): the game is played unattended to the day before the first league Saturday, then loaded with the
# manager at the screen. He reads his news and continues: the day's fixture list shows, Continue opens his
# club screen, Continue the team selection check. Each page is left as a PNG and an object list.
#   tools/watched_match.sh <build folder> [output folder]     (default: <build folder>/artefacts/watched_match)
set -u
build=$(cd "${1:?usage: watched_match.sh <build folder> [output folder]}" && pwd)
out=${2:-$build/artefacts/watched_match}
game=$build/game/tactivo
[ -x "$game" ] || { echo "watched match: no game at $game"; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp" "$work/config"
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" TACTIVO_VIDEO=headless ZEV_TEMP="$work/temp" \
       ZEV_PREFS="$work" KQ_DATA="$build/game/data" ZEV_DATA="$build/game/data" ZEV_TACTICS="$build/game/data" \
       TACTIVO_SHOT_DIR="$out"
failed=0
# The computer clubs make no bids in the scripted games: a bid for the manager's player would open a negotiation
# the fixed script does not answer (the bid screens have their own steps).
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = NO\n' > "$work/auto_setup.cfg"
(cd "$work" && timeout 300 "$game" -seed 1234 -days 44 -check -finalsave "$work/friday.sav") > "$work/days.out" 2>&1 ||
    { echo "watched match: the unattended days failed"; tail -5 "$work/days.out"; exit 1; }
# The news is read item by item (the button goes when none is left unread), then the manager continues.
# The script of the run, with `presses` presses of "Continue Game" from the end of the reading to the day's
# fixture list (how many depends on the morning's fixtures and results of that Saturday).
write_script() {
    local presses=$1
    t=1000
    # An item waiting for the manager's word holds the day (the reading stops at it): a player's transfer
    # request he answers "No" (he keeps the player), a bid for one of his players "Reject" and "Yes" (the loaded
    # game's computer clubs bid), a press story "Ok", the squad numbers request "Auto", "Submit" and "Yes"; then
    # he reads on.
    for round in 1 2 3 4 5 6 7 8; do
        for i in $(seq 1 80); do echo "$t click_text Next Unread"; t=$((t + 200)); done
        echo "$t click_text Respond"; t=$((t + 800)); echo "$t click_text No"; t=$((t + 800))
        echo "$t click_text Reject"; t=$((t + 800)); echo "$t click_text Yes"; t=$((t + 800))
        echo "$t click_text Ok"; t=$((t + 800))
        # The squad numbers request: its Respond opens the squad numbers, numbered and submitted.
        echo "$t click_text Auto"; t=$((t + 800)); echo "$t click_text Submit"; t=$((t + 800))
        echo "$t click_text Yes"; t=$((t + 1500))
    done
    # A morning's bids for his players hold the day again after a press: they are answered before the next one.
    for press in $(seq 1 "$presses"); do
        echo "$t click_text Continue Game"; t=$((t + 1500))
        for round in 1 2 3 4 5; do
            for i in $(seq 1 8); do echo "$t click_text Next Unread"; t=$((t + 200)); done
            echo "$t click_text Respond"; t=$((t + 800)); echo "$t click_text Reject"; t=$((t + 800))
            echo "$t click_text Yes"; t=$((t + 800))
        done
    done
    echo "$t shot match_fixture_list"
    echo "$t click_text Continue Game"; t=$((t + 1500)); echo "$t shot match_club_screen"
    # A player on the sheet without a submitted squad number brings the squad numbers first: "Auto", "Submit"
    # and "Yes" number the side and go on to the check.
    echo "$t click_text Continue Game"; t=$((t + 1500))
    echo "$t click_text Auto"; t=$((t + 800)); echo "$t click_text Submit"; t=$((t + 800))
    echo "$t click_text Yes"; t=$((t + 1500)); echo "$t shot match_team_check"
    # A blocked sheet is closed with "Ok"; a sheet short of substitutes asks whether to go on: "Yes".
    echo "$t click_text Ok"; t=$((t + 800)); echo "$t click_text Yes"; t=$((t + 1500)); echo "$t shot match_after_check"
    echo "$t quit 0"
}
# A morning fixture of the division and its result may come before the afternoon's list: the run is tried with
# three presses first, then with fewer and more, until the list shows the afternoon's fixtures.
for presses in 3 2 1 4; do
    write_script "$presses" > "$work/script.txt"
    (cd "$work" && TACTIVO_SCRIPT="$work/script.txt" timeout 300 "$game" -seed 1234 -load "$work/friday.sav") > "$work/run.out" 2> "$work/run.err"
    code=$?
    grep -qxE 'Afternoon Fixtures' "$out/match_fixture_list.txt" 2>/dev/null && break
done
[ $code -eq 0 ] || { echo "watched match: the game ended with code $code"; failed=1; }
# "Next Unread", "Respond", "No", "Reject", "Ok", "Yes", "Auto" and "Submit" are offered only while something
# waits; their misses are no fault.
if grep -E '^\[Error\]' "$work/run.err" || grep -E '^\[Script\]' "$work/run.err" | grep -vE 'click_text (Next Unread|Respond|No|Reject|Ok|Yes|Auto|Submit):'; then
    echo "watched match: the run reported the lines above"; failed=1
fi
expect() {
    if [ ! -f "$out/$1.txt" ]; then
        echo "watched match: step $1 left no page"; failed=1
    elif ! grep -qxE -- "$2" "$out/$1.txt"; then
        echo "watched match: step $1 shows no \"$2\""; failed=1
    fi
}
# The club screen's date line names the day's match ("home v away"); the check's answer leads back to it or on to
# the match screen.
expect match_fixture_list 'Afternoon Fixtures'
expect match_club_screen '.+ v .+'
expect match_team_check 'Team Selection|Please Confirm'
expect match_after_check '.+ v .+|Match Overview'
if [ -f "$out/match_after_check.txt" ] && grep -qxE 'Team Selection|Please Confirm' "$out/match_after_check.txt"; then
    echo "watched match: the check stayed open after its Ok"; failed=1
fi
if [ $failed -eq 0 ]; then echo "watched match: the match day's screens opened; pages in $out"; fi
exit $failed
