#!/usr/bin/env bash
# A human manager's match day played headless as a new user plays it (England, seed 2, a manager not on
# holiday): the game is played unattended to the day before the first league Saturday, then loaded with the
# manager at the screen. He reads his news, sets his tactics from his club screen (a preset, two players'
# places exchanged, Attacking, a free-kick taker, a man marking; saved to a .tct file and loaded back) and
# continues: the day's fixture list shows, Continue opens his club screen, Continue the team selection check, Yes
# the match screen. He kicks off, sets the commentary to "Very Fast", asks for his tactics in play, finds them in
# the match at the next stoppage and changes them (a forward's position in the other phase, a second man marking,
# Defensive), looks at each tab at half time, finds the changes on his tactics screen there, brings a substitute
# on from it, re-starts, looks at the tabs again at full time and continues; the day goes on. Five days on he
# follows a match his club does not play: its fixture list, his waiting screen and his match screen. Each page is
# left as a PNG and an object list.
#   tools/watched_match.sh <build folder> [output folder]     (default: <build folder>/artefacts/watched_match)
# The seed seats the manager at a club whose first Saturday's sheet passes the check once its injured men's places
# are filled (a sheet blocked by banned players stops the script); WATCHED_SEED picks another when a change of play
# moves the seats.
set -u
source "$(dirname "$0")/walk_common.sh"
build=$(cd "${1:?usage: watched_match.sh <build folder> [output folder]}" && pwd)
walk_begin "watched match" "$build" "${2:-$build/artefacts/watched_match}"
# The computer clubs make no bids in the scripted games: a bid for the manager's player would open a negotiation
# the fixed script does not answer (the bid screens have their own steps).
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = NO\n' > "$work/auto_setup.cfg"
(cd "$work" && timeout 300 "$game" -seed "${WATCHED_SEED:-2}" -days 44 -check -finalsave "$work/friday.sav") > "$work/days.out" 2>&1 ||
    { echo "watched match: the unattended days failed"; tail -5 "$work/days.out"; exit 1; }
