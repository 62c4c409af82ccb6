#!/usr/bin/env bash
# One scripted session played twice from one start, headless, in an England game with the computer clubs bidding:
# the manager opens the Premier Division's table and a club's page, shortlists that club's first leading player
# (the press may draw a rumour of it), plays six days at the screen ("Continue Game") and saves the game. The two
# saves must be the same bytes (a headless game's clock follows its date, not the real time); the walk fails
# when they differ, and says where.
#   tools/repeat_walk.sh <build folder> [output folder]     (default: <build folder>/artefacts/repeat_walk)
# WALK_SEED picks the game (default 1: no computer club's bid for one of his players holds any of the six days; since
# the lower divisions' wages seed 3's game has such a bid; in seed 15's game, with the whole professional staffs, Barnsley's bid on the first day
# waits for his answer and the day's "Continue Game" is not on show, and since Portugal's clubs start below their
# non-EU limits seed 2 seats him at Peterborough, where Chesterfield's bid for David Dale does the same from the
# second day); WALK_KEEP keeps the work folder.
set -u
source "$(dirname "$0")/walk_common.sh"
walk_england repeat_walk.sh "repeat walk" 1 YES "$@"

days start -days 0 -finalsave "$folder/start.sav"
steps=
at=600
step who
first_league
step table
quit_after
look who "$steps" -load "$folder/start.sav"
who_runs "$work/looks/who.txt"
club=$(league_clubs "$work/looks/table.txt" "$squad" | head -1)
[ -n "$club" ] || { echo "repeat walk: the Premier Division's table names no club"; exit 1; }
steps=
at=600
first_league
step club "$club"
quit_after
look club "$steps" -load "$folder/start.sav"
star=$(LC_ALL=C grep -a -m1 -xE '[^ ].*, [A-Z]\*' "$work/looks/club.txt" 2>/dev/null)

# The session: the same script each time; its save moved aside before the next run.
for run in 1 2; do
    steps=
    at=600
    first_league
    step "club_$run" "$club"
    [ -n "$star" ] && step "shortlist_$run" "$star" Action "Add To Shortlist" Yes
    for day in 1 2 3 4 5 6; do
        at=$((at + 3000))
        steps+="$at click_text Continue Game"$'\n'
    done
    at=$((at + 3000))
    step "news_$run" "$manager" News
    step "save_$run" "Game Options" "Save Game"
    rub_out 24
    type repeat
    step "saved_$run" Ok
    at=$((at + 1500))
    steps+="$at quit 0"$'\n'
    play "session_$run" "$steps" -load "$folder/start.sav"
    [ -f "$folder/repeat.sav" ] || { echo "repeat walk: run $run left no saved game"; exit 1; }
    mv "$folder/repeat.sav" "$work/session_$run.sav"
done
expect news_1 "$manager News"
if cmp -s "$work/session_1.sav" "$work/session_2.sav"; then
    echo "repeat walk: $manager of $squad, $club's page${star:+, $star shortlisted}, six days played: both runs saved the same game ($(stat -c %s "$work/session_1.sav") bytes)"
else
    walk_fail "the two runs saved different games: $(cmp "$work/session_1.sav" "$work/session_2.sav" | head -1)"
fi
cmp -s "$out/news_1.txt" "$out/news_2.txt" || walk_fail "the two runs' news pages differ"
exit $failed
