#!/usr/bin/env bash
# A human manager's training edited headless as a new user edits it (England, seed 8, the manager at Tottenham):
# from his club screen's Training tab he drags six players of the overview onto the Fitness schedule, edits that
# schedule (fitness intensive, shooting none, a new position), opens the coaches dialog and switches his first
# coach out of a category, saves the schedule as a .tsh file, changes its fitness
# intensity, loads the file back (the unsaved change asked about, "Yes"), presses Ok and saves the game. The game
# then goes on unattended for twelve weeks, and loaded again his training screen shows the players' attributes
# moved by the schedule's fitness category. Each page is left as a PNG and an object list.
#   tools/training_week.sh <build folder> [output folder]     (default: <build folder>/artefacts/training_week)
set -u
source "$(dirname "$0")/walk_common.sh"
build=$(cd "${1:?usage: training_week.sh <build folder> [output folder]}" && pwd)
walk_begin "training week" "$build" "${2:-$build/artefacts/training_week}"
seed=8
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = NO\n' > "$work/auto_setup.cfg"
(cd "$work" && timeout 300 "$game" -seed $seed -days 44 -check -finalsave "$work/start.sav") > "$work/days.out" 2>&1 ||
    { echo "training week: the unattended days failed"; tail -5 "$work/days.out"; exit 1; }
t=1000
click_at() {
    echo "$t move $1 $2"; t=$((t + 50)); echo "$t left_down $1 $2"; t=$((t + 50)); echo "$t left_up $1 $2"; t=$((t + 800))
}
drag() {
    echo "$t move $1 $2"; t=$((t + 50)); echo "$t left_down $1 $2"; t=$((t + 100))
    echo "$t move $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))"; t=$((t + 100)); echo "$t move $3 $4"; t=$((t + 100))
    echo "$t left_up $3 $4"; t=$((t + 1000))
}
click() { echo "$t click_text $1"; t=$((t + ${2:-600})); }
shot() { echo "$t shot $1"; t=$((t + 200)); }
type_name() {
    click_at 636 213
    for i in 1 2 3 4 5 6 7 8 9 10 11 12; do echo "$t key 8"; t=$((t + 100)); done
    for c in "$@"; do echo "$t char $c"; t=$((t + 100)); done
}
# His club's training screen: his menu's first entry opens his club, its Training tab the screen.
open_training() {
    click_at 45 165; click_at 150 165; click Training 1500
}
edit_script() {
    open_training
    shot training_overview
    for y in 182 199 217 234 252 269; do drag 325 "$y" 583 96; done
    shot training_dragged
    click "Fitness (*" 1000; click View; click Attributes 1000; shot training_fitness_before
    # The Fitness schedule's editor: fitness intensive, shooting none, a new position (Specific, then the
    # position from its list).
    click Edit 1000; click_at 656 221; click_at 374 281; click_at 468 371; click_at 562 371; shot training_position_list
    click Midfielder; shot training_editor; click_at 578 448
    # The coaches of the overview: the first coach's first category switched.
    click Overview 1000; click Coaches 1000; shot training_coaches_before; click_at 360 240; shot training_coaches
    click Ok 1000
    # The Fitness schedule saved as "fast", its fitness intensity changed to light, the file loaded back.
    click "Fitness (*" 1000; click Schedule; click "Save As" 1000; type_name 102 97 115 116; shot training_save_as
    click Ok 1000; click Yes 1000; shot training_saved
    click Edit 1000; click_at 468 221; click_at 578 448
    click Schedule; click Load 1000; shot training_load_question; click Yes 1000
    click fast; click Ok 1000; shot training_loaded
    click Edit 1000; shot training_editor_loaded; click_at 312 448
    click Ok 1500; shot training_committed
    # The game saved for the weeks after.
    click "Game Options"; click "Save Game" 1000; type_name 119 101 101 107; shot training_save_game
    click Ok 1500; click Yes 1500; shot training_game_saved
    t=$((t + 1000)); echo "$t quit 0"
}
after_script() {
    shot training_after_load
    open_training
    click "Fitness (*" 1000; click View; click Attributes 1000; shot training_fitness_after
    t=$((t + 1000)); echo "$t quit 0"
}
edit_script > "$work/edit.txt"
(cd "$work" && TACTIVO_SCRIPT="$work/edit.txt" timeout 300 "$game" -seed $seed -load "$work/start.sav") > "$work/edit.out" 2> "$work/edit.err" ||
    { echo "training week: the editing run ended with code $?"; failed=1; }
# "Yes" is offered only when a file is there already.
if grep -E '^\[Error\]' "$work/edit.err" || grep -E '^\[Script\]' "$work/edit.err" | grep -vE 'click_text Yes:'; then
    echo "training week: the editing run reported the lines above"; failed=1