# His club's name as the menu bar shows it ("<club> Squad", its first entry): a first look at the loaded game.
printf '1500 shot manager_menu\n2000 quit 0\n' > "$work/look.txt"
(cd "$work" && TACTIVO_SCRIPT="$work/look.txt" TACTIVO_SHOT_DIR="$work" timeout 120 "$game" -seed "${WATCHED_SEED:-2}" -load "$work/friday.sav") > "$work/look.out" 2>&1
club=$(sed -n 's/^\(.*\) Squad$/\1/p' "$work/manager_menu.txt" 2>/dev/null | head -1)
[ -n "$club" ] || { echo "watched match: the manager's club is not on the menu bar"; exit 1; }
# The news is read item by item (the button goes when none is left unread), then the manager continues.
# read_news <rounds> <items>: the news read item by item, <items> presses of "Next Unread" a round. An item waiting
# for the manager's word holds the day (the reading stops at it): a player's transfer request he answers "No" (he
# keeps the player), a bid for one of his players "Reject" and "Yes" (the loaded game's computer clubs bid), a press
# story "Ok", the squad numbers request "Auto", "Submit" and "Yes" (its Respond opens the squad numbers, numbered
# and submitted); then he reads on. The clock of the script is $t.
read_news() {
    for round in $(seq 1 "$1"); do
        for i in $(seq 1 "$2"); do echo "$t click_text Next Unread"; t=$((t + 200)); done
        echo "$t click_text Respond"; t=$((t + 800)); echo "$t click_text No"; t=$((t + 800))
        echo "$t click_text Reject"; t=$((t + 800)); echo "$t click_text Yes"; t=$((t + 800))
        echo "$t click_text Ok"; t=$((t + 800))
        echo "$t click_text Auto"; t=$((t + 800)); echo "$t click_text Submit"; t=$((t + 800))
        echo "$t click_text Yes"; t=$((t + 1500))
    done
}
# The script of the run, with `presses` presses of "Continue Game" from the end of the reading to the day's
# fixture list (how many depends on the morning's fixtures and results of that Saturday).
write_script() {
    local presses=$1
    t=1000
    read_news 8 80
    tactics_before_match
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
    # A man of the sheet injured since it was picked: his (red) box of the sheet's strip is dragged onto a fit
    # man's empty box in the squad list, who takes his place (FILL: "x y x y" of the two boxes, found on this page
    # by an earlier try).
    # Each injured man of the sheet is replaced in turn by another fit man (FILL: one line of boxes a man).
    if [ -n "$fill" ]; then
        while read -r x1 y1 x2 y2; do
            echo "$t move $x1 $y1"; t=$((t + 50)); echo "$t left_down $x1 $y1"; t=$((t + 100))
            echo "$t move $(((x1 + x2) / 2)) $(((y1 + y2) / 2))"; t=$((t + 100)); echo "$t move $x2 $y2"
            t=$((t + 100)); echo "$t left_up $x2 $y2"; t=$((t + 1000))
        done <<< "$fill"
        echo "$t shot match_club_screen_filled"
    fi
    # A player on the sheet without a submitted squad number brings the squad numbers first: "Auto", "Submit"
    # and "Yes" number the side and go on to the check.
    echo "$t click_text Continue Game"; t=$((t + 1500)); echo "$t shot match_team_check_first"
    echo "$t click_text Auto"; t=$((t + 800)); echo "$t click_text Submit"; t=$((t + 800))
    echo "$t click_text Yes"; t=$((t + 1500)); echo "$t shot match_team_check"
    # A blocked sheet is closed with "Ok"; a sheet short of substitutes asks whether to go on: "Yes".
    echo "$t click_text Ok"; t=$((t + 800)); echo "$t click_text Yes"; t=$((t + 1500)); echo "$t shot match_after_check"
    # The match: kick-off, the commentary at its fastest, a line of the first minutes; at a break (the match
    # waits for the control button there) each tab in turn.
    echo "$t shot match_screen_kick_off"
    echo "$t click_text Kick Off Match"; t=$((t + 1000)); echo "$t shot match_screen_line"
    # He asks for his tactics before the commentary goes to "Very Fast": at that pace a stoppage of the first
    # seconds (a man of his side hurt) opens the screen for him before a later click could find his button.
    echo "$t click_text $club Tactics"; t=$((t + 500))
    echo "$t click_text Commentary Speed"; t=$((t + 500)); echo "$t click_text Very Fast"; t=$((t + 500))
    tactics_in_play
    play_on
    look_at_tabs half_time
    # At half time his side's Tactics (the button of his club, at home or away) and a substitution: the first
    # substitute's label (the row of his sheet's first filled place, $sub_y) dragged onto the tenth man's; it
    # waits on the list until "Ok" asks to confirm it, and "Yes" takes him back to the match.
    echo "$t click_text $club Tactics"; t=$((t + 1500))
    tactics_at_half_time
    echo "$t move 128 $sub_y"; t=$((t + 50)); echo "$t left_down 128 $sub_y"; t=$((t + 100))
    echo "$t move 128 $(((sub_y + 326) / 2))"; t=$((t + 100))
    echo "$t move 128 326"; t=$((t + 100)); echo "$t left_up 128 326"; t=$((t + 1000))
    echo "$t shot match_tactics_substitution"
    echo "$t click_text Ok"; t=$((t + 1000)); echo "$t shot match_substitution_question"
    echo "$t click_text Yes"; t=$((t + 1500)); echo "$t shot match_after_substitution"
    echo "$t click_text Re-start Match"; t=$((t + 500))
    play_on
    look_at_tabs full_time
    echo "$t click_text Continue Game"; t=$((t + 3000)); echo "$t shot match_day_after"
    # The script's end comes after the last page is taken (its quit event draws a report of its own).
    t=$((t + 1000)); echo "$t quit 0"
}
# Before the match, from the club screen's Tactics tab (his menu's first entry opens his club): the preset 4-4-2,
# the first two players' places exchanged (the first row's label dragged onto the second's), in Team Instructions
# the mentality Attacking with a free-kick taker, the ninth man set to man marking (the Marking view's cell), the
# formation saved as "attack" (the file is there before "Ok": replacing it is answered "Yes") and loaded back
# from the file selector, and "Ok"; the match is then played with it.
tactics_before_match() {
    click_at 45 165; t=$((t + 800)); click_at 150 165; t=$((t + 1500))
    echo "$t click_text Tactics"; t=$((t + 1500)); echo "$t shot match_club_tactics"
    echo "$t click_text Set To Default"; t=$((t + 500)); echo "$t click_text 4-4-2"; t=$((t + 1000))
    echo "$t move 128 172"; t=$((t + 50)); echo "$t left_down 128 172"; t=$((t + 100)); echo "$t move 128 182"
    t=$((t + 100)); echo "$t move 128 191"; t=$((t + 100)); echo "$t left_up 128 191"; t=$((t + 1000))
    echo "$t shot match_club_tactics_changed"
    echo "$t click_text Tactics"; t=$((t + 500)); echo "$t click_text Team Instructions"; t=$((t + 1000))
    echo "$t click_text Attacking"; t=$((t + 500)); click_at 516 348; t=$((t + 1000))
    # The taker is the ninth man of the list the button opens (its rows from y 90, 20.7 apart), whatever his
    # squad number: a number of the sheet is no given.
    click_at 460 257; t=$((t + 1000)); echo "$t shot match_club_team_instructions"
    echo "$t click_text Ok"; t=$((t + 1000))
    echo "$t click_text View"; t=$((t + 500)); echo "$t click_text Marking"; t=$((t + 1000))
    click_at 373 325; t=$((t + 1000)); echo "$t shot match_club_tactics_marking"
    echo "$t click_text Tactics"; t=$((t + 500)); echo "$t click_text Save As"; t=$((t + 1000))
    click_at 636 213; t=$((t + 300))
    for i in 1 2 3 4 5 6 7 8 9 10; do echo "$t key 8"; t=$((t + 100)); done
    for c in 97 116 116 97 99 107; do echo "$t char $c"; t=$((t + 100)); done
    echo "$t shot match_club_tactics_save_as"; t=$((t + 200))
    echo "$t click_text Ok"; t=$((t + 1000)); echo "$t click_text Yes"; t=$((t + 1000))
    echo "$t shot match_club_tactics_saved"
    echo "$t click_text Tactics"; t=$((t + 500)); echo "$t click_text Load"; t=$((t + 1000))
    echo "$t click_text attack"; t=$((t + 500)); echo "$t shot match_club_tactics_load"
    echo "$t click_text Ok"; t=$((t + 1000)); echo "$t shot match_club_tactics_loaded"
    echo "$t click_text Ok"; t=$((t + 1000))
}
# In play he asks for his tactics (his side's button): the screen opens at the next stoppage, the match held
# for him while it is open, on the formation the match plays ("attack", with his marking, taker and Attacking,
# which is no button as the chosen option: the click on it finds nothing, as the checks below expect). He drags
# the extra-position handle of a forward (the right button; the left drags the marker) back into midfield, sets
# the eighth man to man marking too and the mentality to Defensive; "Ok" hands it to the match, which he resumes.
tactics_in_play() {
    t=$((t + 19500)); echo "$t shot match_tactics_in_play"
    echo "$t move 575 216"; t=$((t + 50)); echo "$t right_down 575 216"; t=$((t + 100)); echo "$t move 595 280"
    t=$((t + 100)); echo "$t move 615 345"; t=$((t + 100)); echo "$t right_up 615 345"; t=$((t + 1000))
    echo "$t click_text View"; t=$((t + 500)); echo "$t click_text Marking"; t=$((t + 1000))
    echo "$t shot match_tactics_in_play_marking"
    click_at 373 306; t=$((t + 1000)); echo "$t shot match_tactics_in_play_marked"
    echo "$t click_text Tactics"; t=$((t + 500)); echo "$t click_text Team Instructions"; t=$((t + 1000))
    echo "$t shot match_team_instructions_in_play"
    echo "$t click_text Attacking"; t=$((t + 500)); echo "$t click_text Defensive"; t=$((t + 1000))
    echo "$t shot match_team_instructions_in_play_changed"
    echo "$t click_text Ok"; t=$((t + 1000)); echo "$t shot match_tactics_in_play_changed"
    echo "$t click_text Ok"; t=$((t + 1000)); echo "$t shot match_after_tactics_in_play"
    echo "$t click_text Resume Match"; t=$((t + 500))
}
# At half time his tactics screen, built again from the match's formation, shows his changes of the stoppage:
# "*" after the name and the arrow, both men marking, Defensive chosen (its click finds nothing) and the taker.
# He cancels the panel and goes back to the ratings view for the substitution.
tactics_at_half_time() {
    echo "$t shot match_tactics_half_time"
    echo "$t click_text View"; t=$((t + 500)); echo "$t click_text Marking"; t=$((t + 1000))
    echo "$t shot match_tactics_half_time_marking"
    echo "$t click_text Tactics"; t=$((t + 500)); echo "$t click_text Team Instructions"; t=$((t + 1000))
    echo "$t shot match_team_instructions_half_time"
    echo "$t click_text Defensive"; t=$((t + 500)); echo "$t click_text Cancel"; t=$((t + 1000))
    echo "$t click_text View"; t=$((t + 500)); echo "$t click_text Match Rating"; t=$((t + 1000))
}
click_at() {
    echo "$t move $1 $2"; t=$((t + 50)); echo "$t left_down $1 $2"; t=$((t + 50)); echo "$t left_up $1 $2"
}
# Four minutes of the clock while the match plays on to its next break: a player of his side hurt opens his
# tactics screen at the next stoppage, which he leaves as it is ("Ok"); back at the match, held for him while
# he was away, he lets it go on ("Resume Match").
play_on() {
    for i in $(seq 1 120); do
        echo "$t click_text Ok"; t=$((t + 500)); echo "$t click_text Resume Match"; t=$((t + 1500))
    done
}
# Each tab of the match screen at a break: <name> names the break in the pages' names.
look_at_tabs() {
    echo "$t shot match_$1"
    for tab in "Match Stats:stats" "Action Zones:zones" "Match Report:report" "Player Ratings:ratings" \
               "Latest Scores:scores" "League Table:table" "Match Overview:overview"; do
        echo "$t click_text ${tab%%:*}"; t=$((t + 1000)); echo "$t shot match_$1_${tab##*:}"
    done
}
# A morning fixture of the division and its result may come before the afternoon's list, and the Friday evening's
# fixture and result of his division (Coventry v Crystal Palace at an earlier world's seed 8) before those: the run is
# tried with three presses first, then with fewer and more, until the list shows the afternoon's fixtures.
# An injury is football: when the check finds men of the sheet injured, the run is tried again with each place
# filled by another fit man of the squad list who is not on the sheet; a man still injured after that try had a
# box whose label the strip has twice, and the third try takes the other one.
fill=""; injured_all=""; second=""
# The match's tactics screen keeps a row for each of the five substitutes' places (from y 363, 19 apart), an
# empty place (the check then counts fewer than five substitutes) as an empty row. The first filled place is the
# first "SB<n>" label the club screen's list holds besides its strip (the label shows twice); the first try takes
# the first place.
sub_y=363
first_sub_y() {
    local k
    for k in 1 2 3 4 5; do
        if [ "$(grep -c -x "SB$k" "$out/match_club_screen.txt" 2>/dev/null)" -ge 2 ]; then
            echo $((363 + 19 * (k - 1))); return
        fi
    done
    echo 363
}
# The squad page's object list: the strip's box labels after the filter's "Position(s)", then the list's
# entries (two to a row, left first): [box label] [Inj|Unh] "Surname, I" position. Prints the centres of the
# injured man's strip box and of a fit man's empty box.
fill_boxes() {
    awk -v injured="$1" -v second="${2:-}" '
        BEGIN { n = 0; n_labels = 0 }
        /^Unavailable$/ { strip = 1; next }
        strip == 1 && /^Position\(s\)$/ { strip = 2; next }
        strip == 2 && /, [A-Z]\*?$/ { strip = 3 }
        strip == 2 { if (n_pre == 0 && $0 ~ /^(Inj|Unh)$/) { strip = 3 } else { labels[n_labels++] = $0; next } }
        strip == 3 {
            if ($0 ~ /, [A-Z]\*?$/) { names[n] = $0; box[n] = pending_box; status[n] = pending_status; n++
                                        pending_box = ""; pending_status = ""; getline; next }
            if ($0 ~ /^(Inj|Unh)$/) pending_status = $0; else if ($0 != "Tactics") pending_box = $0
            if ($0 == "Tactics") strip = 4
        }
        END {
            # The strip: 20 boxes over 110..780 at y 199 (the last labels read are the list entries first box).
            # One line for each injured man (the names joined by "|"), each filled by a fit man not used before.
            n_injured = split(injured, who_names, "|")
            for (k = 1; k <= n_injured; k++) {
                surname = who_names[k]; sub(/^[^ ]* /, "", surname); who = ""
                for (i = 0; i < n; i++) if (index(names[i], surname ", ") == 1 && box[i] != "") { who = i; break }
                if (who == "") exit
                # A label the strip has twice (DC, MC, FC): his box is the first, or the second for a man named in
                # <second> (still injured after a try with the first).
                nth = index("|" second "|", "|" who_names[k] "|") ? 2 : 1; seen = 0
                for (j = 0; j < 20 && j < n_labels; j++) if (labels[j] == box[who] && ++seen == nth) break
                if (j >= 20 || j >= n_labels) exit
                for (i = 0; i < n && i < 24; i++)
                    if (names[i] != "" && box[i] == "" && status[i] == "" && !(i in used)) break
                if (i >= n || i >= 24) exit
                used[i] = 1
                printf "%d 199 %d %d\n", 127 + j * 67 / 2, i % 2 ? 452 : 127, 233 + int(i / 2) * 45 / 2
            }
        }' "$out/match_club_screen.txt" 2>/dev/null
}
rm -f "$out/match_club_screen.txt"
for presses in 3 2 1 4 5 6; do
    for try in 1 2 3; do
        write_script "$presses" > "$work/script.txt"
        (cd "$work" && TACTIVO_SCRIPT="$work/script.txt" timeout 300 "$game" -seed "${WATCHED_SEED:-2}" -load "$work/friday.sav") > "$work/run.out" 2> "$work/run.err"
        code=$?
        # "<name> is injured, and is unavailable ..." or "<a>, <b> and <c> are injured, and are" (the line wraps):
        # the names one a line.
        injured=$(sed -n -e 's/^\(.*\) is injured, and is unavailable for this match\.$/\1/p' \
                         -e 's/^\(.*\) are injured, and are$/\1/p' \
                      "$out/match_team_check_first.txt" "$out/match_team_check.txt" 2>/dev/null | head -1 |
                  sed -e 's/ and /\n/' -e 's/, /\n/g')
        # A first substitute in a later place than the try's is dragged from his row on the next try.
        new_sub_y=$(first_sub_y)
        if [ -z "$injured" ]; then
            [ "$new_sub_y" != "$sub_y" ] || break
            sub_y=$new_sub_y
            echo "watched match: the sheet's first substitute's place is empty; the first filled one (y $sub_y) on the next try"
            continue
        fi
        sub_y=$new_sub_y
        if [ -z "$fill" ]; then injured_all=$injured
        elif [ -z "$second" ]; then second=$injured
        else break; fi
        fill=$(fill_boxes "$(echo "$injured_all" | paste -sd '|' -)" "$(echo "$second" | paste -sd '|' -)")
        [ -n "$fill" ] || break
        echo "watched match: injured on the sheet: $(echo "$injured" | paste -sd ',' -); filled on the next try (boxes $(echo $fill))"
    done
    grep -qxE 'Afternoon Fixtures' "$out/match_fixture_list.txt" 2>/dev/null && break
