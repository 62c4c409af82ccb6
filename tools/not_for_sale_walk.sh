#!/usr/bin/env bash
# A computer club tells the press that its player is not for sale, as a new manager meets it, headless, in an
# England game (a manager at his desk, not on holiday): on his first morning he goes through the clubs of the
# Premier Division (the bar's nation menu, the first league's table, each club's name) and puts each one's leading
# players (the "*" of the club page) on his shortlist ("Action", "Add To Shortlist", "Yes"); the press may hear of
# a shortlisting. The game is saved and played on a week at a time with every rule checked; after each week his
# news is searched (the news filter) for a club dismissing a player's transfer. Once found, the item is read, and
# his news about that player (the rumour that came before it: the press reports a rumour at odds of 1 in 25 a day,
# and the club closes a reported one at odds of 1 in 30 a day when the player is content). Each page is left as a PNG and an object list.
#   tools/not_for_sale_walk.sh <build folder> [output folder]     (default: <build folder>/artefacts/not_for_sale_walk)
# WALK_SEED picks the game (default 27: its manager runs Liverpool, a club the leading players of the other clubs
# would join), WALK_LEGS the most weeks (default 6: a rumour the press has not told within 31 days is dropped),
# WALK_DRAWS the times each player is added to the shortlist (default 10); WALK_KEEP keeps the work folder.
set -u
source "$(dirname "$0")/walk_common.sh"
# The computer clubs bid: with their transfers off the press's daily rumour pass does not run.
walk_england not_for_sale_walk.sh "not-for-sale walk" 27 YES "$@"

# filter <text> <shot>: his news, the filter emptied and set to the text, then the shot.
filter() {
    step "${2}_open" "$manager" News
    news_filter "$@"
}

days start -days 0 -finalsave "$folder/start.sav"
steps=
at=600
step who
first_league
step table
quit_after
look who "$steps" -load "$folder/start.sav"
who_runs "$work/looks/who.txt"
mapfile -t clubs < <(league_clubs "$work/looks/table.txt" "$squad")
[ ${#clubs[@]} -gt 0 ] || { echo "not-for-sale walk: the Premier Division's table names no club"; exit 1; }
echo "not-for-sale walk: $manager of $squad (seed $seed); the other clubs: ${clubs[*]}"

# Each club's page: its leading players.
steps=
at=600
for ((i = 0; i < ${#clubs[@]}; i++)); do
    first_league
    step "club_$i" "${clubs[i]}"
done
quit_after
look clubs "$steps" -load "$folder/start.sav"
targets=()
for ((i = 0; i < ${#clubs[@]}; i++)); do
    mapfile -t stars < <(LC_ALL=C grep -a -xE '[^ ].*, [A-Z]\*' "$work/looks/club_$i.txt" 2>/dev/null)
    for star in "${stars[@]}"; do targets+=("$i|$star"); done
done
[ ${#targets[@]} -gt 0 ] || { echo "not-for-sale walk: no club page marks a leading player"; exit 1; }
echo "not-for-sale walk: ${#targets[@]} leading players to shortlist"

# His first morning: each leading player shortlisted from his club's page (the table opened again for each, so
# that a player the page does not show loses one click only). The press hears of a shortlisting at odds of about
# one in ten for a player of this standing, and only of one the player would join at a price the club can pay: the
# manager makes up his mind about each one several times (added, taken off, added again: WALK_DRAWS additions).
steps=
at=600
n=0
pace=300
click() { at=$((at + pace)); steps+="$at click_text $1"$'\n'; }
for target in "${targets[@]}"; do
    n=$((n + 1))
    i=${target%%|*}
    star=${target#*|}
    first_league
    click "${clubs[i]}"
    click "$star"
    for ((draw = 1; draw < ${WALK_DRAWS:-10}; draw++)); do
        click Action; click "Add To Shortlist"; click Yes
        click Action; click "Remove From Shortlist"; click Yes
    done
    if [ $n -eq 1 ]; then
        step shortlist_ask Action "Add To Shortlist"
    else
        click Action; click "Add To Shortlist"
    fi
    click Yes
done
step shortlisted_squad "$manager" "$squad Squad"
step shortlisted_save "Game Options" "Save Game"
rub_out 24
type shortlisted
step shortlisted_saved Ok
at=$((at + 1500))
steps+="$at quit 0"$'\n'
walk_reports='^\[Error\]' play shortlisted "$steps" -load "$folder/start.sav"
missed=$(grep -c '^\[Script\] click_text' "$work/shortlisted.err")
echo "not-for-sale walk: shortlisting done ($missed clicks found nothing on show)"
expect shortlist_ask 'Add .* to shortlist\?'
game_file=$(saved shortlisted)
[ -n "$game_file" ] || { echo "not-for-sale walk: the shortlisting left no saved game"; exit 1; }

# A week at a time, his news searched for a club dismissing a player's transfer ("<club> dismiss <player>
# transfer").
headline=
for ((leg = 1; leg <= ${WALK_LEGS:-6}; leg++)); do
    days "week_$leg" -load "$game_file" -days 7 -finalsave "$folder/week_$leg.sav"
    game_file=$folder/week_$leg.sav
    steps=
    at=600
    filter dismiss week_dismiss
    quit_after
    rm -f "$work/looks"/week_dismiss*.txt
    look "look_$leg" "$steps" -load "$game_file"
    headline=$(sed -n '/^Next Unread$/,$p' "$work/looks/week_dismiss.txt" 2>/dev/null | LC_ALL=C grep -a -m1 -E '^.+ dismiss .+ transfer ?$')
    [ -n "$headline" ] && break
done
[ -n "$headline" ] || { echo "not-for-sale walk: no club dismissed a player's transfer in ${WALK_LEGS:-6} weeks"; exit 1; }
echo "not-for-sale walk: after week $leg: \"$headline\""
player=$(sed -E 's/^.+ dismiss (.+) transfer ?$/\1/' <<< "$headline")

# The item as his news shows it under the filter, then his news about the player: the rumour that came before it.
# The game then plays a day on, checked.
steps=
at=600
filter dismiss not_for_sale_news
filter "$player" not_for_sale_player_news
quit_after
play read "$steps" -load "$game_file"
expect not_for_sale_news "$headline"
expect_words not_for_sale_news "(not for sale at any price|dismissed speculation linking .*$player.* with a move away)"
expect_words not_for_sale_player_news "$player (rumours?|transfer speculation|unsettled|fuels transfer talk|eyes .* move|linked with $squad)|lead chase for $player"
days read_day -load "$game_file" -days 1 -finalsave "$game_file.next"
echo "not-for-sale walk: a computer club's not-for-sale word reached $manager; pages in $out"
exit $failed
