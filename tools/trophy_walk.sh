#!/usr/bin/env bash
# A title won by a manager of more than half a year, as the managers meet it, headless, in an England game: on the
# first morning a manager joins at each of the leading clubs of the Premier Division (the first of its table before
# a match is played; Game Options, "Add Manager", his names, the club picked from the list) and goes on holiday
# (his assistant runs the club); the game is saved and played unattended to 22 May 2002 with every rule checked.
# Each manager's news is then searched (the news filter) for the press's story of his club's title ("... fans
# celebrate ... win", "... board delighted by ... success", "... board pleased by ... success"; only for a manager
# of more than 179 days at his club); each one's first story found is read. The walk fails unless at least one
# manager has one. Each page is left as a PNG and an object list.
#   tools/trophy_walk.sh <build folder> [output folder]     (default: <build folder>/artefacts/trophy_walk)
# WALK_SEED picks the game (default 11); WALK_COUNT the number of clubs (default 6), WALK_CLUBS names them (short
# names, "|" between them) in place of the table's; WALK_KEEP keeps the work folder. WALK_STORY=praise searches
# instead for the press's praise of a player of the manager's club (the young players' praise of the daily player
# pass, among others: "... praised", "... shows promise", "Praise for ...", ...), pages praise_N.
set -u
source "$(dirname "$0")/walk_common.sh"
walk_england trophy_walk.sh "trophy walk" 11 NO "$@"
mkdir -p "$work/first"
season_days=322
cp "$folder/auto_setup.cfg" "$work/first/"

# The clubs to join: the first of the Premier Division's table on the first morning (before a match, its order is
# the clubs' standing), the first manager's own club left out.
if [ -n "${WALK_CLUBS:-}" ]; then
    IFS='|' read -r -a clubs <<< "$WALK_CLUBS"
else
    steps=
    at=600
    step who
    first_league
    step table
    quit_after
    walk_days start "$work/first" -seed "$seed" -days 0 -finalsave "$work/first/start.sav" || exit 1
    TACTIVO_SHOT_DIR="$work" walk_try table "$work/first" "$steps" -load "$work/first/start.sav"
    who_runs "$work/who.txt"
    mapfile -t clubs < <(league_clubs "$work/table.txt" "$squad" | head -"${WALK_COUNT:-6}")
fi