done
[ $code -eq 0 ] || { echo "watched match: the game ended with code $code"; failed=1; }
# "Next Unread", "Respond", "No", "Reject", "Ok", "Yes", "Auto", "Submit" and "Resume Match" are offered only
# while something waits; their misses are no fault.
# A chosen mentality is no button: the checks below count the clicks that found none.
if grep -E '^\[Error\]' "$work/run.err" || grep -E '^\[Script\]' "$work/run.err" | grep -vE 'click_text (Next Unread|Respond|No|Reject|Ok|Yes|Auto|Submit|Resume Match|Attacking|Defensive):'; then
    echo "watched match: the run reported the lines above"; failed=1
fi
expect() {
    if [ ! -f "$out/$1.txt" ]; then
        echo "watched match: step $1 left no page"; failed=1
    elif ! grep -qxE -- "$2" "$out/$1.txt"; then
        echo "watched match: step $1 shows no \"$2\""; failed=1
    fi
}
# The club screen's date line names the day's match ("home v away"); the check (at once, or after the squad
# numbers) asks whether to go on, and its "Yes" opens the match screen.
expect match_fixture_list 'Afternoon Fixtures'
expect match_club_screen '.+ v .+'
if ! grep -qxE 'Please Confirm' "$out/match_team_check_first.txt" "$out/match_team_check.txt" 2>/dev/null; then
    echo "watched match: the team selection check did not ask to proceed"; failed=1