fi
saved=$(find "$work" -name week.sav | head -1)
[ -n "$saved" ] || { echo "training week: the game was not saved"; exit 1; }
# Twelve weeks go by unattended; then his training screen lists the players again (which brings their
# training up to date).
(cd "$work" && timeout 300 "$game" -seed $seed -load "$saved" -days 84 -check -finalsave "$work/later.sav") > "$work/days2.out" 2>&1 ||
    { echo "training week: the unattended weeks failed"; tail -5 "$work/days2.out"; exit 1; }
t=1000
after_script > "$work/after.txt"
(cd "$work" && TACTIVO_SCRIPT="$work/after.txt" timeout 300 "$game" -seed $seed -load "$work/later.sav") > "$work/after.out" 2> "$work/after.err" ||
    { echo "training week: the run after the weeks ended with code $?"; failed=1; }
if grep -E '^\[Error\]|^\[Script\]' "$work/after.err"; then
    echo "training week: the run after the weeks reported the lines above"; failed=1
fi
expect() {
    if [ ! -f "$out/$1.txt" ]; then
        echo "training week: step $1 left no page"; failed=1
    elif ! grep -qxE -- "$2" "$out/$1.txt"; then
        echo "training week: step $1 shows no \"$2\""; failed=1
    fi
}
expect training_overview '.* Training'
expect training_dragged 'Fitness \(6\)'
# The coaches dialog lists his club's coaches, and the click on the first coach's first category changed it.
expect training_coaches_before '[A-Z]\.[A-Za-z].*'
if cmp -s "$out/training_coaches_before.png" "$out/training_coaches.png"; then
    echo "training week: the click on a coach's category changed nothing in the coaches dialog"; failed=1
fi
expect training_save_as 'Save Training Schedule'
expect training_load_question 'Schedule Not Saved'
expect training_loaded 'fast'
expect training_save_game 'Save Game'
# The editor after the load: the file's intensities (fitness intensive, shooting none) are back.
expect training_editor_loaded 'Intensive'
# The new position chosen (the list's entry and the chosen one beside it).
if [ "$(grep -cx 'Midfielder' "$out/training_editor.txt" 2>/dev/null)" -lt 2 ]; then
    echo "training week: the editor shows no new position chosen"; failed=1
fi
# Each player's attributes on the Fitness tab's attributes view: his name, then Acc Agi Bal Hea Jum Pac Sta Str Tec.
figures() { awk -v name="$2" '$0 == name { found = 1; n = 0; next } found && n < 9 { printf "%s ", $0; n++ } n == 9 { exit }' "$out/$1.txt"; }
# A player's row may start with his status mark (injured, unhappy, transfer listed, on loan, ...) before his name.
marks='^(Wpm|Cup|Ine|Sus|Inj|Fgn|Yel|Bid|Wnt|Req|Lst|Loa|Ctr|Ret|Bos|Unh|Fut|Abs|Trn) ?$'
names=$(awk -v marks="$marks" '/^Value$/ { list = 1; next } list && /^Fitness$/ { getline; if ($0 ~ marks) getline; print }' "$out/training_fitness_before.txt")
[ "$(printf '%s\n' "$names" | grep -c .)" = 6 ] || { echo "training week: the Fitness tab does not list the six players"; failed=1; }
# The fitness category moves acceleration, agility, jumping, pace, stamina and strength by one step together,
# which no other change of a player does (age and injuries move them one by one): at least one of the six shows
# such a step up.
trained=0
while IFS= read -r name; do
    [ -n "$name" ] || continue
    read -r -a before <<< "$(figures training_fitness_before "$name")"
    read -r -a after <<< "$(figures training_fitness_after "$name")"
    if [ ${#before[@]} -ne 9 ] || [ ${#after[@]} -ne 9 ]; then
        echo "training week: no attributes of $name before and after"; failed=1; continue
    fi
    echo "training week: $name (Acc Agi Bal Hea Jum Pac Sta Str Tec) ${before[*]} -> ${after[*]}"
    step=$((after[5] - before[5]))
    together=1
    for i in 0 1 4 6 7; do [ $((after[i] - before[i])) -eq $step ] || together=0; done
    [ $step -gt 0 ] && [ $together -eq 1 ] && trained=$((trained + 1))
done <<< "$names"
[ $trained -gt 0 ] || { echo "training week: no player's fitness attributes moved up together"; failed=1; }
if [ $failed -eq 0 ]; then echo "training week: the training screen's edits were trained; pages in $out"; fi
exit $failed