# The new game's club list (Game Options, "Add Manager", names, the nation's page, the clubs' page), read once.
first_names=(Alan Brian Colin David Eric Frank Gary Henry)
second_names=(Bell Cole Dale Eyre Ford Grant Hardy Irwin)
join() {
    local k=$1 name=$2 row=$3 shot=$4
    step "${shot}_names" "Game Options" "Add Manager"
    type_only "${first_names[k]}"
    click_at 560 308
    type_only "${second_names[k]}"
    step "${shot}_nation" Next
    # For the praise, the first manager is a Scot: once he has left his English club, a story about it is news
    # from abroad to him.
    if [ "${WALK_STORY:-}" = praise ] && [ "$k" -eq 0 ]; then step "${shot}_clubs" Scottish Next
    else step "${shot}_clubs" Next; fi
    # The list shows sixteen rows of two; a notch of the wheel a row, no further than its last page (a list wheeled
    # past its end takes no click).
    local notches=$((row - 7)) last=$(((${#listed[@]} + 1) / 2 - 16))
    [ $notches -le $last ] || notches=$last
    if [ $notches -gt 0 ]; then
        at=$((at + 400)); steps+="$at move 440 400"$'\n'
        at=$((at + 200)); steps+="$at wheel $((-120 * notches))"$'\n'
    fi
    step "${shot}_club" "$name"
    step "${shot}_added" Yes
}
steps=
at=600
step list_names "Game Options" "Add Manager"
type_only Test
click_at 560 308
type_only Reader
step list_nation Next
step list_clubs Next
quit_after
TACTIVO_SHOT_DIR="$work" walk_try list "$folder" "$steps"
# The list: a club's short name, its nation, its division, club after club.
mapfile -t listed < <(sed -n '/^Select Team$/,/^Back$/p' "$work/list_clubs.txt" | sed '1d;$d' | awk 'NR % 3 == 1')
[ ${#clubs[@]} -gt 0 ] || { echo "trophy walk: no club to join"; exit 1; }
echo "trophy walk: managers join ${clubs[*]}"

# The second game: a manager at each club from the first morning, saved, played to the same day.
steps=
at=600
managers=()
for ((k = 0; k < ${#clubs[@]}; k++)); do
    row=-1
    for ((i = 0; i < ${#listed[@]}; i++)); do [ "${listed[i]}" = "${clubs[k]}" ] && row=$((i / 2)) && break; done
    [ $row -ge 0 ] || { echo "trophy walk: ${clubs[k]} is not in the club list"; exit 1; }
    join "$k" "${clubs[k]}" "$row" "join_$k"
    managers+=("${first_names[k]} ${second_names[k]}")
done
# Then each goes on holiday (Change Player, his menu, "Go on Holiday", "Yes"), so that his club is run for him
# through the unattended days as a computer club is (clubs whose managers stayed at their desks won nothing in the
# seeds tried).
for ((k = 0; k < ${#clubs[@]}; k++)); do
    step "holiday_$k" "Change Player" "${managers[k]} (${clubs[k]})" "${managers[k]}" "Go on Holiday"
    at=$((at + 400)); steps+="$at click_text Yes"$'\n'
    at=$((at + 1000))
done
# (With the last one added the page may be his status page; the save is made from the menu bar.)
step joined_save "Game Options" "Save Game"
rub_out 24
type joined
step joined_saved Ok
at=$((at + 1500))
steps+="$at quit 0"$'\n'
walk_play joined "$folder" "$steps"
for ((k = 0; k < ${#clubs[@]}; k++)); do expect joined_saved "${managers[k]} \\(${clubs[k]}\\)"; done
game_file=$(saved joined)
[ -n "$game_file" ] || { echo "trophy walk: the joined game left no saved game"; exit 1; }
days season -load "$game_file" -days $season_days -finalsave "$folder/season.sav"

# Each manager's news searched for his club's title story (or a praise story).
words=("fans celebrate" "board delighted by" "board pleased by")
story=trophy
if [ "${WALK_STORY:-}" = praise ]; then
    story=praise
    words=("praise" "promise" "talented" "rated highly" "international" "call-up" "on the rise" "Big move" "impresses"
           "world class")
fi
steps=
at=600
for ((k = 0; k < ${#clubs[@]}; k++)); do
    step "news_${k}_open" "Change Player" "${managers[k]} (${clubs[k]})" "${managers[k]}" News
    for ((w = 0; w < ${#words[@]}; w++)); do
        news_filter "${words[w]}" "news_${k}_$w"
    done
done
quit_after
TACTIVO_SHOT_DIR="$work" walk_try search "$folder" "$steps" -load "$folder/season.sav"
found=0
steps=
at=600
for ((k = 0; k < ${#clubs[@]}; k++)); do
    for ((w = 0; w < ${#words[@]}; w++)); do
        if [ $story = praise ]; then
            headline=$(sed -n '/^Next Unread$/,$p' "$work/news_${k}_$w.txt" 2>/dev/null |
                       LC_ALL=C grep -a -m1 -E "^(Praise for ${clubs[k]} .+|Boost for talented .+|Youngster .+ praised|Big move close for .+ \?|.+ (praised|rated highly|a 'future international'|set for call-up \?|shows promise|on the rise|impresses at new club|a world class talent))$")
        else
            headline=$(sed -n '/^Next Unread$/,$p' "$work/news_${k}_$w.txt" 2>/dev/null |
                       LC_ALL=C grep -a -m1 -E "^${clubs[k]} (fans celebrate .+ win|board (delighted|pleased) by .+ success)$")
        fi
        [ -n "$headline" ] || continue
        echo "trophy walk: ${managers[k]} (${clubs[k]}): \"$headline\""
        found=$((found + 1))
        step "${story}_${found}_open" "Change Player" "${managers[k]} (${clubs[k]})" "${managers[k]}" News
        news_filter "${words[w]}" "${story}_${found}"
        if [ $story = praise ] && [ $k -eq 0 ]; then
            # The Scot resigns ("Resign from Club", "Yes") and reads the same story again, now without a club.
            step "${story}_${found}_resign" "Change Player" "${managers[k]} (${clubs[k]})" "${managers[k]}" "Resign from Club"
            step "${story}_${found}_resigned" Yes
            step "${story}_${found}_abroad_open" "Change Player" "${managers[k]}" "${managers[k]}" News
            news_filter "${words[w]}" "${story}_${found}_abroad"
            echo "${story}_${found}_abroad|$headline|${clubs[k]}|${managers[k]}" >> "$work/found.txt"
        fi
        echo "${story}_${found}|$headline|${clubs[k]}|${managers[k]}" >> "$work/found.txt"
        # One story a manager is read (the filter shows it under the list).
        break
    done
done
[ $found -gt 0 ] || { echo "trophy walk: no manager's news holds his club's $story story"; exit 1; }
quit_after
walk_play read "$folder" "$steps" -load "$folder/season.sav"
while IFS='|' read -r shot headline club manager; do
    expect "$shot" "$(printf '%s' "$headline" | sed 's/[][\\.*^$?+(){}|]/\\&/g')"
    [ $story = praise ] || expect_words "$shot" "(supporters sang the name of manager $manager|board are (pleased|delighted))"
    # Read from abroad, the story is told in other words than at home.
    if [[ $shot == *_abroad ]] && cmp -s <(sed -n '/^Next Unread$/,/game\.mbr$/p' "$out/${shot%_abroad}.txt") \
                                          <(sed -n '/^Next Unread$/,/game\.mbr$/p' "$out/$shot.txt"); then
        walk_fail "step $shot reads as at home"
    fi
done < "$work/found.txt"
echo "trophy walk: $found $story stories read; pages in $out"
exit $failed