fi
expect match_after_check 'Match Overview'
if [ -f "$out/match_after_check.txt" ] && grep -qxE 'Team Selection|Please Confirm' "$out/match_after_check.txt"; then
    echo "watched match: the check stayed open after its answer"; failed=1
fi
# The match: Kick Off, the first half with its minute and a commentary line, half time, full time, each tab
# at both breaks; then the day goes on with the afternoon's results.
expect match_screen_kick_off 'Kick Off Match'
expect match_screen_line 'First Half'
expect match_screen_line 'Pause Match'
for at in half_time full_time; do
    expect match_$at "$([ $at = half_time ] && echo 'Half Time' || echo 'Full Time')"
    expect match_${at}_stats 'Shots On Goal'
    expect match_${at}_zones "Ball in play : [1-9][0-9]*' [0-9]+"
    expect match_${at}_report '[0-9]+ min'
    expect match_${at}_ratings 'Player Ratings'
    expect match_${at}_scores '.* Latest'
    expect match_${at}_table 'Live League Table'
    expect match_${at}_overview 'Referee - .*'
done
expect match_half_time 'Re-start Match'
expect match_tactics_substitution 'on [0-9]+'
expect match_substitution_question '.* has been brought on to replace .*'
expect match_after_substitution 'Re-start Match'
# The full-time ratings mark the man he brought on with the minute he came on.
brought_on=$(sed -n 's/^[0-9]* \(.*\) has been brought on to replace .*/\1/p' "$out/match_substitution_question.txt" 2>/dev/null | head -1)
if [ -z "$brought_on" ] || ! grep -a -x -A1 -F -- "$brought_on" "$out/match_full_time_ratings.txt" | grep -qxE 'on [0-9]+'; then
    echo "watched match: the substitute he brought on is not marked \"on <minute>\" in the full-time ratings"; failed=1
fi
# The match report names him as the man who came on.
if [ -n "$brought_on" ] && ! grep -a -qE -- "(^| )${brought_on##* } replaced " "$out/match_full_time_report.txt"; then
    echo "watched match: the match report does not say that $brought_on came on"; failed=1
fi
# His tactics: the file saved and loaded before the match is the formation the match plays; the man marking, the
# taker and Attacking set before it are the match's at the first stoppage; the handle's move, the second man
# marking and Defensive set there are the match's at half time.
expect match_club_tactics_loaded 'attack'
expect match_tactics_in_play 'attack\*?'
expect match_after_tactics_in_play 'First Half'
expect match_after_tactics_in_play 'Resume Match'
expect match_tactics_half_time 'attack\*'
# The players marked man to man on a page, one per line.
marked() { grep -a -x -B1 'Man' "$out/$1.txt" 2>/dev/null | grep -a -vx -e 'Man' -e '--'; }
same_marking() {
    if [ -z "$(marked "$1")" ] || [ "$(marked "$1")" != "$(marked "$2")" ]; then
        echo "watched match: the man marking of $1 is not the match's on $2"; failed=1
    fi
}
same_marking match_club_tactics_marking match_tactics_in_play_marking
same_marking match_tactics_in_play_marked match_tactics_half_time_marking
if [ "$(marked match_tactics_in_play_marked | wc -l)" != 2 ]; then
    echo "watched match: the second man marking was not set in play"; failed=1
fi
# The taker: the ninth entry of the page's first list of the sheet's men (after "Playmaker"), without his number.
taker=$(awk '/^Playmaker$/ { list = 1; next } list && / / && ++n == 9 { sub(/^[^ ]+ /, ""); print; exit }' \
        "$out/match_club_team_instructions.txt" 2>/dev/null)
for page in match_club_team_instructions match_team_instructions_in_play match_team_instructions_half_time; do
    if [ -z "$taker" ] || ! grep -a -qxF -- "$taker" "$out/$page.txt"; then
        echo "watched match: the free-kick taker he chose is not shown on $page"; failed=1
    fi
done
for option in Attacking Defensive; do
    if [ "$(grep -c "click_text $option:" "$work/run.err")" != 1 ]; then
        echo "watched match: $option was not the chosen mentality exactly once (in play, at half time)"; failed=1
    fi
done
expect match_full_time 'Continue Game'
expect match_day_after 'Afternoon Results'
if [ -f "$out/match_day_after.txt" ] && grep -qxE 'Kick Off Match|Re-start Match|Pause Match' "$out/match_day_after.txt"; then
    echo "watched match: the match screen stayed open after Continue"; failed=1
fi
# A match he only follows: the Friday evening's match of his division (Coventry v Crystal Palace at an earlier world's seed 8, where
# the manager is at Sheffield Wed; at seed 7 the whole professional staffs seat him at Nottm Forest, who play that
# match themselves; a midweek round was once used, and no division plays on Tuesday), from the same Friday's save: he opens the First Division's fixtures from the
# menu bar's Competitions ("England", its first entry; the division is the submenu's second entry) and follows the
# day's match (its "v", the first row). A second manager joins at this PC (Game Options, "Add Manager": Alan Bell,
# English, a club of the list's first page that plays no match that evening, not the first manager's). Both read
# their news (the requests answered as above) and continue.
# The evening's fixture list shows the match the first follows; Continue ends the list and opens his waiting
# screen, which joins the match on its first pass and gives way to his match screen. The waiting screen shows
# nothing of its own (no object; what was on the screen stays as its background) for one pass, so a run of shots,
# one a pass from each press on, takes the pages in turn: the waiting screen is the page just before the match
# screen. He plays the match through at "Very Fast" and continues at full time; the second manager, who watches
# no match, then has the latest scores screen of the evening.
follow_script() {
    echo "1400 click_text Next Unread"
    echo "1800 move 45 209"; echo "1850 left_down 45 209"; echo "1900 left_up 45 209"
    echo "2100 move 140 281"; echo "2150 move 142 281"
    echo "2300 move 200 281"; echo "2400 move 270 305"
    echo "2600 move 270 305"; echo "2650 left_down 270 305"; echo "2700 left_up 270 305"
    echo "3400 click_text Fixtures"; echo "4200 shot follow_fixtures"
    echo "4600 move 446 209"; echo "4650 left_down 446 209"; echo "4700 left_up 446 209"
    # The second manager: his names typed into the first two fields, then his nation's and club's pages.
    echo "5400 click_text Game Options"; echo "5800 click_text Add Manager"
    echo "6600 char 65"; echo "6650 char 108"; echo "6700 char 97"; echo "6750 char 110"
    echo "6900 move 560 308"; echo "6950 left_down 560 308"; echo "7000 left_up 560 308"
    echo "7200 char 66"; echo "7250 char 101"; echo "7300 char 108"; echo "7350 char 108"
    echo "8000 click_text Next"; echo "9200 click_text Next"; echo "10400 click_text $second_club"; echo "11200 click_text Yes"
    t=12500
    for press in 1 2 3 4 5 6 7 8; do
        echo "$t click_text Continue Game"
        for pass in $(seq -w 1 30); do echo "$((t + 20)) shot follow_${press}_$pass"; done
        t=$((t + 1500)); echo "$t shot follow_${press}_after"; t=$((t + 100))
        read_news 3 20
    done
    echo "$t click_text Kick Off Match"; t=$((t + 1000))
    echo "$t click_text Commentary Speed"; t=$((t + 500)); echo "$t click_text Very Fast"; t=$((t + 500))
    play_on
    echo "$t click_text Re-start Match"; t=$((t + 500))
    play_on
    echo "$t shot follow_full_time"; t=$((t + 100))
    echo "$t click_text Continue Game"; t=$((t + 3000)); echo "$t shot latest_scores_screen"
    t=$((t + 1000)); echo "$t quit 0"
}
# The second manager's club: Boston (Conference, no match that evening), or Barnet when the first manager's seat
# is at Boston: a club already controlled is refused to a second manager ("Already Controlled"), and the merged
# play once moved the first manager's seat to Barnet.
second_club=Boston
[ "$club" = "$second_club" ] && second_club=Barnet
follow_script > "$work/follow.txt"
(cd "$work" && TACTIVO_SCRIPT="$work/follow.txt" timeout 300 "$game" -seed "${WATCHED_SEED:-2}" -load "$work/friday.sav") > "$work/follow.out" 2> "$work/follow.err" ||
    { echo "watched match: the followed match's run ended with an error"; failed=1; }
if grep -E '^\[Error\]' "$work/follow.err" || grep -E '^\[Script\]' "$work/follow.err" | grep -vE 'click_text (Next Unread|Respond|No|Reject|Ok|Yes|Auto|Submit|Continue Game|Resume Match):'; then
    echo "watched match: the followed match's run reported the lines above"; failed=1
fi
# The evening's list of the match he follows, then the waiting screen: the page before the first match screen.
list_page=$(grep -lxE 'Evening Fixture' "$out"/follow_*_after.txt 2>/dev/null | head -1)
[ -n "$list_page" ] && cp "$list_page" "$out/follow_fixture_list.txt" && cp "${list_page%.txt}.png" "$out/follow_fixture_list.png"
previous=
for page in $(ls "$out"/follow_[0-9]_[0-9][0-9].txt 2>/dev/null); do
    if grep -qxE 'Kick Off Match' "$page"; then
        if [ -n "$previous" ] && [ "$(grep -c . "$previous")" -eq 1 ]; then
            cp "$previous" "$out/match_waiting_screen.txt"; cp "${previous%.txt}.png" "$out/match_waiting_screen.png"
            cp "$page" "$out/match_follower_screen.txt"; cp "${page%.txt}.png" "$out/match_follower_screen.png"
        fi
        break
    fi
    previous=$page
done
rm -f "$out"/follow_[0-9]_*.png "$out"/follow_[0-9]_*.txt
expect follow_fixtures 'Date >>'
expect follow_fixture_list 'Evening Fixture'
expect match_waiting_screen 'Background: .*'
expect match_follower_screen 'Kick Off Match'
expect follow_full_time 'Full Time'
expect latest_scores_screen 'Latest Scores'
expect latest_scores_screen '.+ Latest'
expect latest_scores_screen 'Alan Bell'
if [ $failed -eq 0 ]; then echo "watched match: the match day's screens opened and the match was played; pages in $out"; fi
exit $failed
